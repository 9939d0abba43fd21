#include "connectors/WeightFile.h"

#include "framework/Format.h"

#include <windows.h>

bool WriteWeightFile(const std::string& path, double pounds) {
    return WritePrivateProfileStringA("Scale", "Weight", fw::Format("%.4f", pounds).c_str(), path.c_str()) != FALSE;
}
