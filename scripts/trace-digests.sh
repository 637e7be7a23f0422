#!/usr/bin/env bash
# Runs every test that plays the game binary from an input file (the content replays, the
# automatic player's runs, the random-input runs, the editor's runs and the soak runs) with
# their traces kept, and writes one "sha256  name" line per trace to the output file, so two
# builds can be compared run by run:
#   scripts/trace-digests.sh [build dir] [output file]
#   diff before.digests after.digests
# Two runs of one build differ only in RandomInput (it draws new seeds each run) and in the
# editor's watched run (found by a search bounded in seconds); every other trace is the same.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
dir="$(cd "$top/${1:-build}" && pwd)"
output="$(realpath -m "${2:-$dir/trace.digests}")"
# What the runs need, built fresh so that no stale program takes part.
cmake --build "$dir" -j"$(nproc)" --target awdn awdn-build autoplay test_content test_editor \
  test_soak test_audio >/dev/null
"$top/scripts/make-data.sh" "$(realpath --relative-to="$top" "$dir")" >/dev/null
traces="$(mktemp -d)"
trap 'rm -rf "$traces"' EXIT
(cd "$dir" && AWDN_KEEP_TRACES="$traces" ctest -j"$(nproc)" \
  -R 'Replay|RandomInput|EditorRun|Soak|MixCapture' --output-on-failure) || true
(cd "$traces" && sha256sum -- *.trace | sort -k2) >"$output"
echo "$(wc -l <"$output") traces digested into $output"
