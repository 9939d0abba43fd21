#pragma once
// The notice shown when the main window opens while the account's terms
// changed: Yes opens the account's log-in page to accept them.
#include "foundation/CSettings.h"
#include "framework/Dialog.h"

#include <string>

class CWyvDlgTermsAndConditionsWarning : public fw::Dialog {
public:
    explicit CWyvDlgTermsAndConditionsWarning(HWND parent = nullptr);
    ~CWyvDlgTermsAndConditionsWarning() override;

    // The notice's text with the terms page named in it.
    static std::string NoticeText(const std::string& termsPage);

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    void OnOK() override;

private:
    void KeepHiddenWhenTicked();

    CSettings m_settings;
};
