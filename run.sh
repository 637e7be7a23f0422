#!/usr/bin/env bash
# Installs what is missing, builds the game and its data, and starts it. Extra arguments go to the game.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" build
"$top/scripts/make-data.sh" build
cd "$top/build/game"
exec "$top/build/awdn" "$@"
