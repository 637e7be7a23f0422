#!/usr/bin/env bash
# Builds the game's data folder into <build>/game/data with the data builder; keeps an existing save.dat.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-build}"
mkdir -p "$top/$dir/game/data"
if [ -x "$top/$dir/awdn-build" ]; then
  "$top/$dir/awdn-build" --content "$top/content" --out "$top/$dir/game/data"
fi
