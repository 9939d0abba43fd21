#!/bin/bash
# db-servers.sh start|stop|restart-postgres DIR
# db-servers.sh freeze|thaw DIR mariadb|postgres
# db-servers.sh lock DIR mariadb|postgres TABLE SECONDS, unlock DIR
# db-servers.sh sql-mode DIR MODE, down-dsn DIR mariadb|postgres NAME
# db-servers.sh relay-start|relay-mode DIR MODE, relay-stop|relay-log DIR
# Throw-away order databases for the tests and benchmarks: an SQLite file, a
# PostgreSQL and a MariaDB server of their own (data under DIR, a free port
# on 127.0.0.1), and the ODBC ini files that name them (written by
# odbc-env.sh, chosen with ODBCSYSINI and ODBCINI). Servers already running
# on the machine are left alone. QS_DB_USER and QS_DB_PASSWORD name the login the servers get.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tools/script-common.sh
. "$here/script-common.sh"
# initdb, pg_ctl and mariadbd refuse to start under a locale the machine has not generated.
fixed_locale
# The servers started here outlive this script.
close_inherited_fds
cmd=$1; dir=$(mkdir -p "$2" && cd "$2" && pwd)
user=${QS_DB_USER:-shipper}
default_password="Sh1p'{pw}="
password=${QS_DB_PASSWORD:-$default_password}
sqlpassword=${password//\'/\'\'}

# A free port below the ephemeral range, where no client's outgoing
# connection can take it between this check and the server's start.
free_port() {
  python3 -c '
import random, socket
while True:
    port = random.randint(20000, 32000)
    s = socket.socket()
    try:
        s.bind(("127.0.0.1", port))
    except OSError:
        continue
    print(port)
    break'
}
# The servers' Unix sockets live in a short folder of their own: a socket
# path longer than 107 bytes is refused, and DIR may be deep in a clone.
# Its name is kept in DIR/socket-dir so that stop can remove it.
socket_dir() {
  local sockets
  sockets=$(mktemp -d /tmp/qs-db.XXXXXX)
  mkdir "$sockets/pg" "$sockets/mariadb"
  chmod 755 "$sockets"
  [ "$(id -u)" = 0 ] && chown postgres "$sockets/pg"
  echo "$sockets" > "$dir/socket-dir"
  echo "$sockets"
}
as_postgres() { if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
pgbin=$(find /usr/lib/postgresql -mindepth 2 -maxdepth 2 -name bin -type d 2>/dev/null | sort -V | tail -n1)

stop_servers() {
  stop_relay
  if [ -f "$dir/pg/data/postmaster.pid" ] && [ -n "$pgbin" ]; then
    as_postgres "$pgbin/pg_ctl" -D "$dir/pg/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  if [ -f "$dir/mariadb/pid" ]; then
    # Throw-away data: no clean shut-down needed.
    pid=$(cat "$dir/mariadb/pid")
    kill -9 "$pid" 2>/dev/null || true
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  fi
  if [ -f "$dir/socket-dir" ]; then
    case $(cat "$dir/socket-dir") in /tmp/qs-db.*) rm -rf "$(cat "$dir/socket-dir")" ;; esac
  fi
  rm -rf "$dir/pg" "$dir/mariadb" "$dir/sqlite" "$dir/relay" "$dir/pg.env" "$dir/mariadb.env" "$dir/socket-dir"
}

start_postgres() {
  local port pg=$dir/pg try sock=$sockets/pg
  mkdir -p "$pg"
  [ "$(id -u)" = 0 ] && chown postgres "$pg"
  as_postgres "$pgbin/initdb" -D "$pg/data" -U postgres --auth-local=trust --auth-host=scram-sha-256 \
    --no-sync -E UTF8 --locale=C >"$pg/initdb.log" 2>&1
  # Another program may still take the port first: try another.
  for try in 1 2 3 4 5; do
    port=$(free_port)
    as_postgres "$pgbin/pg_ctl" -D "$pg/data" -l "$pg/log" -w -t 60 \
      -o "-p $port -k $sock -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off" start >/dev/null && break
    [ "$try" = 5 ] && { tail -n 20 "$pg/log" >&2; return 1; }
  done
  as_postgres "$pgbin/psql" -h "$sock" -p "$port" -U postgres -q -v ON_ERROR_STOP=1 \
    -c "CREATE ROLE $user LOGIN PASSWORD '$sqlpassword'" \
    -c "CREATE DATABASE qs_test OWNER $user" >/dev/null
  printf 'PG_PORT=%s\nPG_SOCKET_DIR=%s\n' "$port" "$sock" > "$dir/pg.env"
}

start_mariadb() {
  local port my=$dir/mariadb try pid sock=$sockets/mariadb/sock
  # A temporary folder of its own: installs that run side by side in /tmp
  # take each other's temporary tables.
  mkdir -p "$my/tmp"
  mariadb-install-db --no-defaults --datadir="$my/data" --tmpdir="$my/tmp" --user="$(id -un)" --skip-test-db \
    --auth-root-authentication-method=socket >"$my/install.log" 2>&1
  # Another program may still take the port first: try another.
  for try in 1 2 3 4 5; do
    port=$(free_port)
    setsid mariadbd --no-defaults --datadir="$my/data" --tmpdir="$my/tmp" --socket="$sock" --port="$port" \
      --bind-address=127.0.0.1 --user="$(id -un)" --pid-file="$my/pid" --log-error="$my/error.log" \
      --skip-log-bin --innodb-flush-log-at-trx-commit=0 --character-set-server=latin1 \
      </dev/null >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 1200); do
      mariadb --no-defaults -S "$sock" -u root -e 'SELECT 1' >/dev/null 2>&1 && break 2
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    kill -9 "$pid" 2>/dev/null || true
    [ "$try" = 5 ] && { tail -n 20 "$my/error.log" >&2; return 1; }
  done
  mariadb --no-defaults -S "$sock" -u root -e "CREATE DATABASE qs_test CHARACTER SET latin1;
    CREATE USER '$user'@'%' IDENTIFIED BY '$sqlpassword';
    GRANT ALL ON qs_test.* TO '$user'@'%';"
  printf 'MARIADB_PORT=%s\nMARIADB_SOCKET=%s\n' "$port" "$sock" > "$dir/mariadb.env"
}

