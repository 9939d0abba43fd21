#!/bin/bash
# restart-postgres.sh DB_ENV_DIR DONE_FILE: restarts the test PostgreSQL
# server that db-servers.sh started under DB_ENV_DIR (same port and socket),
# waits until it takes connections again, then writes its exit status into
# DONE_FILE. Every session the server held is gone afterwards.
dir=$1; done_file=$2
pgbin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n1)
as_postgres() { if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
LC_ALL=C.UTF-8 as_postgres "$pgbin/pg_ctl" -D "$dir/pg/data" -m fast -w -t 30 restart >"$dir/pg/restart.log" 2>&1
echo $? > "$done_file.new"
mv "$done_file.new" "$done_file"
