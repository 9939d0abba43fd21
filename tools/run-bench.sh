#!/bin/bash
# run-bench.sh BUILD_DIR: runs every benchmark under Wine in the test prefix
# and prints their figures.
set -e
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# The stand-in scale for the scale benchmark, on the port the tests use.
scale_fixture="$here/../standins/scale-simulator/scale-fixture.sh"
scale_com=$(sed -n 's/^QS_SCALE_COM:STRING=//p' "$build/CMakeCache.txt" 2>/dev/null)
scale_com=${scale_com:-21}
"$here/wine-env.sh" start "$build/wine-env" >/dev/null
trap '"$scale_fixture" stop "$build/wine-env" "$build/scale-sim" "$scale_com"; "$here/wine-env.sh" stop "$build/wine-env"' EXIT
"$scale_fixture" start "$build/wine-env" "$build/scale-sim" "$scale_com" >/dev/null
for bench in "$build"/bin/bench_*.exe; do
  echo "== $(basename "$bench")"
  "$here/wine-run.sh" "$build/wine-env" "$bench"
done
