/*
 * Measures texts on a control's device context; with no texts the answer is 0.
 */
#include "framework/TextWidth.h"

namespace fw {

int WidestText(HWND control, int count, const std::function<std::string(int)>& text) {
    HDC dc = GetDC(control);
    // The context does not come with the control's font, and widths measured in another font would
    // not fit.
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        const std::string t = text(i);
        SIZE size = {};
        GetTextExtentPoint32A(dc, t.c_str(), static_cast<int>(t.size()), &size);
        if (size.cx > widest) widest = size.cx;
    }
    SelectObject(dc, oldFont);
    ReleaseDC(control, dc);
    return widest;
}

}  // namespace fw
