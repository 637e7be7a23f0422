#!/usr/bin/env bash
# Prints the game's stages, one "W_S" a line in play order (by world, then by stage): those of
# the build's data folder (game/data/stage/W_S.myc), else, while the data is not built yet, those
# of the sources (content/stage/W_S.stage). Scripts that walk every stage read them here, so a
# stage added to the content needs no edit in them:
#   scripts/stage-list.sh [build dir]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-build}"
[[ "$build" = /* ]] || build="$top/$build"
list() {  # folder, extension
  local file name
  for file in "$1"/*."$2"; do
    [ -e "$file" ] || continue
    name="$(basename "$file" ".$2")"
    [[ "$name" =~ ^(0|[1-9][0-9]*)_(0|[1-9][0-9]*)$ ]] && echo "$name"
  done | sort -t_ -k1,1n -k2,2n
}
stages="$(list "$build/game/data/stage" myc)"
[ -n "$stages" ] || stages="$(list "$top/content/stage" stage)"
if [ -z "$stages" ]; then
  echo "stage-list.sh: no stages in $build/game/data/stage nor in $top/content/stage" >&2
  exit 1
fi
echo "$stages"
