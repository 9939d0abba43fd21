#!/bin/bash
# prepare-run-prefix.sh BUILD_DIR: readies the run prefix (WINEPREFIX) for
# `make run`; what is done once is not done again:
# - Wine's own fonts in the prefix (so caption buttons draw as glyphs, not
#   letters), window-tool.exe on the program's virtual desktop "Shipper", and
#   the stand-in label program and meter (sample account) installed;
# - the sample order database: an SQLite file of invented orders beside the
#   prefix, its ODBC data source "Sample Orders" (ini files beside the prefix,
#   which tools/run-program.sh names in ODBCSYSINI and ODBCINI), the order
#   lookup and the post-back switched on in the prefix's settings. Made anew
#   (post-back rows included) when its schema or settings change.
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
run_env=$(dirname "$WINEPREFIX")

# Installed again when the label program, its engines or its data change.
installed=$(cat "$build/bin/Zarvel.exe" "$build/bin/ratekit.dll" "$build/bin/RateBridge.dll" \
  "$build/bin/zarvel-default.ini" "$build/bin/sampledata/zarveldata/"* | md5sum | cut -c1-32)
if [ "$(cat "$WINEPREFIX/.zarvel-installed" 2>/dev/null)" != "$installed" ]; then
  fonts="$WINEPREFIX/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  cp -n /usr/share/wine/fonts/*.ttf "$fonts/" 2>/dev/null || true
  # Whichever process makes the desktop first, it is a virtual one of this size.
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Shipper /d 1024x768 /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\AppDefaults\window-tool.exe\Explorer' /v Desktop /d Shipper /f >/dev/null 2>&1
  (cd "$build/bin" && wine zarvel-install.exe zarvel-default.ini </dev/null >/dev/null 2>&1)
  echo "$installed" > "$WINEPREFIX/.zarvel-installed"
fi

orders="$here/sample-orders"
stamp=$(cat "$orders/sample-orders.sql" "$orders/SampleOrdersSetup.cpp" | md5sum | cut -c1-32)
if [ "$(cat "$WINEPREFIX/.sample-orders" 2>/dev/null)" != "$stamp" ]; then
  rm -f "$run_env/sample-orders.db"
  sqlite3 "$run_env/sample-orders.db" < "$orders/sample-orders.sql"
  "$here/odbc-env.sh" drivers "$run_env/odbc" SQLite3
  "$here/odbc-env.sh" dsn "$run_env/odbc" "Sample Orders" SQLite3 Database="$run_env/sample-orders.db"
  (cd "$build/bin" && wine sample-orders-setup.exe </dev/null >/dev/null 2>&1)
  echo "$stamp" > "$WINEPREFIX/.sample-orders"
fi
