#include "foundation/CWYVdialogFont.h"

namespace {

BOOL CALLBACK ApplyFont(HWND child, LPARAM font) {
    SendMessageA(child, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
    SendMessageA(child, WM_USER + 101, 0, 0);
    return TRUE;
}

}  // namespace

CWYVdialogFont::CWYVdialogFont()
    : m_font(CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Microsoft Sans Serif")) {}

CWYVdialogFont::~CWYVdialogFont() {
    if (m_font) DeleteObject(m_font);
}

void CWYVdialogFont::ApplyToChildren(HWND window) const {
    // EnumChildWindows walks every level below the window.
    EnumChildWindows(window, ApplyFont, reinterpret_cast<LPARAM>(m_font));
}
