#pragma once
// The label program's and the meter's registry branches in the test prefix.
namespace testsupport {

extern const char kZarvelUser[];         // below HKEY_CURRENT_USER
extern const char kZarvelMachine[];      // below HKEY_LOCAL_MACHINE
extern const char kZarvelPreferences[];  // below HKEY_CURRENT_USER
extern const char kQrb[];                // the meter, below HKEY_CURRENT_USER

// Removes the three branches and the meter's key container.
void RemoveTolvaneKeys();

}  // namespace testsupport
