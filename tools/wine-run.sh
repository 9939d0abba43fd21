#!/bin/bash
# wine-run.sh ENV_DIR PROGRAM [ARGS...]: runs a Windows program in the prefix
# that wine-env.sh keeps under ENV_DIR.
set -uo pipefail
dir=$(cd "$1" && pwd); shift
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tools/wine-settings.sh
. "$here/wine-settings.sh"
wine_settings "$dir/prefix"
if [ -s "$dir/display" ]; then
  DISPLAY=":$(head -n1 "$dir/display")"
  export DISPLAY
fi
# A GoogleTest program keeps this file while it runs and removes it when all
# its tests are done. Wine ends a program that gets SIGINT with exit code 0,
# so the file, not the exit code, tells a program cut short from a pass.
marker="$dir/$(basename "$1").running"
rm -f "$marker"
export TEST_PREMATURE_EXIT_FILE="Z:$marker"
cd "$(dirname "$1")" || exit 1
wine "$@"
rc=$?
if [ -e "$marker" ]; then
  rm -f "$marker"
  echo "wine-run.sh: $(basename "$1") ended before all its tests had run (exit code $rc)" >&2
  # Neither a pass nor a skip (77).
  case $rc in 0|77) rc=1 ;; esac
fi
exit "$rc"
