/*
 * Defines the window handle and folder text that the program's threads share.
 */
#include "app/AppGlobals.h"

HWND g_JuxWindow = nullptr;
std::string g_InstallationFolder;

HWND ReadJuxWindow() { return *static_cast<volatile HWND*>(&g_JuxWindow); }
