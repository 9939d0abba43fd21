#pragma once
// The tool tips of the shipping screen, by control or tool-bar command id.
#include <string>

struct MainDialogTipState {
    bool processShipmentEnabled = false;
    bool largePackage = false;
    bool anyDimensionZero = false;
};

// Empty for an id without a tip. Lines break only at "\n".
std::string MainDialogToolTip(int id, const MainDialogTipState& state);
