#!/bin/sh
# Installs what the build and the tests need on a Debian machine. Safe to run again.
set -e
need=""
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
pkgs="g++-mingw-w64-i686-posix mingw-w64-i686-dev binutils-mingw-w64-i686 wine wine32:i386 wine64 xvfb xauth fonts-wine mscompress unixodbc:i386 libsqliteodbc:i386 odbcinst sqlite3 rsync googletest cmake make python3 imagemagick openssl ca-certificates postgresql mariadb-server odbc-postgresql:i386 odbc-mariadb:i386"
for p in $pkgs; do have "$p" || need="$need $p"; done
[ -z "$need" ] && exit 0
SUDO=""
[ "$(id -u)" = 0 ] || SUDO=sudo
if ! dpkg --print-foreign-architectures | grep -q i386; then
  $SUDO dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends $need
