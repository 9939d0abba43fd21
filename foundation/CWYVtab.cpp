#include "foundation/CWYVtab.h"

#include <string>

bool CWYVtab::EnableTabTexture(HWND window) {
    // The system's own copy, by full path: never one planted beside the program.
    char system[MAX_PATH] = {};
    UINT length = GetSystemDirectoryA(system, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return true;
    std::string path = std::string(system) + "\\uxtheme.dll";
    HMODULE theme = LoadLibraryA(path.c_str());
    if (!theme) return true;
    using EnableTexture = HRESULT(WINAPI*)(HWND, DWORD);
    auto enable = reinterpret_cast<EnableTexture>(GetProcAddress(theme, "EnableThemeDialogTexture"));
    if (enable) enable(window, 6 /* ETDT_ENABLETAB */);
    FreeLibrary(theme);
    return true;
}
