/*
 * Stores a folder path as text under the current user's registry hive and reports whether the
 * write succeeded.
 */
#include "app/InstallationFolderValue.h"

#include <windows.h>

bool WriteInstallationFolder(const std::string& folder) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Corvana\\Jux", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    // The terminating zero is counted in the length.
    const LONG result = RegSetValueExA(key, "InstallationFolder", 0, REG_SZ,
                                       reinterpret_cast<const BYTE*>(folder.c_str()),
                                       static_cast<DWORD>(folder.size() + 1));
    // Closed before the result is judged, so a failed write also releases the key.
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}
