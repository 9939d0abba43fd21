# shellcheck shell=bash
# Sourced by the scripts that start daemons (Xvfb, wineserver, database
# servers, stand-ins): close_inherited_fds closes every descriptor the script
# inherited but 0, 1 and 2, so the daemons it starts afterwards do not hold
# the caller's pipes open (ctest waits for every writer of its pipes to go).
close_inherited_fds() {
  local path fd
  for path in "/proc/$$/fd"/*; do
    fd=${path##*/}
    case $fd in
    0 | 1 | 2 | 255) ;;
    *) exec {fd}>&- 2>/dev/null || true ;;
    esac
  done
}