write_ini() {
  local pgport=$1 myport=$2 odbc=$dir/odbc
  mkdir -p "$dir/sqlite"
  "$here/odbc-env.sh" drivers "$odbc"
  # Data sources as a customer writes them: no driver-manager pooling, no
  # test-only driver options.
  "$here/odbc-env.sh" driver "$odbc" SQLite3 --as "QS SQLite3"
  "$here/odbc-env.sh" driver "$odbc" "PostgreSQL ANSI" --as "QS PostgreSQL"
  "$here/odbc-env.sh" driver "$odbc" "MariaDB Unicode" --as "QS MariaDB"
  "$here/odbc-env.sh" dsn "$odbc" QS_SQLite "QS SQLite3" Database="$dir/sqlite/orders.db" Timeout=5000
  # The Windows ANSI driver speaks the system code page (1252); here the
  # encoding is named. MariaDB's "latin1" is code page 1252.
  "$here/odbc-env.sh" dsn "$odbc" QS_PostgreSQL "QS PostgreSQL" Servername=127.0.0.1 Port="$pgport" \
    Database=qs_test "ConnSettings=SET client_encoding TO 'WIN1252'"
  "$here/odbc-env.sh" dsn "$odbc" QS_MariaDB "QS MariaDB" Server=127.0.0.1 Port="$myport" Database=qs_test \
    CHARSET=latin1
  # The user's own sources: one of them also a system source.
  "$here/odbc-env.sh" dsn "$odbc" --user QS_SQLite "QS SQLite3" Database="$dir/sqlite/orders.db"
  "$here/odbc-env.sh" dsn "$odbc" --user QS_UserOnly "QS SQLite3" Database="$dir/sqlite/user-only.db"
}

