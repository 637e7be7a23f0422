#!/usr/bin/env bash
# Configures and builds into the folder given (default build/), with extra CMake options after it.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-build}"
shift || true
cmake -S "$top" -B "$top/$dir" "$@" >/dev/null
cmake --build "$top/$dir" -j"$(nproc)"
