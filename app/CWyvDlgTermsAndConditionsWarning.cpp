/*
 * Asks the user to review changed terms and records whether to ask again. Both buttons store the
 * tick before closing; Yes also opens the log-in page in the shell.
 */
#include "app/CWyvDlgTermsAndConditionsWarning.h"

#include "app/MakerLinks.h"
#include "framework/Seams.h"
#include "foundation/ZarvelRegistry.h"
#include "resources/SmallDialogIds.h"

CWyvDlgTermsAndConditionsWarning::CWyvDlgTermsAndConditionsWarning(HWND parent) : Dialog(IDD_TERMS_WARNING, parent) {}

CWyvDlgTermsAndConditionsWarning::~CWyvDlgTermsAndConditionsWarning() = default;

std::string CWyvDlgTermsAndConditionsWarning::NoticeText(const std::string& termsPage) {
    return "In order to continue, you must agree to our updated Terms and Conditions.\n\n"
           "To read and accept the new terms, visit " +
           termsPage + " or click Yes below.\n\nWould you like to review the new terms now?";
}

bool CWyvDlgTermsAndConditionsWarning::OnInitDialog() {
    SetItemText(IDC_TERMS_TEXT, NoticeText(MakerLinks(m_settings).TermsPage()));
    return true;
}

void CWyvDlgTermsAndConditionsWarning::KeepHiddenWhenTicked() {
    // Only a ticked box writes the setting. An unticked one leaves the stored value as it was.
    if (IsItemChecked(IDC_TERMS_DONT_SHOW)) m_settings.SetShowTermsAndConditionsWarning(0);
}

void CWyvDlgTermsAndConditionsWarning::OnOK() {
    KeepHiddenWhenTicked();
    fw::ShellOpen(MakerLinks(m_settings).AccountLogInTerms(ReadQrbAccountNumber()));
    EndDialog(IDOK);
}

bool CWyvDlgTermsAndConditionsWarning::OnCommand(int id, int notifyCode, HWND control) {
    // False leaves the command unhandled here; only a click on No is taken, and it closes with
    // IDCANCEL.
    if (id != IDC_TERMS_NO || notifyCode != BN_CLICKED) return false;
    KeepHiddenWhenTicked();
    EndDialog(IDCANCEL);
    return true;
}
