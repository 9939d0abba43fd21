#pragma once
// A second base of tab pages: gives the page the themed tab background where
// the theme library offers it.
#include <windows.h>

class CWYVtab {
public:
    virtual ~CWYVtab() = default;

    // Always true; without the theme library nothing changes.
    static bool EnableTabTexture(HWND window);
};
