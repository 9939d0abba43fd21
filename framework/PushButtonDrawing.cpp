/*
 * Paints the button in one pass, the frame first and the text over it, then puts the device
 * context's font and background mode back.
 */
#include "framework/PushButtonDrawing.h"

namespace fw {

void DrawPushButton(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    RECT frame = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    DrawFrameControl(dc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));

    // A caption longer than 127 characters is cut, as the last byte holds the terminator.
    char text[128] = {};
    GetWindowTextA(item.hwndItem, text, sizeof text);
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(item.hwndItem, WM_GETFONT, 0, 0)));
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    RECT label = item.rcItem;
    if (pressed) OffsetRect(&label, 1, 1);
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    // The highlight copy is drawn first, one pixel down and right, so that the grey text from the
    // shared DrawTextA below lies on top of it.
    if (disabled) {
        RECT emboss = label;
        OffsetRect(&emboss, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
        DrawTextA(dc, text, -1, &emboss, format);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    } else {
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    }
    DrawTextA(dc, text, -1, &label, format);
    if (item.itemState & ODS_FOCUS) {
        RECT focus = item.rcItem;
        InflateRect(&focus, -4, -4);
        DrawFocusRect(dc, &focus);
    }
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
}

}  // namespace fw
