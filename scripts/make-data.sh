#!/usr/bin/env bash
# Builds the game's data folder into <build>/game/data with the data builder. The builder
# replaces the folder only when the whole build succeeded and keeps save.dat and any other file
# it does not make. More options go to the builder: `scripts/make-data.sh build --fast` rebuilds
# only the scripts and stages (for a game running with --watch).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-build}"
mkdir -p "$top/$dir/game/data"
if [ -x "$top/$dir/awdn-build" ]; then
  "$top/$dir/awdn-build" --content "$top/content" --out "$top/$dir/game/data" "${@:2}"
fi
