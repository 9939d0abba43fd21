#pragma once
// Reading and driving the program's screen from another process, as the end
// to end tests and the load run's workstations do.
#include <windows.h>

#include <string>

namespace testsupport {

// A control's text: WM_GETTEXT, as GetWindowText does not ask another process.
std::string OtherItemText(HWND window, int id);

// The list view's rows as "first column=second column;", read through a
// buffer in the owning process's memory.
std::string OtherListRows(HWND list);

// True when some row of OtherListRows' text shows a price in its second column.
bool AnyRowPriced(const std::string& rows);

// Clicks a button of the window the way the button itself tells its parent.
void PressButton(HWND window, int id);

// The order number typed into the shipping screen and Lookup pressed, once
// the screen is idle; false when it never was.
bool PressLookup(HWND screen, const std::string& order);
// PressLookup, then waits until the screen is idle again with a priced class.
bool LookUpOrder(HWND screen, const std::string& order);
// The screen's postage total without its "$".
std::string ScreenTotal(HWND screen);

}  // namespace testsupport
