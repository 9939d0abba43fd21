/*
 * Reads the scale's model and port from the settings file; longer values are cut to fit the
 * buffers.
 */
#include "connectors/ScaleSetup.h"

#include <windows.h>

ScaleSetup ReadScaleSetup(const std::string& iniPath) {
    char model[255] = {};
    char port[31] = {};
    GetPrivateProfileStringA("ScaleSetup", "Name", "", model, sizeof(model), iniPath.c_str());
    GetPrivateProfileStringA("ScaleSetup", "Port", "COM1", port, sizeof(port), iniPath.c_str());
    return ScaleSetup{model, port};
}
