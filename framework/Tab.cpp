/*
 * Reads tab texts back from the control and sizes fixed-width tabs by them.
 */
#include "framework/Tab.h"

#include "framework/TextWidth.h"

namespace fw {

std::string Tab::GetItemText(int index) const {
    char buffer[256] = {};
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    if (!Send(TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item))) return std::string();
    // The control may point pszText at its own text instead of filling the buffer, so the pointer
    // is read.
    return item.pszText ? std::string(item.pszText) : std::string();
}

void Tab::FitFixedWidthToTexts() const {
    const int widest = WidestText(m_hwnd, GetItemCount(), [this](int i) { return GetItemText(i); });
    RECT item = {};
    Send(TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    // The control's own padding on both sides, and room for the focus frame.
    const int padding = 2 * 6 + 4;
    // The first tab's height is kept; a widest text of 50 pixels gives tabs 66 wide.
    Send(TCM_SETITEMSIZE, 0, MAKELPARAM(widest + padding, item.bottom - item.top));
}

}  // namespace fw
