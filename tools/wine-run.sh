#!/bin/bash
# wine-run.sh ENV_DIR PROGRAM [ARGS...]: runs a Windows program in the test prefix.
dir=$1; shift
export WINEPREFIX="$dir/prefix" WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
[ -s "$dir/display" ] && export DISPLAY=":$(head -n1 "$dir/display")"
cd "$(dirname "$1")"
exec wine "$@"
