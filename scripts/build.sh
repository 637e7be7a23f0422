#!/usr/bin/env bash
# Configures and builds into the folder given (default build/), with extra CMake options after it.
# Options from "--target" on name the targets to build instead of all of them, e.g.
#   scripts/build.sh build -DAWDN_BENCH=OFF --target awdn awdn-build
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-build}"
shift || true
options=()
targets=()
while [ "$#" -gt 0 ]; do
  if [ "$1" = "--target" ]; then
    shift
    targets=("$@")
    break
  fi
  options+=("$1")
  shift
done
cmake -S "$top" -B "$top/$dir" "${options[@]}" >/dev/null
if [ "${#targets[@]}" -gt 0 ]; then
  cmake --build "$top/$dir" -j"$(nproc)" --target "${targets[@]}"
else
  cmake --build "$top/$dir" -j"$(nproc)"
fi
