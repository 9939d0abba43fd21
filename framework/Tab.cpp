#include "framework/Tab.h"

namespace fw {

std::string Tab::GetItemText(int index) const {
    char buffer[256] = {};
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    if (!Send(TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item))) return std::string();
    return item.pszText ? std::string(item.pszText) : std::string();
}

void Tab::FitFixedWidthToTexts() const {
    HDC dc = GetDC(m_hwnd);
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(Send(WM_GETFONT)));
    int widest = 0;
    for (int i = 0, n = GetItemCount(); i < n; ++i) {
        const std::string text = GetItemText(i);
        SIZE size = {};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
        if (size.cx > widest) widest = size.cx;
    }
    SelectObject(dc, oldFont);
    ReleaseDC(m_hwnd, dc);
    RECT item = {};
    Send(TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    // The control's own padding on both sides, and room for the focus frame.
    const int padding = 2 * 6 + 4;
    Send(TCM_SETITEMSIZE, 0, MAKELPARAM(widest + padding, item.bottom - item.top));
}

}  // namespace fw
