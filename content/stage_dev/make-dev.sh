#!/usr/bin/env bash
# Builds a data folder whose stage 0_0 is the heroines' test ground: the game's content with
# content/stage_dev/dev.stage as the only stage and dev_target.rsc added to the scripts.
# Usage: content/stage_dev/make-dev.sh <build dir>   (the data goes to <build dir>/dev/data)
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "$1" && pwd)"
work="$build/dev/content"
rm -rf "$work"
mkdir -p "$work/stage" "$work/chr"
for entry in "$top"/content/*; do
  name="$(basename "$entry")"
  [ "$name" = stage ] || [ "$name" = chr ] || [ "$name" = stage_dev ] || ln -s "$entry" "$work/$name"
done
cp "$top"/content/chr/*.rsc "$top/content/stage_dev/dev_target.rsc" "$work/chr/"
cp "$top/content/stage_dev/dev.stage" "$work/stage/0_0.stage"
mkdir -p "$build/dev/data"
"$build/awdn-build" --content "$work" --out "$build/dev/data"
