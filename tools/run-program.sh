#!/bin/bash
# run-program.sh BUILD_DIR [ARGS...]: `make run`. Starts QuenloftShipper.exe,
# copied alone into a program folder of the build's own Wine prefix
# (BUILD_DIR/run-env), with the stand-in label program and rate engine
# installed there, the sample order database as its lookup and post-back
# source, and the stand-in web service started for this run (address
# validation, the Express commitment, usage reports, the savings e-mail).
# The service's CA is trusted in the run prefix for this run only.
# With a display the program is the operator's until it is closed. Without
# one it runs on a Wine virtual desktop of a virtual screen and is driven as
# an operator would: the terms notice accepted when it shows, order 1001
# looked up, screenshots before and after Process Shipment, the post-back row
# printed with the screen's total beside its postage, the program closed.
set -euo pipefail
build=$(cd "$1" && pwd)
shift
env_dir="$build/run-env"
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tools/wine-settings.sh
. "$here/wine-settings.sh"
wine_settings "$env_dir/prefix"
title="${1:-Corvana Quenloft Shipper}"
program="$env_dir/program"
web="$env_dir/webservice"
trusted="$env_dir/trusted-ca.crt"  # the CA this run trusts, until it is taken out
database="$env_dir/sample-orders.db"
tool="$build/bin/window-tool.exe"
setup="$build/bin/run-setup.exe"
# The stand-in's one USPS Web Tools account (standins/webservice/answers.py).
usps_user=QSTEST000001
usps_password='Pw&"<1 %+'
mkdir -p "$WINEPREFIX" "$program"
cp "$build/bin/QuenloftShipper.exe" "$program/"
# The sample order database's data source (written by tools/prepare-run-prefix.sh).
export ODBCSYSINI="$env_dir/odbc" ODBCINI="$env_dir/odbc/user-odbc.ini"
# WinInet takes a proxy from these; the stand-in is reached directly.
export http_proxy='' https_proxy='' HTTP_PROXY='' HTTPS_PROXY=''

headless=
[ -n "${DISPLAY:-}" ] || headless=1

untrust() {
  [ -f "$trusted" ] || return 0
  if wine "$setup" untrust "$trusted"; then
    rm -f "$trusted"
  else
    echo "the stand-in's CA is still trusted in $WINEPREFIX; the next make run takes it out" >&2
  fi
}

finish() {
  untrust
  "$here/run-webservice.sh" stop "$web" || true
  if [ -n "$headless" ]; then "$here/wine-env.sh" stop "$env_dir" || true; fi
}

# ---- the prefix, the stand-in web service and its CA for this run
if [ -n "$headless" ]; then
  "$here/wine-env.sh" start "$env_dir" >/dev/null
  DISPLAY=":$(head -n1 "$env_dir/display")"
  export DISPLAY
elif [ ! -f "$WINEPREFIX/.booted" ]; then
  wineboot -i >/dev/null 2>&1
  touch "$WINEPREFIX/.booted"
fi
trap finish EXIT
trap 'exit 130' INT TERM
"$here/prepare-run-prefix.sh" "$build"
untrust  # left by a run that was killed
"$here/run-webservice.sh" start "$web"
port=$(sed -n 's/^https=//p' "$web/ports")
cp "$web/ca.crt" "$trusted"
wine "$setup" trust "$trusted" >/dev/null
wine "$setup" services 127.0.0.1 "$port" "$usps_user" "$usps_password"
echo "stand-in web service on https://127.0.0.1:$port (requests in $web/requests)"

cd "$program"
if [ -z "$headless" ]; then
  wine QuenloftShipper.exe "$@"
  exit 0
fi

# ---- no display: the operator's steps, driven through the program's windows
order=1001
notice="Action Required: Updated Terms and Conditions"
# Controls of the shipping screen and the terms notice, by id.
order_number=1001 lookup=1005 process_shipment=1007 mail_classes=1012 services=1017
ship_to=1000 address_status=1029 address_message=1028 residential=1034 postage_total=1070
dont_show_again=1150 yes=1

