# shellcheck shell=bash
# Sourced by the scripts that start test fixtures, Wine or servers.

# One fixed locale whatever the caller's LANG or LC_ALL: C.UTF-8 exists on
# every machine, and Wine takes its ANSI code page (1252) from it.
fixed_locale() {
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
  unset LANGUAGE
}

# Daemons a script starts outlive it: they must not hold the caller's pipes
# open (ctest waits for every writer of its pipes to go).
close_inherited_fds() {
  local fd
  for fd in "/proc/$$/fd/"*; do
    fd=${fd##*/}
    case $fd in 0|1|2|255) ;; *) eval "exec $fd>&-" 2>/dev/null || true ;; esac
  done
}
