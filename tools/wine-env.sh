#!/bin/bash
# wine-env.sh template|start|fresh|stop DIR
# wine-env.sh own DIR OWN_DIR
# 32-bit Wine prefixes, each with its persistent wineserver and an Xvfb display
# of its own (chosen by Xvfb itself). Never touches ~/.wine.
#   template  boots DIR/clean-prefix once (again when Wine or the locale
#             changes): the prefix every other one starts from
#   start     the prefix DIR/prefix as it is (made from the template on first use)
#   fresh     DIR/prefix put back as the template is, so no registry value or
#             file of an earlier run, or of a killed program, is left
#   own       OWN_DIR/prefix made anew from DIR's template, for one test
#             program, so programs run side by side
#   stop      ends the wineserver and the display of DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tools/wine-settings.sh
. "$here/wine-settings.sh"
fixed_locale
close_inherited_fds

cmd=${1:?usage: wine-env.sh template|start|fresh|stop DIR | own DIR OWN_DIR}
dir=$(mkdir -p "$2" && cd "$2" && pwd)
clean="$dir/clean-prefix"
lock="$dir/template.lock"

start_display() {  # env-dir
  local env=$1
  if ! { [ -f "$env/xvfb.pid" ] && kill -0 "$(cat "$env/xvfb.pid")" 2>/dev/null; }; then
    rm -f "$env/display"
    exec 3> "$env/display"
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 3>&3 &
    echo $! > "$env/xvfb.pid"
    exec 3>&-
    local _
    for _ in $(seq 600); do [ -s "$env/display" ] && break; sleep 0.05; done
    [ -s "$env/display" ] || { echo "wine-env.sh: Xvfb gave no display" >&2; exit 1; }
  fi
  DISPLAY=":$(head -n1 "$env/display")"
  export DISPLAY
}

start_server() {
  setsid wineserver -p </dev/null >/dev/null 2>&1 || true
  # Bring Wine's own services up now, detached from our output: started later
  # by a test, they would inherit the test's pipes and keep ctest waiting.
  wine cmd /c exit 0 </dev/null >/dev/null 2>&1 || true
}

stop_env() {  # env-dir
  local env=$1
  if [ -d "$env/prefix" ]; then
    WINEPREFIX="$env/prefix" wineserver -k 2>/dev/null || true
    WINEPREFIX="$env/prefix" wineserver -w 2>/dev/null || true
  fi
  if [ -f "$env/xvfb.pid" ]; then
    kill "$(cat "$env/xvfb.pid")" 2>/dev/null || true
    rm -f "$env/xvfb.pid"
  fi
}

# What the template depends on: a new Wine or locale boots anew.
stamp() { echo "$(wine --version 9>&-) $LC_ALL"; }

# The processes other than this shell that hold LOCK open, one "pid command"
# a line, in `holders`.
lock_holders() {  # lock
  local fds pid
  holders=
  fds=$(exec 9>&-; find /proc/[0-9]*/fd -maxdepth 1 -type l -lname "$1" -printf '%h\n' 2>/dev/null | sort -u) || true
  for pid in $fds; do
    pid=${pid#/proc/}; pid=${pid%/fd}
    [ "$pid" = "$BASHPID" ] && continue
    holders+="$pid $(tr '\0' ' ' < "/proc/$pid/cmdline" 2>/dev/null)"$'\n'
  done
}

# Takes the template lock on descriptor 9. Only a boot by another wine-env.sh
# is waited for; any other holder (a process that kept a descriptor from an
# earlier boot) fails the wait at once, named, as does a boot still running
# after 600 s.
take_template_lock() {  # lock
  local waited=0 strays
  while ! flock -w 5 9; do
    waited=$((waited + 5))
    lock_holders "$1"
    strays=$(printf '%s' "$holders" | awk '$2 != "flock" && !/wine-env\.sh/')
    if [ -n "$strays" ] || [ "$waited" -ge 600 ]; then
      echo "wine-env.sh: $1 is held by:" >&2
      printf '%s\n' "${strays:-$holders}" | sed 's/^/  pid /' >&2
      if [ -n "$strays" ]; then
        echo "wine-env.sh: that is no boot of the template; end it (kill PID) and run again" >&2
      else
        echo "wine-env.sh: gave up after ${waited} s waiting for that boot of the template" >&2
      fi
      exit 1
    fi
  done
}

# shellcheck disable=SC2094  # the lock file is only locked, never read
boot_template() {
  (
    take_template_lock "$lock"
    [ -f "$clean/.booted" ] && [ -f "$clean.copies" ] && [ "$(cat "$clean.stamp" 2>/dev/null)" = "$(stamp)" ] && exit 0
    rm -rf "$clean" "$clean.stamp" "$clean.copies"
    mkdir -p "$clean"
    wine_settings "$clean"
    # Nothing the boot starts keeps the lock: a Wine process that outlives
    # the server would hold it for every later run.
    wineboot -i </dev/null >/dev/null 2>&1 9>&-
    # Ending the server writes the registry out; waiting for it to quit by
    # itself costs seconds.
    wineserver -k 2>/dev/null 9>&- || true
    wineserver -w 9>&-
    touch "$clean/.booted"
    # A new prefix links the template's programs and libraries, which nothing
    # writes, and copies the rest (registry, ini files): 40 ms, not 600 MB.
    (cd "$clean" && find . -type f ! -iregex '.*\.\(dll\|exe\|drv\|sys\|ocx\|acm\|tlb\|nls\|ttf\|fon\|cpl\|ax\|ds\|com\|vxd\|mod\|dll16\|exe16\|msstyles\)' -printf '%P\n') > "$clean.copies"
    stamp > "$clean.stamp"
  ) 9> "$lock"
}

# prefix-dir: a prefix made from the template, as it was right after booting.
new_prefix() {
  local prefix=$1 file
  rm -rf "$prefix"
  mkdir -p "$(dirname "$prefix")"
  cp -al "$clean" "$prefix"
  while IFS= read -r file; do
    cp --remove-destination -p "$clean/$file" "$prefix/$file"
  done < "$clean.copies"
}

case "$cmd" in
template)
  boot_template
  ;;
start|fresh)
  boot_template
  wine_settings "$dir/prefix"
  if [ "$cmd" = fresh ] || [ ! -f "$dir/prefix/.booted" ]; then
    # A server left by an interrupted run writes its registry back when it
    # quits: end it before the prefix is put back.
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    new_prefix "$dir/prefix"
  fi
  start_display "$dir"
  start_server
  echo "wine prefix $WINEPREFIX on display $DISPLAY"
  ;;
own)
  own=$(mkdir -p "${3:?own needs OWN_DIR}" && cd "$3" && pwd)
  boot_template
  stop_env "$own"
  new_prefix "$own/prefix"
  wine_settings "$own/prefix"
  start_display "$own"
  start_server
  ;;
stop)
  stop_env "$dir"
  ;;
*)
  echo "usage: wine-env.sh template|start|fresh|stop DIR | own DIR OWN_DIR" >&2; exit 2
  ;;
esac
