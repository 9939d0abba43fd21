/*
 * Sees mouse messages ahead of the list and sets handled to keep one from it; presses on ordinary
 * rows and all other messages pass through.
 */
#include "app/ServicesListCtrl.h"

#include <commctrl.h>
#include <windowsx.h>

LRESULT CServicesListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    if (message == WM_LBUTTONDBLCLK) {
        handled = true;
        return 0;
    }
    if (message != WM_LBUTTONDOWN) return 0;
    LVHITTESTINFO hit = {};
    hit.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const int row = static_cast<int>(Send(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    // The hit test gives -1 when no row is under the pointer.
    if (row < 0) return 0;
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    Send(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    handled = item.lParam == -1;
    return 0;
}
