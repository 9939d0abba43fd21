#pragma once
// A services row's name, item value and the state bits asked for, in one
// message to the list.
#include "framework/ListView.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

struct NamedServiceRow {
    std::string name;
    LVITEMA item;  // its text pointer is cleared: the name holds the text
};

NamedServiceRow ReadNamedServiceRow(const fw::ListView& services, int row, UINT stateMask);
