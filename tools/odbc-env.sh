#!/bin/bash
# ODBC set-up of our own, beside the host's (nothing under /etc changes). The
# one writer of the ini files that the tests, the database servers, the
# benchmarks and `make run` hand to the driver manager:
#   odbc-env.sh drivers DIR NAME...
#       starts DIR afresh: odbcinst.ini with the named drivers, empty data
#       source files odbc.ini and user-odbc.ini
#   odbc-env.sh driver DIR NAME [--as ENTRY] [KEY=VALUE...]
#       adds (or replaces) the driver entry ENTRY (default NAME): where the
#       host registered driver NAME, plus the keys given
#   odbc-env.sh manager DIR KEY=VALUE...
#       the driver manager's own keys (section [ODBC] of odbcinst.ini)
#   odbc-env.sh dsn DIR [--user] NAME DRIVER [KEY=VALUE...]
#       adds (or replaces) data source NAME in odbc.ini, or with --user in
#       user-odbc.ini; DRIVER must be an entry of odbcinst.ini
# A process started with ODBCSYSINI=DIR and ODBCINI=DIR/user-odbc.ini sees
# exactly these drivers and data sources. A driver that cannot be found fails.
set -euo pipefail
usage() { echo "usage: odbc-env.sh $1" >&2; exit 2; }
cmd=${1:-}; dir=${2:-}
if [ -z "$cmd" ] || [ -z "$dir" ]; then usage "drivers|driver|manager|dsn DIR ..."; fi
shift 2
mkdir -p "$dir"

# Where the driver packages leave their entries when no one registered them.
package_inis="/usr/share/sqliteodbc/unixodbc.ini /usr/share/psqlodbc/odbcinst.ini.template
  /usr/share/odbc-mariadb/odbcinst.ini.template"

# registration NAME: the driver's section as unixODBC has it registered, else
# as its package ships it, without its header.
registration() {
  local ini
  if env -u ODBCSYSINI -u ODBCINSTINI odbcinst -q -d -n "$1" 2>/dev/null | tail -n +2 | grep .; then
    return 0
  fi
  for ini in $package_inis; do
    [ -f "$ini" ] || continue
    awk -v want="[$1]" '/^\[/ { on = ($0 == want); next } on' "$ini" | grep . && return 0
  done
  return 1
}

# locating_keys: of a registration, the keys that say where the driver is,
# as "Key=value". Logging switches and counters are left to the host.
locating_keys() {
  sed -n 's/^[[:space:]]*\(Driver\|Setup\)[[:space:]]*=[[:space:]]*/\1=/Ip'
}

# put_section FILE NAME LINE...: FILE with section [NAME] replaced by the
# lines (appended when it was not there). Writers in parallel take turns.
put_section() {
  local file=$1 name=$2
  shift 2
  (
    flock 9
    touch "$file"
    awk -v want="[$name]" '/^\[/ { skip = ($0 == want) } !skip' "$file" > "$file.new"
    { echo "[$name]"; printf '%s\n' "$@"; echo; } >> "$file.new"
    mv "$file.new" "$file"
  ) 9> "$dir/.lock"
}

# with_keys LINE... -- KEY=VALUE...: the lines with each given key set (a key
# already there takes the new value).
with_keys() {
  local lines=() extra=() line kv
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do lines+=("$1"); shift; done
  if [ "${1:-}" = "--" ]; then shift; fi
  extra=("$@")
  for line in "${lines[@]}"; do
    for kv in "${extra[@]}"; do
      [ "${line%%=*}" = "${kv%%=*}" ] && continue 2
    done
    echo "$line"
  done
  for kv in "${extra[@]}"; do echo "$kv"; done
}

add_driver() {
  local name=$1 entry=$1 keys
  shift
  if [ "${1:-}" = "--as" ]; then entry=$2; shift 2; fi
  if ! keys=$(registration "$name" | locating_keys) || [ -z "$keys" ]; then
    echo "odbc-env.sh: no ODBC driver named \"$name\" is installed (see tools/install-deps.sh)" >&2
    exit 1
  fi
  mapfile -t lines <<< "$keys"
  mapfile -t lines < <(with_keys "${lines[@]}" -- "$@")
  put_section "$dir/odbcinst.ini" "$entry" "${lines[@]}"
}

case "$cmd" in
drivers)
  : > "$dir/odbcinst.ini"
  : > "$dir/odbc.ini"
  : > "$dir/user-odbc.ini"
  for name in "$@"; do add_driver "$name"; done
  ;;
driver)
  [ -n "${1:-}" ] || usage "driver DIR NAME [--as ENTRY] [KEY=VALUE...]"
  add_driver "$@"
  ;;
manager)
  put_section "$dir/odbcinst.ini" ODBC "$@"
  ;;
dsn)
  file=$dir/odbc.ini
  if [ "${1:-}" = "--user" ]; then file=$dir/user-odbc.ini; shift; fi
  name=${1:-}; driver=${2:-}
  if [ -z "$name" ] || [ -z "$driver" ]; then usage "dsn DIR [--user] NAME DRIVER [KEY=VALUE...]"; fi
  shift 2
  if ! grep -qxF "[$driver]" "$dir/odbcinst.ini" 2>/dev/null; then
    echo "odbc-env.sh: driver \"$driver\" is not in $dir/odbcinst.ini" >&2; exit 1
  fi
  put_section "$file" "$name" "Driver=$driver" "$@"
  ;;
*)
  usage "drivers|driver|manager|dsn DIR ..."
  ;;
esac
