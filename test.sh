#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once optimised, once under ASan and UBSan.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
"$top/scripts/install-deps.sh"
jobs="$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
"$top/scripts/build.sh" build
"$top/scripts/make-data.sh" build
# Only this pass builds, installs and removes the Debian package (tests/package).
(cd "$top/build" && AWDN_PACKAGE_TEST=1 ctest --output-on-failure -j"$jobs")
"$top/scripts/build.sh" build-asan -DAWDN_SANITIZE=ON -DAWDN_BENCH=OFF
"$top/scripts/make-data.sh" build-asan
export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$top/build-asan" && ctest --output-on-failure -j"$jobs")
echo "All tests passed."
