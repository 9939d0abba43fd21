#pragma once
#include <windows.h>

#include <string>

// The top-level window whose title matches `title` (mode 0: the first match,
// exact or in part; 1: the first exact match; 2: the only match). None when
// nothing matches or the title is longer than 511 characters.
HWND FindTopLevelWindow(const std::string& title, int mode, bool caseSensitive);

// Walks down by 1-based child positions ("2;1": the first child of the
// second child). None for an empty path, a position below 1 or too few children.
HWND FindControlByPath(HWND parent, const std::string& path);
