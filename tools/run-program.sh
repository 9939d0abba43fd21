#!/bin/bash
# run-program.sh BUILD_DIR: starts QuenloftShipper.exe in the build's own Wine
# prefix. Without a display it uses a virtual one, saves a screenshot of the
# window to BUILD_DIR/screenshot.png and closes the program again.
set -e
build=$(cd "$1" && pwd)
env_dir="$build/run-env"
here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX="$env_dir/prefix" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The sample order database's data source (written by tools/prepare-run-prefix.sh).
export ODBCSYSINI="$env_dir/odbc" ODBCINI="$env_dir/odbc/user-odbc.ini"
mkdir -p "$WINEPREFIX"
if [ -n "$DISPLAY" ]; then
  [ -f "$WINEPREFIX/.booted" ] || { wineboot -i >/dev/null 2>&1; touch "$WINEPREFIX/.booted"; }
  [ -x "$here/prepare-run-prefix.sh" ] && "$here/prepare-run-prefix.sh" "$build"
  cd "$build/bin" && exec wine QuenloftShipper.exe "$@"
fi
"$here/wine-env.sh" start "$env_dir" >/dev/null
export DISPLAY=":$(head -n1 "$env_dir/display")"
[ -x "$here/prepare-run-prefix.sh" ] && "$here/prepare-run-prefix.sh" "$build"
cd "$build/bin"
wine QuenloftShipper.exe "$@" &
pid=$!
sleep "${QS_SCREENSHOT_DELAY:-4}"
import -window root "$build/screenshot.png" && echo "no display: screenshot saved to $build/screenshot.png"
kill $pid 2>/dev/null || true
"$here/wine-env.sh" stop "$env_dir"
