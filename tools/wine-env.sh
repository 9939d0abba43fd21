#!/bin/bash
# wine-env.sh start|fresh|stop DIR
# One 32-bit Wine prefix, one persistent wineserver and one Xvfb display
# (chosen by Xvfb itself) under DIR. Never touches ~/.wine.
#   start  keeps the prefix as it is (boots it on first use)
#   fresh  first puts the prefix back as it was right after booting, so no
#          registry value or file of an earlier run, or of a killed test, is left
#   stop   ends the wineserver and the display
set -e
cmd=$1
dir=$(mkdir -p "$2" && cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-settings.sh"
# The daemons started here outlive this script: they must not hold the
# caller's pipes open (ctest waits for every writer of its pipes to go).
for fd in $(ls /proc/$$/fd); do
  case $fd in 0|1|2|255) ;; *) eval "exec $fd>&-" 2>/dev/null || true ;; esac
done
wine_settings "$dir/prefix"
clean="$dir/clean-prefix"

start_display() {
  if [ -f "$dir/xvfb.pid" ] && kill -0 "$(cat "$dir/xvfb.pid")" 2>/dev/null; then :; else
    exec 3> "$dir/display"
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 3>&3 &
    echo $! > "$dir/xvfb.pid"
    exec 3>&-
    for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.05; done
  fi
  export DISPLAY=":$(head -n1 "$dir/display")"
}

boot() {
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  # Ending the server writes the registry out; waiting for it to quit by
  # itself costs seconds.
  wineserver -k 2>/dev/null || true
  wineserver -w
  touch "$WINEPREFIX/.booted"
}

# Copying back only what changed since the boot takes well under a second;
# a new boot takes several.
restore_clean() {
  # What the booted prefix depends on: a new Wine or locale boots anew.
  local stamp="$(wine --version) $LC_ALL"
  if [ -d "$clean" ] && [ "$(cat "$clean.stamp" 2>/dev/null)" = "$stamp" ]; then
    rsync -a --delete "$clean/" "$WINEPREFIX/"
  else
    rm -rf "$clean" "$clean.stamp"
    boot
    rsync -a --delete "$WINEPREFIX/" "$clean/"
    echo "$stamp" > "$clean.stamp"
  fi
}

case "$cmd" in
start|fresh)
  start_display
  if [ "$cmd" = fresh ]; then
    # A server left by an interrupted run writes its registry back when it
    # quits: end it before the prefix is put back.
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    restore_clean
  elif [ ! -f "$WINEPREFIX/.booted" ]; then
    boot
  fi
  setsid wineserver -p >/dev/null 2>&1 || true
  # Bring Wine's own services up now, detached from our output: started later
  # by a test, they would inherit the test's pipes and keep ctest waiting.
  wine cmd /c exit 0 </dev/null >/dev/null 2>&1 || true
  echo "wine prefix $WINEPREFIX on display $DISPLAY"
  ;;
stop)
  wineserver -k 2>/dev/null || true
  if [ -f "$dir/xvfb.pid" ]; then kill "$(cat "$dir/xvfb.pid")" 2>/dev/null || true; rm -f "$dir/xvfb.pid"; fi
  ;;
*)
  echo "usage: wine-env.sh start|fresh|stop DIR" >&2; exit 2
  ;;
esac
