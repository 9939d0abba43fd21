#!/bin/bash
# make-tables.sh DB_ENV_DIR CACHE_DIR
# The lookup benchmark's tables: 1,000,000 orders with an index on the order
# number, in an SQLite file (kept in CACHE_DIR between runs) and in the
# PostgreSQL server that tools/db-servers.sh started in DB_ENV_DIR. Adds the
# SQLite file's data source to that folder's odbc.ini.
set -euo pipefail
env_dir=$(cd "$1" && pwd)
mkdir -p "$2"; cache=$(cd "$2" && pwd)
rows=1000000
# The servers' ports and sockets, as tools/db-servers.sh wrote them.
# shellcheck source=/dev/null
. "$env_dir/servers.env"

if [ ! -s "$cache/orders-1m.db" ]; then
  rm -f "$cache/orders-1m.db.tmp"
  sqlite3 "$cache/orders-1m.db.tmp" <<SQL
PRAGMA journal_mode = OFF;
PRAGMA synchronous = OFF;
CREATE TABLE orders (order_no VARCHAR(20), order_id INTEGER, ship_name VARCHAR(60), addr1 VARCHAR(60),
  city VARCHAR(40), state VARCHAR(2), zip VARCHAR(10), weight NUMERIC(10,2));
WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < $rows)
INSERT INTO orders SELECT printf('ORD%07d', x), x, 'Customer ' || x, x || ' Main St', 'Springfield', 'IL',
  printf('%05d', 10000 + x % 89999), (x % 200) / 10.0 FROM n;
CREATE INDEX orders_order_no ON orders (order_no);
SQL
  mv "$cache/orders-1m.db.tmp" "$cache/orders-1m.db"
fi
"$(dirname "$0")/../../tools/odbc-env.sh" dsn "$env_dir/odbc" QS_Bench_SQLite "QS SQLite3" Database="$cache/orders-1m.db"

pgbin=$(printf '%s\n' /usr/lib/postgresql/*/bin | sort -V | tail -n1)
psql_as() { if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
psql_as "$pgbin/psql" -h "$PG_SOCKET_DIR" -p "$PG_PORT" -U postgres -d qs_test -q -v ON_ERROR_STOP=1 <<SQL
DROP TABLE IF EXISTS bench_orders;
CREATE TABLE bench_orders (order_no VARCHAR(20), order_id INTEGER, ship_name VARCHAR(60), addr1 VARCHAR(60),
  city VARCHAR(40), state VARCHAR(2), zip VARCHAR(10), weight NUMERIC(10,2));
INSERT INTO bench_orders SELECT 'ORD' || lpad(x::text, 7, '0'), x, 'Customer ' || x, x || ' Main St',
  'Springfield', 'IL', lpad((10000 + x % 89999)::text, 5, '0'), (x % 200) / 10.0 FROM generate_series(1, $rows) x;
CREATE INDEX bench_orders_order_no ON bench_orders (order_no);
ALTER TABLE bench_orders OWNER TO ${QS_DB_USER:-shipper};
ANALYZE bench_orders;
SQL
echo "lookup tables ready: $rows orders in SQLite ($cache/orders-1m.db) and PostgreSQL"
