#!/bin/bash
# wine-env.sh start|stop DIR
# Keeps one throw-away 32-bit Wine prefix, one persistent wineserver and one
# Xvfb display (chosen by Xvfb itself) for a test run. Never touches ~/.wine.
set -e
cmd=$1; dir=$2
# The daemons started here outlive this script: they must not hold the
# caller's pipes open (ctest waits for every writer of its pipes to go).
for fd in $(ls /proc/$$/fd); do
  case $fd in 0|1|2|255) ;; *) eval "exec $fd>&-" 2>/dev/null || true ;; esac
done
mkdir -p "$dir"
export WINEPREFIX="$dir/prefix" WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
case "$cmd" in
start)
  if [ -f "$dir/xvfb.pid" ] && kill -0 "$(cat "$dir/xvfb.pid")" 2>/dev/null; then :; else
    exec 3> "$dir/display"
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 3>&3 &
    echo $! > "$dir/xvfb.pid"
    exec 3>&-
    for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.05; done
  fi
  export DISPLAY=":$(head -n1 "$dir/display")"
  mkdir -p "$WINEPREFIX"
  setsid wineserver -p >/dev/null 2>&1 || true
  if [ ! -f "$WINEPREFIX/.booted" ]; then
    wineboot -i >/dev/null 2>&1
    touch "$WINEPREFIX/.booted"
  fi
  # Bring Wine's own services up now, detached from our output: started later
  # by a test, they would inherit the test's pipes and keep ctest waiting.
  wine cmd /c exit 0 </dev/null >/dev/null 2>&1 || true
  echo "wine prefix $WINEPREFIX on display $DISPLAY"
  ;;
stop)
  wineserver -k 2>/dev/null || true
  if [ -f "$dir/xvfb.pid" ]; then kill "$(cat "$dir/xvfb.pid")" 2>/dev/null || true; rm -f "$dir/xvfb.pid"; fi
  ;;
esac
