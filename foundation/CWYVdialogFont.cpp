/*
 * Creates one GDI font, owns it until destruction and hands it to the child windows of a dialog.
 */
#include "foundation/CWYVdialogFont.h"

#include "framework/OwnControl.h"

CWYVdialogFont::CWYVdialogFont() {
    LOGFONTA font = {};
    font.lfHeight = -11;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(font.lfFaceName, "Microsoft Sans Serif", LF_FACESIZE);
    m_font = CreateFontIndirectA(&font);
}

CWYVdialogFont::~CWYVdialogFont() {
    if (m_font) DeleteObject(m_font);
}

void CWYVdialogFont::ApplyToChildren(HWND window) const {
    struct Visit {
        static BOOL CALLBACK Child(HWND child, LPARAM font) {
            SendMessageA(child, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
            // Sent after WM_SETFONT, so the child lays itself out with the new font already in
            // place.
            if (fw::IsOwnWindow(child)) SendMessageA(child, FontAppliedMessage, 0, 0);
            return TRUE;
        }
    };
    EnumChildWindows(window, Visit::Child, reinterpret_cast<LPARAM>(m_font));
}
