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
"$here/wine-env.sh" fresh "$build/wine-env" >/dev/null
# Each fixture started adds its stop in front of the others.
stops='"$here/wine-env.sh" stop "$build/wine-env"'
trap 'eval "$stops"' EXIT

"$scale_fixture" start "$build/wine-env" "$build/scale-sim" "$scale_com" >/dev/null
stops='"$scale_fixture" stop "$build/wine-env" "$build/scale-sim" "$scale_com"; '"$stops"

# The lookup benchmark's order databases: servers of its own and the tables of
# 1,000,000 orders, built here and never in the tests (the SQLite file is kept).
if [ -f "$build/bin/bench_lookup.exe" ]; then
  export QS_DB_USER=shipper QS_DB_PASSWORD="Sh1p'{pw}="
  export ODBCSYSINI="$build/bench-db/odbc" ODBCINI="$build/bench-db/odbc/user-odbc.ini"
  "$here/db-servers.sh" start "$build/bench-db" >/dev/null
  stops='"$here/db-servers.sh" stop "$build/bench-db"; '"$stops"
  "$here/../bench/lookup/make-tables.sh" "$build/bench-db" "$build/bench-cache"
fi
for bench in "$build"/bin/bench_*.exe; do
  echo "== $(basename "$bench")"
  "$here/wine-run.sh" "$build/wine-env" "$bench"
done
# Many workstations, one order database: 8 programs, each in a prefix of its
# own, printing 50 labels each with the post-back on.
if [ -f "$build/bin/postback_station.exe" ] && [ -f "$build/bench-db/servers.env" ]; then
  echo "== post-back load"
  "$here/../bench/postback_load/load-run.sh" "$build" "$build/bench-db" 8 50
fi
