#!/usr/bin/env bash
# Writes docs/difficulty.md (the table) and docs/difficulty.png (its plot) from the rows that
# scripts/autoplay-all.sh collects in docs/difficulty.rows:
#   stage heroine level frames damage hits nodes seconds result
# The plot has a group per stage of the build's data folder (scripts/stage-list.sh):
#   scripts/difficulty-table.sh [build dir]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
stages="$("$top/scripts/stage-list.sh" "${1:-build}")"
rows="$top/docs/difficulty.rows"
md="$top/docs/difficulty.md"
names=(NORMAL HARD GOD)
{
  echo "# Difficulty table"
  echo
  echo "What the automatic player (\`build/autoplay\`, see the README) needed to clear each stage"
  echo "with each heroine and level, started as the first stage of a game (full health, five lives,"
  echo "only the heroine's first weapon), and a whole game per heroine. Frames are passes of play"
  echo "from the first frame with input to the clear (60 a second); damage is the hp the heroine"
  echo "lost (she has 24); hits are the hits that took hp from foes; nodes are the search's"
  echo "simulated segments of 8 frames. An \"open\" cell is one the bounded search did not clear."
  echo "HARD is searched for the stages with a boss (0_2, 1_2, 2_2) only; a missing row was not"
  echo "searched."
  echo "Regenerate with \`scripts/autoplay-all.sh\`."
  echo
  echo "![frames and damage per stage](difficulty.png)"
  echo
  echo "| stage | heroine | level | frames | damage | hits | search nodes | seconds | result |"
  echo "|---|---|---|---:|---:|---:|---:|---:|---|"
  while read -r stage heroine level frames damage hits nodes seconds result; do
    [ -z "$stage" ] && continue
    if [ "$result" != cleared ]; then frames="-"; damage="-"; hits="-"; fi
    echo "| $stage | $heroine | ${names[$level]} | $frames | $damage | $hits | $nodes | $seconds | $result |"
  done < "$rows"
} > "$md"

# The plot: frames to clear and damage taken per stage, one bar per heroine and level.
data="$(mktemp)"
trap 'rm -f "$data"' EXIT
for stage in $stages; do
  line="$stage"
  for what in 4 5; do
    for level in 0 1 2; do
      for heroine in mina rutile; do
        v="$(awk -v s="$stage" -v h="$heroine" -v l="$level" -v c="$what" \
          '$1==s && $2==h && $3==l && $9=="cleared" {print $c}' "$rows")"
        line="$line ${v:-NaN}"
      done
    done
  done
  echo "$line" >> "$data"
done
# Only the series with at least one cleared cell are drawn (gnuplot refuses an empty one).
names=("Mina NORMAL" "Rutile NORMAL" "Mina HARD" "Rutile HARD" "Mina GOD" "Rutile GOD")
colours=("#c0504d" "#4f81bd" "#e6a19f" "#a7c0de" "#7a2e2c" "#2c4a70")
plot_of() {  # first column of the six series
  local first=$1 list="" i col
  for i in 0 1 2 3 4 5; do
    col=$((first + i))
    if awk -v c="$col" '$c != "NaN" { found = 1 } END { exit !found }' "$data"; then
      [ -n "$list" ] && list="$list, "
      list="$list\"$data\" using $col:xtic(1) title \"${names[$i]}\" lc rgb \"${colours[$i]}\""
    fi
  done
  echo "$list"
}
gnuplot <<GNUPLOT
set terminal pngcairo size 1200,800 font "sans,11" noenhanced
set output "$top/docs/difficulty.png"
set multiplot layout 2,1 title "Automatic player: what each stage takes (no bar: open or not searched; HARD: boss stages)"
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.85 border -1
set key outside right top
set grid ytics
set yrange [0:*]
set ylabel "frames to clear"
plot $(plot_of 2)
set ylabel "damage taken (hp)"
plot $(plot_of 8)
unset multiplot
GNUPLOT
echo "wrote $md and docs/difficulty.png"
