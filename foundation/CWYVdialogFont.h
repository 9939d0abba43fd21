#pragma once
// A mix-in that gives every control of a dialog one common font
// ("Microsoft Sans Serif", 11 pixels, normal weight).
#include <windows.h>

class CWYVdialogFont {
public:
    CWYVdialogFont();
    virtual ~CWYVdialogFont();
    CWYVdialogFont(const CWYVdialogFont&) = delete;
    CWYVdialogFont& operator=(const CWYVdialogFont&) = delete;

    // Every child of `window`, at all levels, gets the font (no redraw), then
    // the message WM_USER + 101 with both parameters 0.
    void ApplyToChildren(HWND window) const;
    HFONT GetDialogFont() const { return m_font; }

private:
    HFONT m_font;
};
