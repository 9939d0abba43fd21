#include "app/AppGlobals.h"

HWND g_JuxWindow = nullptr;
std::string g_InstallationFolder;
