#!/usr/bin/env bash
# Writes the HARD (content/chrh) and GOD (content/chrg) versions of the four bosses from the
# NORMAL scripts in content/chr, so the three levels never drift apart by hand:
#   HARD: 135% of the hp (the phase thresholds "#if(ステータス[1] <= N)" scaled alike), the
#         rests "ステータス設定(3, N)" cut to 70%, the shots' speeds 20% faster;
#   GOD:  170% of the hp, the rests cut to 50%, the shots 40% faster.
# Everything else stays as in the NORMAL script. Run it after changing a boss in content/chr.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"

derive() {  # derive FILE FOLDER NAME HP_PERCENT REST_PERCENT SHOT_PERCENT
  local file=$1 folder=$2 name=$3 hp=$4 rest=$5 shot=$6
  awk -v name="$name" -v hp="$hp" -v rest="$rest" -v shot="$shot" '
    function scale(v, p) { return int((v * p + 50) / 100) }
    /^Status cells:/ && !noted {
      printf "The %s version: %d%% of the hp (the phase thresholds scaled alike), the rests\n", name, hp
      printf "between attacks cut to %d%%, shots %d%% faster. The numbers in these notes are NORMAL'"'"'s.\n", rest, shot - 100
      noted = 1
    }
    /^(最大HP設定|HP設定)\([0-9]+\)$/ {
      n = $0; sub(/^[^(]*\(/, "", n); sub(/\)$/, "", n)
      sub(/\([0-9]+\)$/, "(" scale(n, hp) ")")
    }
    /^#if\(ステータス\[1\] <= [0-9]+\)$/ {
      n = $0; sub(/^.*<= /, "", n); sub(/\)$/, "", n)
      sub(/<= [0-9]+\)$/, "<= " scale(n, hp) ")")
    }
    /^ステータス設定\(3, [0-9]+\)$/ {
      n = $0; sub(/^.*, /, "", n); sub(/\)$/, "", n)
      sub(/, [0-9]+\)$/, ", " scale(n, rest) ")")
    }
    /^ショット作成\(/ {
      split($0, a, ", ")
      if (a[5] ~ /^[0-9]+$/) { a[5] = scale(a[5], shot); line = a[1]
        for (i = 2; i in a; ++i) line = line ", " a[i]
        $0 = line }
    }
    { print }' "$file"
}

for boss in boss_treant boss_colossus boss_wyrm boss_king; do
  derive "$top/content/chr/$boss.rsc" chrh "HARD (chrh)" 135 70 120 > "$top/content/chrh/$boss.rsc"
  derive "$top/content/chr/$boss.rsc" chrg "GOD (chrg)" 170 50 140 > "$top/content/chrg/$boss.rsc"
done