# The server's processes: MariaDB's one, or PostgreSQL's postmaster and
# every backend and helper it started.
server_pids() {
  case "$1" in
  mariadb) cat "$dir/mariadb/pid" ;;
  postgres)
    local main
    main=$(head -n1 "$dir/pg/data/postmaster.pid")
    echo "$main"
    pgrep -P "$main" || true ;;
  *) echo "unknown server: $1" >&2; return 2 ;;
  esac
}

# Stops (SIGSTOP) or resumes (SIGCONT) a server without closing a socket: a
# server that no longer answers, for the tests of the program's time-outs.
signal_server() {
  local signal=$1 which=$2 pid
  for pid in $(server_pids "$which"); do kill "-$signal" "$pid"; done
}

# A second session that holds TABLE locked for SECONDS in the background;
# returns once the lock is held. `unlock` ends the session (and its lock).
lock_table() {
  local which=$1 table=$2 seconds=$3 out=$dir/lock.out
  # shellcheck disable=SC1091  # written by start
  . "$dir/servers.env"
  rm -f "$out"
  case "$which" in
  mariadb)
    setsid stdbuf -oL mariadb --no-defaults -S "$MARIADB_SOCKET" -u root --unbuffered -N qs_test \
      -e "LOCK TABLES $table WRITE; SELECT 'locked'; DO SLEEP($seconds);" </dev/null >"$out" 2>&1 & ;;
  postgres)
    printf 'BEGIN;\nLOCK TABLE %s IN ACCESS EXCLUSIVE MODE;\n\\echo locked\nSELECT pg_sleep(%s);\nCOMMIT;\n' \
      "$table" "$seconds" |
      PGAPPNAME=qs_lock setsid stdbuf -oL "$pgbin/psql" -h "$PG_SOCKET_DIR" -p "$PG_PORT" -U postgres -q -d qs_test \
        >"$out" 2>&1 & ;;
  *) echo "unknown server: $which" >&2; return 2 ;;
  esac
  echo $! > "$dir/lock.pid"
  for _ in $(seq 600); do
    grep -qx locked "$out" 2>/dev/null && return 0
    kill -0 "$(cat "$dir/lock.pid")" 2>/dev/null || break
    sleep 0.05
  done
  cat "$out" >&2
  return 1
}

unlock_table() {
  [ -f "$dir/lock.pid" ] || return 0
  # shellcheck disable=SC1091  # written by start
  . "$dir/servers.env"
  # A backend notices its client gone only when it next talks to it: end
  # the session at the server.
  "$pgbin/psql" -h "$PG_SOCKET_DIR" -p "$PG_PORT" -U postgres -q -d qs_test -c \
    "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = 'qs_lock'" >/dev/null 2>&1 || true
  # The whole session group: the client and, for psql, the pipe before it.
  kill -- "-$(cat "$dir/lock.pid")" 2>/dev/null || kill "$(cat "$dir/lock.pid")" 2>/dev/null || true
  rm -f "$dir/lock.pid"
}

# A relay of tools/mariadb-relay.py in front of the MariaDB server, for
# network faults, named by the data source QS_Relay; MODE as the relay says.
# Returns once it listens, with its pid and ports in DIR/relay. It keeps its
# port from one start to the next: the driver manager caches what it read of
# odbc.ini for 20 s, so a program would not see a new port at once.
start_relay() {
  local mode=$1 relay=$dir/relay pid port try
  stop_relay
  # shellcheck disable=SC1091  # written by start
  . "$dir/servers.env"
  mkdir -p "$relay"
  rm -f "$relay/log"
  # Another program may have taken the port meanwhile: try another.
  for try in 1 2 3 4 5; do
    port=$(cat "$relay/listen-port" 2>/dev/null || free_port)
    setsid python3 "$here/mariadb-relay.py" "$relay" "$MARIADB_PORT" "$port" "$mode" \
      </dev/null >"$relay/stderr" 2>&1 &
    pid=$!
    echo "$pid" > "$relay/pid"
    for _ in $(seq 600); do
      [ -f "$relay/port" ] && break 2
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    stop_relay
    rm -f "$relay/listen-port"
    [ "$try" = 5 ] && { cat "$relay/stderr" >&2; return 1; }
  done
  if [ "$(cat "$relay/listen-port" 2>/dev/null)" != "$port" ]; then
    "$here/odbc-env.sh" dsn "$dir/odbc" QS_Relay "QS MariaDB" Server=127.0.0.1 Port="$port" \
      Database=qs_test CHARSET=latin1
    echo "$port" > "$relay/listen-port"
  fi
}

