#pragma once
// The services list's window seen from inside: a mouse click on a greyed row
// (item value -1) never reaches the list, so its check box cannot change,
// and a double click is never taken as a second toggle.
#include "framework/OwnControl.h"

class CServicesListCtrl : public fw::OwnControl {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
};
