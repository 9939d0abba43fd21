#pragma once
// Where the shipping screen opens: beside UPS WorldShip's window when that
// fits on the screen, else where the operator left it (kept on the screen),
// else centred. A decision only; the dialog moves itself.
#include <windows.h>

// The stored left position of a window that was never placed.
const int kNeverPlaced = 10000;

struct MainWindowPlacementInput {
    bool worldShipFound = false;
    RECT worldShip = {};
    SIZE screen = {};
    SIZE dialog = {};
    POINT stored = {};  // LeftPosition and TopPosition of the settings
};

struct MainWindowPlacement {
    enum Kind { BesideWorldShip, Centred, Stored } kind = Stored;
    POINT position = {};  // the dialog's new top-left corner
    bool store = false;   // write `toStore` into the settings
    bool save = false;    // and save them to the file at once
    POINT toStore = {};
};

MainWindowPlacement DecideMainWindowPlacement(const MainWindowPlacementInput& input);
