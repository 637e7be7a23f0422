#!/usr/bin/env bash
# Runs one libFuzzer target of a Clang fuzz build for a while, on a working corpus grown from
# the seed corpus; crash, leak, timeout and slow inputs land in the artifacts folder.
# Usage: fuzz/run_fuzzer.sh TARGET [SECONDS] [BUILD_FOLDER] [extra libFuzzer options...]
#   TARGET is script, stage, midi, replay, image or save.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
target="${1:?target name (script, stage, midi, replay, image, save)}"
seconds="${2:-180}"
build="$(cd "${3:-$top/build-fuzz-clang}" && pwd)"
shift $(($# < 3 ? $# : 3))
work="$build/fuzz-work/$target"
mkdir -p "$work/corpus" "$work/artifacts"
options=(-jobs=1 -workers=1 -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560
         -artifact_prefix="$work/artifacts/")
if [[ -f "$top/fuzz/$target.dict" ]]; then options+=(-dict="$top/fuzz/$target.dict"); fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The targets work in a scratch folder of their own, so every path given here is absolute.
cd "$work"
# The corpus grown by earlier rounds (fuzz/grown/, minimised) seeds this one as well.
seeds=("$top/fuzz/corpus/$target")
if [[ -d "$top/fuzz/grown/$target" ]]; then seeds+=("$top/fuzz/grown/$target"); fi
"$build/fuzz_$target" "${options[@]}" "$@" "$work/corpus" "${seeds[@]}"
echo "log: $work/fuzz-0.log; artifacts: $work/artifacts"
