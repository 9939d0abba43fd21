#!/bin/bash
# customer-sources.sh SRC DIR: the ODBC ini files of the test databases (as
# odbc-env.sh wrote them into SRC) copied into DIR the way a customer's
# machine has them: without the driver options only a test set-up gives,
# such as MariaDB's OPTION=2 (count matched rather than changed rows), and
# without the driver manager's own pooling ("Pooling", "CPTimeout"), which
# Windows applies only to a program that asks for it.
set -e
src=$1; dir=$2
[ -n "$src" ] && [ -n "$dir" ] || { echo "usage: customer-sources.sh SRC DIR" >&2; exit 2; }
mkdir -p "$dir"
for ini in odbcinst.ini odbc.ini user-odbc.ini; do
  [ -f "$src/$ini" ] || { echo "customer-sources.sh: $src/$ini is missing" >&2; exit 1; }
  sed -e '/^[[:space:]]*OPTION[[:space:]]*=/Id' -e '/^[[:space:]]*Pooling[[:space:]]*=/Id' \
      -e '/^[[:space:]]*CPTimeout[[:space:]]*=/Id' "$src/$ini" > "$dir/$ini.new"
  mv "$dir/$ini.new" "$dir/$ini"
done
