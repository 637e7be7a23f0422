#!/usr/bin/env bash
# Prints the speed table of a build (default build/): the interpreter against Lua 5.4 and
# plain C++ on the same enemy behaviour, the headless play frame on the content replays, the
# start-up to the first title frame, the music's share of a core and the allocations per play
# frame. Needs the benchmarks and the data folder built (scripts/build.sh, scripts/make-data.sh).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$top/${1:-build}"
replays="$top/tests/content/replays"
work="$(mktemp -d /tmp/awdn-speed-XXXXXX)"
trap 'rm -rf "$work"' EXIT

# Interpreter and its peers, side by side in one process; the music render of one second.
"$build/awdn_bench" --benchmark_filter='BM_ScriptPeers|BM_RenderOneSecond|BM_RenderShippedSongs' \
  --benchmark_repetitions=3 --benchmark_format=json >"$work/bench.json" 2>/dev/null

# Each replay from its own scratch folder: the built data, its stage started as stage 0_0.
probe_replay() {
  local input="$1" frames="$2" first="${3:-}" dir
  dir="$(mktemp -d "$work/game-XXXXXX")"
  mkdir -p "$dir/data/stage"
  for entry in "$build/game/data"/*; do
    case "$(basename "$entry")" in stage | save.dat) ;; *) ln -s "$entry" "$dir/data/" ;; esac
  done
  cp "$build/game/data/stage"/* "$dir/data/stage/"
  if [ -n "$first" ]; then
    for ext in bmp myc mys; do cp "$build/game/data/stage/$first.$ext" "$dir/data/stage/0_0.$ext"; done
  fi
  (cd "$dir" && "$build/awdn_frame_probe" --headless --seed 1 --frames "$frames" \
    --input "$replays/$input")
}
: >"$work/probe.txt"
while read -r input frames first; do
  probe_replay "$input" "$frames" "$first" >>"$work/probe.txt"
done <<'EOF'
0_0_mina.txt 2300
0_0_rutile.txt 2300
0_1_mina.txt 2100 0_1
0_1_rutile.txt 2400 0_1
0_2_boss_mina.txt 3800 0_2
1_0_mina.txt 2650 1_0
1_2_boss_mina.txt 2700 1_2
2_0_mina.txt 2200 2_0
2_1_mina.txt 2950 2_1
EOF

python3 - "$work/bench.json" "$work/probe.txt" <<'EOF'
import json, re, statistics, sys
bench = json.load(open(sys.argv[1]))["benchmarks"]
def runs(name):
    return [b for b in bench if b["name"].startswith(name) and b.get("run_type") == "iteration"]
peers = runs("BM_ScriptPeers/500")
ours = min(b["ours_ns"] for b in peers)
lua = min(b["lua_ns"] for b in peers)
native = min(b["native_ns"] for b in peers)
music = min(b["cpu_time"] for b in runs("BM_RenderOneSecond"))  # ms per second of audio
shipped = runs("BM_RenderShippedSongs")
busiest = min((b["busiest_ms_per_s"] for b in shipped), default=float("nan"))
song_mean = min((b["mean_ms_per_s"] for b in shipped), default=float("nan"))
rows = [dict(kv.split("=") for kv in line.split()) for line in open(sys.argv[2]) if "=" in line]
passes = sum(int(r["play_passes"]) for r in rows)
mean = sum(float(r["play_ms_mean"]) * int(r["play_passes"]) for r in rows) / max(passes, 1)
median = statistics.median(float(r["play_ms_median"]) for r in rows)
startup = min(float(r["startup_ms"]) for r in rows)
startup_wall = min(float(r["startup_wall_ms"]) for r in rows)
allocs = sum(int(r["play_allocs"]) for r in rows)
print("CPU time of this process (the machine's other load is not counted), but for the start-up's wall time.")
print("| figure | value |")
print("|---|---|")
print(f"| interpreter, ours (ns per character-frame) | {ours:.1f} |")
print(f"| Lua 5.4 (ns per character-frame) | {lua:.1f} |")
print(f"| native C++ (ns per character-frame) | {native:.1f} |")
print(f"| Lua / ours (target >= 5) | {lua / ours:.2f} |")
print(f"| ours / native (target <= 3) | {ours / native:.2f} |")
print(f"| play frame headless, mean over {passes} replay passes (ms) | {mean:.3f} |")
print(f"| play frame headless, median of the replays' medians (ms) | {median:.3f} |")
print(f"| start-up to the first title frame, fastest replay run, CPU of all threads (ms) | {startup:.1f} |")
print(f"| start-up to the first title frame, fastest replay run, wall time (ms) | {startup_wall:.1f} |")
print(f"| music, the game's songs: busiest / mean, CPU per second of audio (ms) | {busiest:.1f} / {song_mean:.1f} |")
print(f"| music, the game's busiest song: share of a core (target <= 3 %) | {busiest / 10:.2f} % |")
print(f"| music, stress song (8 tracks of sixteenths): CPU per second of audio (ms) / share of a core | {music:.1f} / {music / 10:.2f} % |")
print(f"| allocations during {passes} play frames | {allocs} ({allocs / max(passes, 1):.3f} per frame) |")
EOF
