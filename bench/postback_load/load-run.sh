#!/bin/bash
# load-run.sh BUILD_DIR DB_DIR STATIONS SHIPMENTS: many workstations, one
# order database. STATIONS copies of the built program, each in a Wine
# prefix of its own (copied from the booted clean prefix of BUILD_DIR's test
# environment), each printing SHIPMENTS orders in the database post-back mode
# against the one PostgreSQL server that db-servers.sh runs under DB_DIR.
# Every label inserts one row; the run prints shipments per minute and counts
# the rows: expected, lost, doubled. Fails when one is lost or doubled or a
# workstation did not finish. ODBCSYSINI and ODBCINI must name DB_DIR's data
# sources; QS_DB_USER and QS_DB_PASSWORD their login.
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: load-run.sh BUILD_DIR DB_DIR STATIONS SHIPMENTS" >&2; exit 2; }
build=$(cd "$1" && pwd); db=$(cd "$2" && pwd); stations=$3; shipments=$4
here=$(cd "$(dirname "$0")" && pwd)
tools=$here/../../tools
# shellcheck source=tools/wine-settings.sh
. "$tools/wine-settings.sh"
fixed_locale
# shellcheck disable=SC1091  # written by db-servers.sh
. "$db/servers.env"
user=${QS_DB_USER:-shipper}

run=$build/postback-load/run-$$
orders=load_orders_$$
results=load_results_$$
pgbin=$(find /usr/lib/postgresql -mindepth 2 -maxdepth 2 -name bin -type d 2>/dev/null | sort -V | tail -n1)
sql() {
  if [ "$(id -u)" = 0 ]; then set -- runuser -u postgres -- "$pgbin/psql" "$@"; else set -- "$pgbin/psql" "$@"; fi
  "$@" -h "$PG_SOCKET_DIR" -p "$PG_PORT" -U postgres -d qs_test -q -At -v ON_ERROR_STOP=1
}
cleanup() {
  local s
  for s in $(seq "$stations"); do
    "$tools/wine-env.sh" stop "$run/ws$s" >/dev/null 2>&1 || true
  done
  rm -rf "$run"
  echo "SET ROLE $user; DROP TABLE IF EXISTS $orders; DROP TABLE IF EXISTS $results;" | sql >/dev/null 2>&1 || true
}
trap cleanup EXIT

sql >/dev/null <<SQL
SET ROLE $user;
CREATE TABLE $orders (order_no VARCHAR(20), ship_name VARCHAR(60), addr1 VARCHAR(60), city VARCHAR(40),
  state VARCHAR(2), zip VARCHAR(10), weight NUMERIC(10,2));
INSERT INTO $orders SELECT 'S' || s || '-' || n, 'Load Test ' || s, n || ' Main St', 'Atlanta', 'GA', '30301', 1 + n % 5
  FROM generate_series(1, $stations) AS s, generate_series(1, $shipments) AS n;
CREATE TABLE $results (order_no VARCHAR(20), tracking VARCHAR(40), postage NUMERIC(10,2));
SQL

mkdir -p "$run"
pids=()
for s in $(seq "$stations"); do
  (
    "$tools/wine-env.sh" own "$build/wine-env" "$run/ws$s" >/dev/null
    wine_settings "$run/ws$s/prefix"
    DISPLAY=":$(head -n1 "$run/ws$s/display")"
    export DISPLAY
    rc=0
    wine "$build/bin/postback_station.exe" "$s" "$shipments" QS_PostgreSQL "$orders" "$results" \
      >"$run/ws$s.out" 2>"$run/ws$s.err" || rc=$?
    echo "$rc" > "$run/ws$s.rc"
    "$tools/wine-env.sh" stop "$run/ws$s" >/dev/null 2>&1 || true
  ) &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done

failed=0; first=; last=
for s in $(seq "$stations"); do
  line=$(grep '^station ' "$run/ws$s.out" || true)
  rc=$(cat "$run/ws$s.rc" 2>/dev/null || echo 1)
  if [ "$rc" != 0 ] || [ -z "$line" ]; then
    failed=1
    echo "workstation $s did not finish (exit $rc):" >&2
    tail -n 20 "$run/ws$s.err" >&2
  fi
  [ -n "$line" ] || continue
  read -r _ _ _ _ _ start _ end _ <<< "$line"
  if [ -z "$first" ] || [ "$start" -lt "$first" ]; then first=$start; fi
  if [ -z "$last" ] || [ "$end" -gt "$last" ]; then last=$end; fi
done

expected=$((stations * shipments))
read -r rows distinct <<< "$(echo "SET ROLE $user; SELECT count(*), count(DISTINCT r.order_no) FROM $results r JOIN $orders o ON o.order_no = r.order_no;" | sql | tail -n1 | tr '|' ' ')"
all=$(echo "SET ROLE $user; SELECT count(*) FROM $results;" | sql | tail -n1)
lost=$((expected - distinct))
doubled=$((rows - distinct))
strays=$((all - rows))
minutes=$(awk -v ms=$(( ${last:-0} - ${first:-0} )) 'BEGIN { printf "%.3f", ms / 60000 }')
rate=$(awk -v n="$all" -v ms=$(( ${last:-0} - ${first:-0} )) 'BEGIN { if (ms > 0) printf "%.1f", n * 60000 / ms; else print "0" }')
echo "post-back load: $stations workstations x $shipments shipments on one PostgreSQL server"
echo "  $rate shipments per minute ($all labels in $minutes min)"
echo "  rows: $expected expected, $all written, $lost lost, $doubled doubled, $strays for no order"
[ "$failed" = 0 ] && [ "$lost" = 0 ] && [ "$doubled" = 0 ] && [ "$strays" = 0 ]
