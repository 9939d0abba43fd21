/*
 * Prompts for a password and keeps the text typed, so that the caller can fetch it after the
 * dialog has ended.
 */
#include "app/CPasswordDlg.h"

#include "resources/SmallDialogIds.h"

CPasswordDlg::CPasswordDlg(HWND parent) : Dialog(IDD_PASSWORD, parent) {}

CPasswordDlg::~CPasswordDlg() {
    // WM_SETFONT does not hand over ownership, so the dialog deletes the font itself.
    if (m_editFont) DeleteObject(m_editFont);
}

bool CPasswordDlg::OnInitDialog() {
    m_editFont = CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Tahoma");
    SendMessageA(GetItem(IDC_PASSWORD), WM_SETFONT, reinterpret_cast<WPARAM>(m_editFont), TRUE);
    return true;
}

void CPasswordDlg::OnOK() {
    m_password = GetItemText(IDC_PASSWORD);
    EndDialog(IDOK);
}
