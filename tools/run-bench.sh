#!/bin/bash
# run-bench.sh BUILD_DIR: runs every benchmark under Wine in the test prefix
# and prints their figures.
set -e
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
"$here/wine-env.sh" fresh "$build/wine-env" >/dev/null
trap '"$here/wine-env.sh" stop "$build/wine-env"' EXIT
for bench in "$build"/bin/bench_*.exe; do
  echo "== $(basename "$bench")"
  "$here/wine-run.sh" "$build/wine-env" "$bench"
done
