#!/bin/bash
# scale-fixture.sh start|stop WINE_ENV_DIR SIM_DIR COM_NUMBER [LINE_SETTINGS]
# Puts a stand-in scale on COM<N> of the test prefix: starts the simulator
# (which links dosdevices/com<N> to its pseudo-terminal) and stores the port's
# line settings in the Ports key, where the scale driver reads them. stop
# ends the simulator and removes the link and the value.
set -euo pipefail
cmd=$1; envdir=$(cd "$2" && pwd); simdir=$3; com=$4; line=${5:-9600,n,8,1}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tools/wine-settings.sh
. "$here/../../tools/wine-settings.sh"
wine_settings "$envdir/prefix"
if [ -s "$envdir/display" ]; then
  DISPLAY=":$(head -n1 "$envdir/display")"
  export DISPLAY
fi
ports='HKLM\Software\Microsoft\Windows NT\CurrentVersion\Ports'
# The simulator outlives this script.
close_inherited_fds
stop_simulator() {
  if [ -f "$simdir/pid" ]; then
    pid=$(cat "$simdir/pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.02; done
    rm -f "$simdir/pid"
  fi
  rm -f "$simdir/sim.ini"
}
case "$cmd" in
start)
  stop_simulator
  mkdir -p "$simdir"
  setsid python3 -B "$here/scale_simulator.py" --prefix "$WINEPREFIX" --com "$com" --dir "$simdir" \
    </dev/null >"$simdir/simulator.log" 2>&1 &
  for _ in $(seq 1500); do [ -s "$simdir/sim.ini" ] && break; sleep 0.02; done
  [ -s "$simdir/sim.ini" ] || { cat "$simdir/simulator.log"; exit 1; }
  wine reg add "$ports" /v "COM$com:" /t REG_SZ /d "$line" /f </dev/null >/dev/null 2>&1
  echo "stand-in scale on COM$com ($(sed -n 's/^Pty=//p' "$simdir/sim.ini" | tr -d '\r'))"
  ;;
stop)
  stop_simulator
  rm -f "$WINEPREFIX/dosdevices/com$com"
  wine reg delete "$ports" /v "COM$com:" /f </dev/null >/dev/null 2>&1 || true
  ;;
esac
