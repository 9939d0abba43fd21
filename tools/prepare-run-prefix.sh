#!/bin/bash
# prepare-run-prefix.sh BUILD_DIR: readies the run prefix (WINEPREFIX) once:
# Wine's own fonts in the prefix (so caption buttons draw as glyphs, not
# letters), window-tool.exe on the program's virtual desktop "Shipper", and
# the stand-in label program and meter (sample account) installed.
set -e
build=$(cd "$1" && pwd)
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
