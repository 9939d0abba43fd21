# Sourced by every script that starts a Wine process: wine_settings PREFIX
# exports the variables all of them share, so wineboot, wineserver, the test
# programs and `make run` see one prefix the same way.
wine_settings() {
  export WINEPREFIX="$1" WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all}
  # No Mono or Gecko installer at boot.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  # Wine takes its ANSI code page from the host locale: one fixed locale
  # (code page 1252), whatever the caller's LANG, LC_ALL or LC_CTYPE.
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
  unset LANGUAGE
}
