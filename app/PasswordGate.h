#pragma once
// The password gate in front of the protected functions: section Password of
// the settings file holds one key per function, named by the function's
// title. An absent or empty key leaves the function open. A password set up
// by hand in clear is replaced by its salted hash the first time it is typed
// correctly.
#include <windows.h>

#include <functional>
#include <string>

// Asks the operator for a password, owned by `owner`; false on Cancel.
using PasswordPrompt = std::function<bool(HWND owner, std::string& typed)>;

enum class GateAnswer { Open, Passed, Refused, Cancelled };

// Runs the gate for `title`. A wrong password is told ("Invalid password.",
// the title as caption); Cancel is not. A failed write of the upgraded
// value is told, and the function still opens.
GateAnswer RunPasswordGate(HWND owner, const std::string& iniPath, const std::string& title,
                           const PasswordPrompt& prompt);
