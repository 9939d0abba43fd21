// Where the shipping screen opens, and where it was left.
#include "app/CJUXXVNDlg.h"
#include "app/MainWindowPlacement.h"

#include "connectors/CUps.h"

namespace {

// UPS WorldShip's main window, found as the UPS connector finds it (every
// title of its versions, the class alone when no title matches).
bool FindWorldShipRect(RECT& rect) {
    CUps ups;
    int left = 0, top = 0, right = 0, bottom = 0;
    if (!ups.GetProgramWindowRect(left, top, right, bottom)) return false;
    rect = {left, top, right, bottom};
    return true;
}

}  // namespace

void CJUXXVNDlg::PlaceMainWindow() {
    MainWindowPlacementInput input;
    input.worldShipFound = FindWorldShipRect(input.worldShip);
    input.screen = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT own = GetWindowRect();
    input.dialog = {own.right - own.left, own.bottom - own.top};
    input.stored = {m_settings.GetLeftPosition(), m_settings.GetTopPosition()};
    MainWindowPlacement placement = DecideMainWindowPlacement(input);
    if (placement.store) {
        m_settings.SetLeftPosition(placement.toStore.x);
        m_settings.SetTopPosition(placement.toStore.y);
        if (placement.save) m_settings.SaveWindowPosition();
    }
    SetWindowPos(m_hwnd, nullptr, placement.position.x, placement.position.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CJUXXVNDlg::OnMove() {
    if (!IsVisible() || IsIconic(m_hwnd)) return;
    RECT rect = GetWindowRect();
    m_settings.SetLeftPosition(rect.left);
    m_settings.SetTopPosition(rect.top);
    m_settings.SaveWindowPosition();
}
