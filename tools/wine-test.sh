#!/bin/bash
# wine-test.sh ENV_DIR PROGRAM [ARGS...]: runs one test program in a Wine
# prefix, wineserver and display of its own, made from the template that
# wine-env.sh keeps under ENV_DIR, so test programs run side by side. With
# QS_SCALE_COM set, a stand-in scale of its own sits on that COM port of the
# prefix. The prefix is removed after a pass and kept after a failure.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
env_dir=$(cd "$1" && pwd); shift
program=$1
own="$env_dir/programs/$(basename "$program" .exe)"
scale_fixture="$here/../standins/scale-simulator/scale-fixture.sh"

cleanup() {
  if [ -n "${QS_SCALE_COM:-}" ]; then
    "$scale_fixture" stop "$own" "$own/scale-sim" "$QS_SCALE_COM" >/dev/null 2>&1 || true
  fi
  "$here/wine-env.sh" stop "$own" >/dev/null 2>&1 || true
}
trap cleanup EXIT

"$here/wine-env.sh" own "$env_dir" "$own"
if [ -n "${QS_SCALE_COM:-}" ]; then
  "$scale_fixture" start "$own" "$own/scale-sim" "$QS_SCALE_COM" >/dev/null
  export QS_SCALE_SIM_DIR="$own/scale-sim"
fi
rc=0
"$here/wine-run.sh" "$own" "$@" || rc=$?
cleanup
trap - EXIT
[ "$rc" = 0 ] && rm -rf "$own"
exit "$rc"
