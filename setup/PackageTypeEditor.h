#pragma once
// How "Setup Package Types" edits one type: the add/edit package-type dialog
// of the shipping screen, reached through this call so the setup stays free
// of the application's own dialogs. The opener supplies it.
#include <windows.h>

#include <functional>
#include <string>

struct PackageTypeTexts {
    std::string name, length, width, height;  // all empty for a new type
};

// Runs the dialog owned by `owner` with the texts preset; true after OK, with
// the texts as confirmed (name trimmed, dimensions checked as numbers).
using PackageTypeEditor = std::function<bool(HWND owner, PackageTypeTexts& texts)>;
