#!/usr/bin/env bash
# Installs what is missing, builds the game and its data (only what playing needs: no tests,
# fuzz targets or benchmarks; ./test.sh builds everything), and starts it. Extra arguments go to
# the game.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" build --target awdn awdn-build
"$top/scripts/make-data.sh" build
cd "$top/build/game"
exec "$top/build/awdn" "$@"
