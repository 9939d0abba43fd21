#!/bin/bash
# prepare-run-prefix.sh BUILD_DIR: installs the stand-in label program and
# meter (sample account) into the run prefix, once.
set -e
build=$(cd "$1" && pwd)
[ -f "$WINEPREFIX/.zarvel-installed" ] && exit 0
cd "$build/bin"
if [ -f zarvel-install.exe ]; then
  wine zarvel-install.exe zarvel-default.ini </dev/null >/dev/null 2>&1 && touch "$WINEPREFIX/.zarvel-installed"
fi
exit 0
