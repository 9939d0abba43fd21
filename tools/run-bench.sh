#!/bin/bash
# run-bench.sh BUILD_DIR: runs every benchmark under Wine in the test prefix
# and prints their figures. A benchmark that fails does not stop the others;
# the failures are listed at the end and the exit status is 1.
set -euo pipefail
build=$(cd "${1:?usage: run-bench.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
shopt -s nullglob
benches=("$build"/bin/bench_*.exe)
[ ${#benches[@]} -gt 0 ] || { echo "run-bench.sh: no benchmark in $build/bin" >&2; exit 1; }

# Clean-up functions, run from the last pushed to the first when the script
# ends, however it ends. Each is pushed before its fixture starts, so a
# fixture that failed half-way is stopped too.
cleanups=()
run_cleanups() {
  local i
  for ((i = ${#cleanups[@]} - 1; i >= 0; i--)); do "${cleanups[i]}" || true; done
}
trap run_cleanups EXIT

# Benchmarks that cannot run, with the reason.
declare -A cannot_run=()

# Wine, its server and every benchmark on one CPU. Each Wine server request
# wakes the server and then the program; on a virtual machine a wake-up from
# one CPU to another costs tens of microseconds (a registry read measured
# 35-85 us across two CPUs, 4-5 us on one), which would drown the program's
# own time in the host's scheduling.
allowed_cpus=$(taskset -pc $$ | sed 's/.*: *//')
bench_cpu=${allowed_cpus##*[,-]}
on_bench_cpu() { taskset -c "$bench_cpu" "$@"; }

stop_wine() { "$here/wine-env.sh" stop "$build/wine-env"; }
cleanups+=(stop_wine)
stop_wine
on_bench_cpu "$here/wine-env.sh" fresh "$build/wine-env" >/dev/null

# The stand-in scale for the scale benchmark, on the port the tests use.
scale_fixture="$here/../standins/scale-simulator/scale-fixture.sh"
scale_com=$(sed -n 's/^QS_SCALE_COM:STRING=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
scale_com=${scale_com:-21}
stop_scale() { "$scale_fixture" stop "$build/wine-env" "$build/scale-sim" "$scale_com"; }
cleanups+=(stop_scale)
"$scale_fixture" start "$build/wine-env" "$build/scale-sim" "$scale_com" >/dev/null ||
  cannot_run[bench_scales]="the stand-in scale did not start"

# The lookup benchmark's order databases: servers of its own and the tables of
# 1,000,000 orders, built here and never in the tests (the SQLite file is kept).
if [ -f "$build/bin/bench_lookup.exe" ]; then
  export QS_DB_USER=shipper QS_DB_PASSWORD="Sh1p'{pw}="
  export ODBCSYSINI="$build/bench-db/odbc" ODBCINI="$build/bench-db/odbc/user-odbc.ini"
  stop_databases() { "$here/db-servers.sh" stop "$build/bench-db"; }
  cleanups+=(stop_databases)
  if ! "$here/db-servers.sh" start "$build/bench-db" >/dev/null; then
    cannot_run[bench_lookup]="the database servers did not start"
  elif ! "$here/../bench/lookup/make-tables.sh" "$build/bench-db" "$build/bench-cache"; then
    cannot_run[bench_lookup]="the order tables were not built"
  fi
fi

failed=()
for bench in "${benches[@]}"; do
  name=$(basename "$bench" .exe)
  echo "== $name"
  if [ -n "${cannot_run[$name]:-}" ]; then
    echo "not run: ${cannot_run[$name]}"
    failed+=("$name (not run: ${cannot_run[$name]})")
  else
    status=0
    on_bench_cpu "$here/wine-run.sh" "$build/wine-env" "$bench" || status=$?
    [ "$status" -eq 0 ] || failed+=("$name (exit status $status)")
  fi
done
# Many workstations, one order database: 8 programs, each in a prefix of its
# own, printing 50 labels each with the post-back on, on every CPU.
if [ -f "$build/bin/postback_station.exe" ] && [ -f "$build/bench-db/servers.env" ]; then
  echo "== post-back load"
  status=0
  "$here/../bench/postback_load/load-run.sh" "$build" "$build/bench-db" 8 50 || status=$?
  [ "$status" -eq 0 ] || failed+=("post-back load (exit status $status)")
fi

echo
if [ ${#failed[@]} -gt 0 ]; then
  echo "${#failed[@]} of ${#benches[@]} benchmarks failed:"
  printf '  %s\n' "${failed[@]}"
  exit 1
fi
echo "all ${#benches[@]} benchmarks ran"
