#pragma once
// The registry the test programs write in the shared prefix: the label
// program's and the meter's branches, with the writers every test uses.
#include <windows.h>

#include <string>
#include <vector>

namespace testsupport {

inline constexpr char kZarvelUser[] = "Software\\Tolvane\\Zarvel";                 // below HKEY_CURRENT_USER
inline constexpr char kZarvelMachine[] = "SOFTWARE\\Tolvane\\Zarvel";              // below HKEY_LOCAL_MACHINE
inline constexpr char kZarvelPreferences[] = "Software\\Tolvane\\zarvel\\Preferences";  // below HKEY_CURRENT_USER
inline constexpr char kQrb[] = "Software\\Tolvane\\QRB";                          // the meter, below HKEY_CURRENT_USER

// Removes the label program's and the meter's branches (HKCU and HKLM
// "Software\Tolvane") and the meter's key container.
void RemoveTolvaneKeys();

// Writers: a value that cannot be written fails the running test.
void SetRegistryText(HKEY hive, const std::string& key, const std::string& name, const std::string& value);
void SetRegistryBinary(HKEY hive, const std::string& key, const std::string& name, const std::vector<BYTE>& bytes);
inline void SetQrb(const std::string& name, const std::string& value) {
    SetRegistryText(HKEY_CURRENT_USER, kQrb, name, value);
}
inline void SetZarvel(const std::string& name, const std::string& value) {
    SetRegistryText(HKEY_CURRENT_USER, kZarvelUser, name, value);
}
inline void SetZarvelMachine(const std::string& name, const std::string& value) {
    SetRegistryText(HKEY_LOCAL_MACHINE, kZarvelMachine, name, value);
}
inline void SetZarvelPreference(const std::string& name, const std::string& value) {
    SetRegistryText(HKEY_CURRENT_USER, kZarvelPreferences, name, value);
}

}  // namespace testsupport
