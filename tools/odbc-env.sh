#!/bin/bash
# ODBC set-up of our own, beside the host's (nothing under /etc changes):
#   odbc-env.sh drivers DIR NAME...
#       writes DIR/odbcinst.ini with the named drivers as the host registered
#       them, and empty data source files DIR/odbc.ini and DIR/user-odbc.ini
#   odbc-env.sh dsn DIR NAME DRIVER [KEY=VALUE...]
#       adds data source NAME to DIR/odbc.ini
# A process started with ODBCSYSINI=DIR and ODBCINI=DIR/user-odbc.ini sees
# exactly these drivers and data sources. A driver that cannot be found fails.
set -e
cmd=$1; dir=$2
[ -n "$cmd" ] && [ -n "$dir" ] || { echo "usage: odbc-env.sh drivers|dsn DIR ..." >&2; exit 2; }
shift 2

# Where the driver packages leave their entries when no one registered them.
package_inis="/usr/share/sqliteodbc/unixodbc.ini /usr/share/psqlodbc/odbcinst.ini.template
  /usr/share/odbc-mariadb/odbcinst.ini.template"

# driver_section NAME: the driver's section as unixODBC has it registered,
# else as its package ships it.
driver_section() {
  if env -u ODBCSYSINI -u ODBCINSTINI odbcinst -q -d -n "$1" 2>/dev/null; then
    return 0
  fi
  local ini
  for ini in $package_inis; do
    [ -f "$ini" ] || continue
    awk -v want="[$1]" '/^\[/ { on = ($0 == want) } on' "$ini" | grep . && return 0
  done
  return 1
}

case "$cmd" in
drivers)
  mkdir -p "$dir"
  out="$dir/odbcinst.ini"
  : > "$out.new"
  for name in "$@"; do
    if ! driver_section "$name" >> "$out.new"; then
      echo "odbc-env.sh: no ODBC driver named \"$name\" is installed (see tools/install-deps.sh)" >&2
      rm -f "$out.new"; exit 1
    fi
    echo >> "$out.new"
  done
  mv "$out.new" "$out"
  : > "$dir/odbc.ini"
  : > "$dir/user-odbc.ini"
  ;;
dsn)
  name=$1; driver=$2
  [ -n "$name" ] && [ -n "$driver" ] || { echo "usage: odbc-env.sh dsn DIR NAME DRIVER [KEY=VALUE...]" >&2; exit 2; }
  shift 2
  if ! grep -qxF "[$driver]" "$dir/odbcinst.ini" 2>/dev/null; then
    echo "odbc-env.sh: driver \"$driver\" is not in $dir/odbcinst.ini" >&2; exit 1
  fi
  { echo "[$name]"; echo "Driver=$driver"; for kv in "$@"; do echo "$kv"; done; echo; } >> "$dir/odbc.ini"
  ;;
*)
  echo "usage: odbc-env.sh drivers|dsn DIR ..." >&2; exit 2
  ;;
esac