# Sets the mode and returns once the relay has answered that it took it.
relay_mode() {
  local mode=$1 reply fd
  [ -f "$dir/relay/control-port" ] || { echo "no relay runs for $dir" >&2; return 1; }
  exec {fd}<>"/dev/tcp/127.0.0.1/$(cat "$dir/relay/control-port")"
  printf '%s\n' "$mode" >&"$fd"
  read -r -t 30 reply <&"$fd" || true
  exec {fd}>&-
  [ "$reply" = "ok $mode" ] || { echo "the relay did not take mode $mode: $reply" >&2; return 1; }
}

# Its end closes every connection it held.
stop_relay() {
  local pid
  [ -f "$dir/relay/pid" ] || return 0
  pid=$(cat "$dir/relay/pid")
  kill -9 "$pid" 2>/dev/null || true
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  rm -f "$dir/relay/pid" "$dir/relay/port" "$dir/relay/control-port"
}

case "$cmd" in
freeze) signal_server STOP "$3"; exit ;;
thaw) signal_server CONT "$3"; exit ;;
lock) lock_table "$3" "$4" "$5"; exit ;;
unlock) unlock_table; exit ;;
relay-start) start_relay "$3"; exit ;;
relay-mode) relay_mode "$3"; exit ;;
relay-stop) stop_relay; exit ;;
relay-log) cat "$dir/relay/log"; exit ;;
sql-mode)
  # shellcheck disable=SC1091  # written by start
  . "$dir/servers.env"
  mariadb --no-defaults -S "$MARIADB_SOCKET" -u root -e "SET GLOBAL sql_mode = '$3'"
  exit ;;
down-dsn)
  # A data source of the server's driver on a port where no server listens.
  case "$3" in
  mariadb) "$here/odbc-env.sh" dsn "$dir/odbc" "$4" "QS MariaDB" Server=127.0.0.1 Port="$(free_port)" \
    Database=qs_test CHARSET=latin1 ;;
  postgres) "$here/odbc-env.sh" dsn "$dir/odbc" "$4" "QS PostgreSQL" Servername=127.0.0.1 Port="$(free_port)" \
    Database=qs_test ;;
  *) echo "unknown server: $3" >&2; exit 2 ;;
  esac
  exit ;;
esac

case "$cmd" in
start)
  stop_servers
  rm -f "$dir/servers.env" "$dir/pg.env" "$dir/mariadb.env"
  sockets=$(socket_dir)
  [ -n "$pgbin" ] || { echo "PostgreSQL is not installed (tools/install-deps.sh)" >&2; exit 1; }
  command -v mariadbd >/dev/null || { echo "MariaDB is not installed (tools/install-deps.sh)" >&2; exit 1; }
  start_postgres &
  pgjob=$!
  start_mariadb
  wait $pgjob
  cat "$dir/pg.env" "$dir/mariadb.env" > "$dir/servers.env"
  # shellcheck disable=SC1091  # written just above
  . "$dir/servers.env"
  write_ini "$PG_PORT" "$MARIADB_PORT"
  echo "order databases in $dir: PostgreSQL on port $PG_PORT, MariaDB on port $MARIADB_PORT"
  ;;
stop)
  stop_servers
  ;;
restart-postgres)
  # Same port and socket; every session the server held is gone afterwards.
  as_postgres "$pgbin/pg_ctl" -D "$dir/pg/data" -m fast -w -t 30 restart >"$dir/pg/restart.log" 2>&1
  ;;
*)
  echo "usage: $0 start|stop|restart-postgres|relay-stop|relay-log DIR, relay-start|relay-mode DIR MODE" >&2
  exit 2 ;;
esac
