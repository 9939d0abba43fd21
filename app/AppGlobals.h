#pragma once
// Process-wide values of the running program. Set once on the interface
// thread during start-up; the worker threads only read them.
#include <windows.h>

#include <string>

// The main dialog's window; null until the dialog sets it, never cleared.
extern HWND g_JuxWindow;
// g_JuxWindow as another thread reads it: fetched anew at every call.
HWND ReadJuxWindow();
// The program folder, ending with a backslash.
extern std::string g_InstallationFolder;
