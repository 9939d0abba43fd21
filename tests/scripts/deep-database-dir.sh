#!/bin/bash
# deep-database-dir.sh: the order-database fixture started with its data 150
# characters deep, as in a clone at a long path: both servers answer on their
# sockets and ports, and stop takes the socket folder away.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
servers="$here/../../tools/db-servers.sh"
base=$(mktemp -d /tmp/qs-deep.XXXXXX)
chmod 755 "$base"  # the PostgreSQL server runs as postgres when we are root
deep=$base
while [ ${#deep} -lt 150 ]; do deep="$deep/a-rather-long-folder-name"; done
cleanup() {
  "$servers" stop "$deep" >/dev/null 2>&1 || true
  rm -rf "$base"
}
trap cleanup EXIT
user=${QS_DB_USER:-shipper}
default_password="Sh1p'{pw}="
password=${QS_DB_PASSWORD:-$default_password}
fail() { echo "deep-database-dir: $*" >&2; exit 1; }

echo "data folder ${#deep} characters deep: $deep"
if ! "$servers" start "$deep"; then
  tail -n 20 "$deep/pg/initdb.log" "$deep/mariadb/install.log" >&2 2>/dev/null || true
  fail "the fixture did not start"
fi
# shellcheck disable=SC1091  # written by db-servers.sh
. "$deep/servers.env"
sockets=$(cat "$deep/socket-dir")
as_postgres() { if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
pgbin=$(find /usr/lib/postgresql -mindepth 2 -maxdepth 2 -name bin -type d | sort -V | tail -n1)

[ "$(as_postgres "$pgbin/psql" -h "$PG_SOCKET_DIR" -p "$PG_PORT" -U postgres -d qs_test -At -c 'SELECT 1')" = 1 ] ||
  fail "PostgreSQL does not answer on its socket in $PG_SOCKET_DIR"
[ "$(PGPASSWORD=$password "$pgbin/psql" -h 127.0.0.1 -p "$PG_PORT" \
  -U "$user" -d qs_test -At -c 'SELECT 2')" = 2 ] || fail "PostgreSQL does not answer on port $PG_PORT"
[ "$(mariadb --no-defaults -S "$MARIADB_SOCKET" -u root -N -e 'SELECT 3')" = 3 ] ||
  fail "MariaDB does not answer on its socket $MARIADB_SOCKET"
[ "$(mariadb --no-defaults -h 127.0.0.1 -P "$MARIADB_PORT" -u "$user" \
  -p"$password" qs_test -N -e 'SELECT 4')" = 4 ] || fail "MariaDB does not answer on port $MARIADB_PORT"

"$servers" stop "$deep"
[ ! -e "$sockets" ] || fail "stop left the socket folder $sockets"
echo "both servers answered from a data folder ${#deep} characters deep; sockets in $sockets, removed on stop"
