#!/usr/bin/env bash
# Regenerates every replay found by autoplay and the difficulty table and plot in docs/:
# every stage with each heroine on NORMAL, HARD and GOD (the cells the search clears; HARD and
# GOD replays are kept beside the NORMAL ones), and a whole game per heroine on NORMAL. Run it
# after a change to content/ (it takes long: the searches run at the lowest priority).
#   scripts/autoplay-all.sh [build dir] [cells...]
# Cells are "W_S:heroine:level" or "game:heroine:0"; without them, all of them (the stages of the
# build's data folder, as scripts/stage-list.sh lists them). A kept replay
# that the game still follows to the clear is only measured again; FORCE=1 searches every cell
# anew. JOBS (default 2) cells run at once; SECONDS_PER_STAGE bounds each stage's search in CPU
# seconds (default 600). Needs the build's awdn, autoplay and data folder.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
dir="$(cd "$top/${1:-build}" && pwd)"
shift || true
out="$top/tests/content/replays/auto"
rows="$top/docs/difficulty.rows"
mkdir -p "$out"
levels=(normal hard god)

cells=("$@")
if [ ${#cells[@]} -eq 0 ]; then
  stages="$("$top/scripts/stage-list.sh" "$dir")"
  for level in 0 1 2; do
    for stage in $stages; do
      for heroine in mina rutile; do cells+=("$stage:$heroine:$level"); done
    done
  done
  cells+=("game:mina:0" "game:rutile:0")
fi

# One cell: search, keep the replay when the game binary followed it, print the table row.
run_cell() {
  local stage heroine level name file tmp row
  IFS=: read -r stage heroine level <<<"$1"
  name="${stage}_${heroine}"
  [ "$level" != 0 ] && name="${name}_${levels[$level]}"
  file="$out/$name.txt"
  [ "$stage" = game ] && file="$out/game_$heroine.txt"
  tmp="$(mktemp)"
  local what=(--stage "$stage")
  [ "$stage" = game ] && what=(--game --hints "$out")
  if [ -z "${FORCE:-}" ] && [ -f "$file" ] && row="$(nice -n 19 "$dir/autoplay" "${what[@]}" \
      --heroine "$heroine" --level "$level" --check "$file" 2>/dev/null)"; then
    rm -f "$tmp"
    echo "$row kept"
    return
  fi
  if row="$(nice -n 19 "$dir/autoplay" "${what[@]}" --heroine "$heroine" --level "$level" \
      --seconds "${SECONDS_PER_STAGE:-600}" --out "$tmp" 2>"$tmp.log")"; then
    mv "$tmp" "$file"
  else
    rm -f "$tmp"
    sed 's/^/  /' "$tmp.log" | tail -n 3 >&2
  fi
  rm -f "$tmp.log"
  echo "$row"
}
export -f run_cell
export dir out rows
export levels_list="${levels[*]}"

new_rows="$(mktemp)"
printf '%s\n' "${cells[@]}" |
  xargs -P "${JOBS:-2}" -I{} bash -c 'levels=($levels_list); run_cell "$@"' _ {} |
  tee "$new_rows"
# A kept replay was not searched again: it keeps the search's nodes and seconds from before.
# Rows of cells not run this time stay as they were.
touch "$rows"
awk -v rows="$rows" '
  BEGIN { while ((getline line < rows) > 0) { split(line, f, " "); old[f[1] " " f[2] " " f[3]] = line } }
  { key = $1 " " $2 " " $3
    if ($10 == "kept" && (key in old)) { split(old[key], o, " "); $7 = o[7]; $8 = o[8] }
    $10 = ""; print; seen[key] = 1 }
  END { for (key in old) if (!(key in seen)) print old[key] }' "$new_rows" | sed 's/ *$//' |
  sort -k1,1 -k3,3n -k2,2 > "$new_rows.sorted"
mv "$new_rows.sorted" "$rows"
rm -f "$new_rows"
"$top/scripts/difficulty-table.sh" "$dir"
