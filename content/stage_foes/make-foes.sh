#!/usr/bin/env bash
# Builds a data folder whose stage 0_0 is one of the foes' test grounds in this folder: the
# game's content with content/stage_foes/<name>.stage as the only stage.
# Usage: content/stage_foes/make-foes.sh <build dir> <name or stage file> [art dir]   (the
# data goes to <build dir>/foes/data; an art dir given replaces content/art, for when it is mid-edit)
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "$1" && pwd)"
work="$build/foes/content"
rm -rf "$work"
mkdir -p "$work/stage"
for entry in "$top"/content/*; do
  name="$(basename "$entry")"
  [ "$name" = stage ] || [ "$name" = stage_foes ] || [ "$name" = stage_dev ] || ln -s "$entry" "$work/$name"
done
if [ $# -ge 3 ]; then
  rm "$work/art"
  ln -s "$(cd "$3" && pwd)" "$work/art"
fi
stage="$top/content/stage_foes/$2.stage"
[ -f "$2" ] && stage="$2"
cp "$stage" "$work/stage/0_0.stage"
mkdir -p "$build/foes/data"
"$build/awdn-build" --content "$work" --out "$build/foes/data"
