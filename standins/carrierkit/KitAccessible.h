#pragma once
// The stand-ins' own Active Accessibility objects, which a window hands out
// for WM_GETOBJECT (the platform's standard objects may lack children and
// check states). A window object has the standard seven children, the fourth
// of them its client object; a client object's children are the window's
// child windows, each named by its text, and a checked button's client
// object is checked.
#include <windows.h>

namespace carrierkit {

// The answer to WM_GETOBJECT for the window object; 0 for other objects.
LRESULT AnswerGetObject(HWND window, WPARAM flags, LPARAM objectId);

}  // namespace carrierkit
