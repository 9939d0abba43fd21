#pragma once
// The registry value that tells other programs where this program lives:
// HKEY_CURRENT_USER "SOFTWARE\Corvana\Jux", value InstallationFolder (REG_SZ).
#include <string>

// Creates the key when missing; a failure is ignored (false).
bool WriteInstallationFolder(const std::string& folder);
