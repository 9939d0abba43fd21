#pragma once
// The scale as section ScaleSetup of the settings file names it.
#include <string>

struct ScaleSetup {
    std::string model;  // key Name, at most 254 characters, empty when absent
    std::string port;   // key Port, at most 30 characters, "COM1" when absent
};

ScaleSetup ReadScaleSetup(const std::string& iniPath);
