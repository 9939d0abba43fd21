#!/bin/bash
# restart-postgres.sh DB_ENV_DIR DONE_FILE: restarts the test PostgreSQL
# server under DB_ENV_DIR (tools/db-servers.sh), then writes the exit status
# into DONE_FILE for the Windows side, which cannot wait on a host process.
set -uo pipefail
dir=$1; done_file=$2
"$(dirname "$0")/../../tools/db-servers.sh" restart-postgres "$dir"
echo $? > "$done_file.new"
mv "$done_file.new" "$done_file"
