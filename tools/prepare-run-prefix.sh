#!/bin/bash
# prepare-run-prefix.sh BUILD_DIR: readies the run prefix (WINEPREFIX) once:
# Wine's own fonts in the prefix (so caption buttons draw as glyphs, not
# letters), window-tool.exe on the program's virtual desktop "Shipper", and
# the stand-in label program and meter (sample account) installed.
set -e
build=$(cd "$1" && pwd)

# ---- Sample order database: an SQLite file of invented orders, its ODBC data
# source "Sample Orders" (ini files beside the prefix, which tools/run-program.sh
# names in ODBCSYSINI and ODBCINI) and the order lookup switched on in the
# prefix's settings. Once per run prefix.
run_env=$(dirname "$WINEPREFIX")
if [ ! -f "$WINEPREFIX/.sample-orders" ] && [ -f "$build/bin/sample-orders-setup.exe" ]; then
  rm -f "$run_env/sample-orders.db"
  sqlite3 "$run_env/sample-orders.db" < "$(dirname "$0")/sample-orders/sample-orders.sql"
  "$(dirname "$0")/odbc-env.sh" drivers "$run_env/odbc" SQLite3
  "$(dirname "$0")/odbc-env.sh" dsn "$run_env/odbc" "Sample Orders" SQLite3 Database="$run_env/sample-orders.db"
  (cd "$build/bin" && wine sample-orders-setup.exe </dev/null >/dev/null 2>&1) && touch "$WINEPREFIX/.sample-orders"
fi
# ---- end of the sample order database

[ -f "$WINEPREFIX/.zarvel-installed" ] && exit 0
fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
cp -n /usr/share/wine/fonts/*.ttf "$fonts/" 2>/dev/null || true
# Whichever process makes the desktop first, it is a virtual one of this size.
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Shipper /d 1024x768 /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\AppDefaults\window-tool.exe\Explorer' /v Desktop /d Shipper /f >/dev/null 2>&1
cd "$build/bin"
if [ -f zarvel-install.exe ]; then
  wine zarvel-install.exe zarvel-default.ini </dev/null >/dev/null 2>&1 && touch "$WINEPREFIX/.zarvel-installed"
fi
exit 0
