/*
 * Stores the scale's weight in an ini file through the Windows profile functions, and removes it
 * again.
 */
#include "connectors/WeightFile.h"

#include "framework/Format.h"

#include <windows.h>

bool WriteWeightFile(const std::string& path, double pounds) {
    return WritePrivateProfileStringA("Scale", "Weight", fw::Format("%.4f", pounds).c_str(), path.c_str()) != FALSE;
}

bool ClearWeightFile(const std::string& path) {
    // A null value deletes the key. If that fails because there is no file, there is no weight
    // either, so this counts as success.
    return WritePrivateProfileStringA("Scale", "Weight", nullptr, path.c_str()) != FALSE ||
           GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES;
}
