/*
 * Reads the label program's settings from the registry on each call and keeps nothing in between.
 * The public functions go through Text, which turns a missing key, a missing value, a non-string
 * type or an overlong text into an empty string, so callers treat empty as absent.
 */
#include "standins/zarvel/InstallationValues.h"

#include <windows.h>

#include <cstdlib>

namespace {

const char kUser[] = "Software\\Tolvane\\Zarvel";
const char kMachine[] = "SOFTWARE\\Tolvane\\Zarvel";
const char kPreferences[] = "Software\\Tolvane\\Zarvel\\Preferences";
const char kMeter[] = "Software\\Tolvane\\QRB";

std::string Text(HKEY root, const char* key, const char* value) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return std::string();
    char buffer[1024] = {};
    // One byte is held back so the zeroed buffer still ends the string if the stored data has no
    // terminator. Data over 1023 bytes fails the query.
    DWORD size = sizeof buffer - 1, type = 0;
    const LONG result = RegQueryValueExA(opened, value, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(opened);
    return result == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ) ? std::string(buffer) : std::string();
}

}  // namespace

std::string DataFolder() {
    std::string folder;
    if (Text(HKEY_LOCAL_MACHINE, kMachine, "VistaCompliant") == "YES")
        folder = Text(HKEY_LOCAL_MACHINE, kMachine, "ShareMode") == "Private"
                     ? Text(HKEY_CURRENT_USER, kPreferences, "AppDataDirectory")
                     : Text(HKEY_LOCAL_MACHINE, kMachine, "AppDataDirectory");
    else
        folder = Text(HKEY_CURRENT_USER, kUser, "ZarvelDirectory");
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    return folder;
}

std::string MeterText(const char* value) { return Text(HKEY_CURRENT_USER, kMeter, value); }

int MeterNumber(const char* value, int fallback) {
    const std::string text = MeterText(value);
    // "12 lb" gives 12; text with no leading number gives 0, not the fallback.
    return text.empty() ? fallback : std::atoi(text.c_str());
}

int AccountLevel() {
    // A missing Type becomes 0 through atoi and lands in the default case.
    switch (std::atoi(Text(HKEY_CURRENT_USER, kUser, "Type").c_str())) {
    case 4: return 10;
    case 8: return 20;
    case 12: return 30;
    case 24: return 40;
    default: return 0;
    }
}
