# shellcheck shell=bash
# Sourced by every script that starts a Wine process: wine_settings PREFIX
# exports the variables all of them share, so wineboot, wineserver, the test
# programs and `make run` see one prefix the same way.
# shellcheck source=tools/script-common.sh
. "$(dirname "${BASH_SOURCE[0]}")/script-common.sh"

wine_settings() {
  export WINEPREFIX="$1" WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all}
  # No Mono or Gecko installer at boot.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  fixed_locale
}
