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
stamp() { echo "$(wine --version) $LC_ALL"; }

boot_template() {
  (
    flock -w 600 9
    [ -f "$clean/.booted" ] && [ -f "$clean.copies" ] && [ "$(cat "$clean.stamp" 2>/dev/null)" = "$(stamp)" ] && exit 0
    rm -rf "$clean" "$clean.stamp" "$clean.copies"
    mkdir -p "$clean"
    wine_settings "$clean"
    wineboot -i </dev/null >/dev/null 2>&1
    # Ending the server writes the registry out; waiting for it to quit by
    # itself costs seconds.
    wineserver -k 2>/dev/null || true
    wineserver -w
    touch "$clean/.booted"
    # A new prefix links the template's programs and libraries, which nothing
    # writes, and copies the rest (registry, ini files): 40 ms, not 600 MB.
    (cd "$clean" && find . -type f ! -iregex '.*\.\(dll\|exe\|drv\|sys\|ocx\|acm\|tlb\|nls\|ttf\|fon\|cpl\|ax\|ds\|com\|vxd\|mod\|dll16\|exe16\|msstyles\)' -printf '%P\n') > "$clean.copies"
    stamp > "$clean.stamp"
  ) 9> "$dir/template.lock"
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
