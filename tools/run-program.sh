#!/bin/bash
# run-program.sh BUILD_DIR [ARGS...]: starts QuenloftShipper.exe, copied alone
# into a program folder of the build's own Wine prefix, with the stand-in
# label program and rate engine installed there. Without a display it runs
# on a Wine virtual desktop of a virtual screen, waits for the main window,
# saves a screenshot to BUILD_DIR/screenshot.png and closes the program.
set -e
build=$(cd "$1" && pwd)
shift
env_dir="$build/run-env"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-settings.sh"
wine_settings "$env_dir/prefix"
title="${1:-Corvana Quenloft Shipper}"
program="$env_dir/program"
mkdir -p "$WINEPREFIX" "$program"
cp "$build/bin/QuenloftShipper.exe" "$program/"
# The sample order database's data source (written by tools/prepare-run-prefix.sh).
export ODBCSYSINI="$env_dir/odbc" ODBCINI="$env_dir/odbc/user-odbc.ini"
if [ -n "$DISPLAY" ]; then
  [ -f "$WINEPREFIX/.booted" ] || { wineboot -i >/dev/null 2>&1; touch "$WINEPREFIX/.booted"; }
  "$here/prepare-run-prefix.sh" "$build"
  cd "$program" && exec wine QuenloftShipper.exe "$@"
fi
"$here/wine-env.sh" start "$env_dir" >/dev/null
trap '"$here/wine-env.sh" stop "$env_dir"' EXIT
export DISPLAY=":$(head -n1 "$env_dir/display")"
"$here/prepare-run-prefix.sh" "$build"
cd "$program"
wine explorer /desktop=Shipper,1024x768 QuenloftShipper.exe "$@" </dev/null >/dev/null 2>&1 &
tool="$build/bin/window-tool.exe"
if wine "$tool" wait "$title" 60000; then
  import -window root -crop 1024x768+0+0 +repage "$build/screenshot.png" && echo "no display: screenshot saved to $build/screenshot.png"
  wine "$tool" close "$title" 20000 || echo "the program did not close from its close box"
else
  echo "the window \"$title\" did not appear; see $program/juxdebug.log when Setup/DebugLog is on" >&2
  exit 1
fi