screenshot() {
  import -window root -crop 1024x768+0+0 +repage "$1"
  echo "screenshot saved to $1"
}
failed() {
  echo "$1" >&2
  echo "open windows:" >&2
  wine "$tool" windows >&2 || true
  screenshot "$build/screenshot-failed.png" >&2 || true
  exit 1
}
shipments() { sqlite3 "$database" "SELECT count(*) FROM shipments WHERE order_no = '$order'"; }

wine explorer /desktop=Shipper,1024x768 QuenloftShipper.exe "$@" </dev/null >/dev/null 2>&1 &
first=$(wine "$tool" which 60000 "$notice" "$title") ||
  failed "the window \"$title\" did not appear; see $program/juxdebug.log when Setup/DebugLog is on"
if [ "$first" = "$notice" ]; then
  wine "$tool" click "$notice" "$dont_show_again"
  wine "$tool" click "$notice" "$yes"
  echo "terms notice accepted, not to be shown again"
fi
wine "$tool" wait "$title" 60000 || failed "the window \"$title\" did not appear"

wine "$tool" type "$title" "$order_number" "$order"
wine "$tool" click "$title" "$lookup"
wine "$tool" until "$title" "$process_shipment" enabled 60000 || failed "order $order was not rated"
echo "order $order, ship to:"
wine "$tool" text "$title" "$ship_to" | sed 's/^/  /'
echo "address status $(wine "$tool" text "$title" "$address_status"): $(wine "$tool" text "$title" "$address_message")" \
  "$(wine "$tool" text "$title" "$residential")" | sed 's/ *$//'
echo "mail classes:"
wine "$tool" rows "$title" "$mail_classes" | sed 's/^/  /'
echo "services ticked:"
wine "$tool" rows "$title" "$services" | sed -n 's/^\(> \)\{0,1\}\[x\] /  /p'
screen_total=$(wine "$tool" text "$title" "$postage_total")
echo "postage total $screen_total"
wine "$tool" wait "$title" >/dev/null
screenshot "$build/screenshot.png"

before=$(shipments)
wine "$tool" click "$title" "$process_shipment"
# The print ends with the screen reset for the next shipment.
wine "$tool" until "$title" "$process_shipment" disabled 120000 || failed "the print of order $order did not end"
[ "$(shipments)" -gt "$before" ] || failed "no post-back row for order $order in $database"
wine "$tool" wait "$title" >/dev/null
screenshot "$build/screenshot-printed.png"
echo "post-back row in $database:"
sqlite3 -header -column "$database" \
  "SELECT * FROM shipments WHERE rowid = (SELECT max(rowid) FROM shipments WHERE order_no = '$order')" | sed 's/^/  /'
# The label program charges what its rate engine says, as the screen priced it.
row_postage=$(sqlite3 "$database" \
  "SELECT printf('%.2f', postage) FROM shipments WHERE rowid = (SELECT max(rowid) FROM shipments WHERE order_no = '$order')")
if [ "${screen_total#\$}" = "$row_postage" ]; then
  echo "the screen's total $screen_total, the post-back row's postage $row_postage: they agree"
else
  echo "the screen's total $screen_total, the post-back row's postage $row_postage: they DIFFER" >&2
fi
# The usage report goes out from its own thread after the print.
for _ in $(seq 100); do
  grep -lq "<Command>ServiceCounter</Command>" "$web"/requests/*.http 2>/dev/null && break
  sleep 0.1
done
if grep -lq "<Command>ServiceCounter</Command>" "$web"/requests/*.http 2>/dev/null; then
  echo "usage report received by the stand-in web service"
else
  echo "no usage report reached the stand-in web service" >&2
fi
wine "$tool" close "$title" 20000 || failed "the program did not close from its close box"
