#pragma once
// The password prompt of the password gate: the typed text is hidden and
// read back after OK.
#include "framework/Dialog.h"

#include <string>

class CPasswordDlg : public fw::Dialog {
public:
    explicit CPasswordDlg(HWND parent = nullptr);
    ~CPasswordDlg() override;

    // The typed text after IDOK.
    std::string GetPassword() const { return m_password; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::string m_password;
    HFONT m_editFont = nullptr;
};
