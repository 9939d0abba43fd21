#pragma once
// One font for every control of a dialog: a second base of the dialogs that
// want it. Dialogs call ApplyToChildren from their initialisation.
#include <windows.h>

class CWYVdialogFont {
public:
    // Sent with both parameters 0 to each of our own child windows after the
    // font changed, so it can lay itself out again. Windows that are not ours
    // are not sent it: common controls give this number meanings of their own.
    static const UINT FontAppliedMessage = WM_USER + 101;

    CWYVdialogFont();
    virtual ~CWYVdialogFont();
    CWYVdialogFont(const CWYVdialogFont&) = delete;
    CWYVdialogFont& operator=(const CWYVdialogFont&) = delete;

    // Every child of `window`, all levels.
    void ApplyToChildren(HWND window) const;
    HFONT GetDialogFont() const { return m_font; }

private:
    HFONT m_font;
};
