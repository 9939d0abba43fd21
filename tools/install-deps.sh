#!/bin/bash
# Installs what the build and the tests need on a Debian machine. Safe to run again.
set -euo pipefail
pkgs=(g++-mingw-w64-i686-posix mingw-w64-i686-dev binutils-mingw-w64-i686 wine wine32:i386 wine64 xvfb xauth
  fonts-wine mscompress unixodbc:i386 libsqliteodbc:i386 odbcinst sqlite3 rsync googletest cmake make python3
  imagemagick openssl ca-certificates postgresql mariadb-server odbc-postgresql:i386 odbc-mariadb:i386
  shellcheck)
have() { [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]; }
need=()
for p in "${pkgs[@]}"; do have "$p" || need+=("$p"); done
[ ${#need[@]} -eq 0 ] && exit 0
sudo=()
[ "$(id -u)" = 0 ] || sudo=(sudo)
case " $(dpkg --print-foreign-architectures | tr '\n' ' ') " in
*" i386 "*) ;;
*) "${sudo[@]}" dpkg --add-architecture i386 ;;
esac
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}"
