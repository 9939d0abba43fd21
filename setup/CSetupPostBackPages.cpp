/*
 * Defines the post-back's mapping pages as tables of control ids and result field names, with the
 * common work left to MappingPage. The package page also opens the translation, date format and
 * weight dialogs. The CPostBack behind them belongs to the caller and must outlive the page.
 */
#include "setup/CSetupPostBackPages.h"

#include "integration/CPostBack.h"
#include "resources/IntegrationSetupDialogIds.h"
#include "setup/CSetupDateFormat.h"
#include "setup/CSetupPostbackTransformation.h"
#include "setup/WeightUnitDialog.h"

namespace {

// In the order Save collects them, which is not the order of the ids.
std::vector<MappingRow> PackageRows() {
    // The order number is an ordinary named field here, ReferenceID, and CSetupPostBack searches
    // the stored map for that very name.
    return {{IDC_POSTBACK_ORDER_NUMBER, "ReferenceID"},
            {1007, "MailClass"},
            {1008, "FinalPostage"},
            {1009, "PIC"},
            {1010, "PostmarkDate"},
            {1011, "TransactionDateTime"},
            {1012, "TransactionID"},
            {1018, "CostCenter"},
            {1013, "Value"},
            {1014, "InsuranceFee"},
            {1015, "Status"},
            {1016, "FullXml"},
            {1020, "Length"},
            {1021, "Width"},
            {1022, "Depth"},
            {1017, "WeightOz"}};
}

std::vector<MappingRow> RecipientRows() {
    // These ids are reused from the package page, where 1007 is MailClass and not ToCompany, so
    // each table fits its own template only.
    return {{1007, "ToCompany"}, {1008, "ToName"}, {1009, "ToAddress1"},   {1010, "ToAddress2"},
            {1011, "ToAddress3"}, {1012, "ToCity"}, {1013, "ToState"}, {1014, "ToPostalCode"},
            {1015, "ToCountry"}};
}

}  // namespace

CSetupPostBackPackage::CSetupPostBackPackage(CPostBack* postBack)
    : MappingPage(IDD_POSTBACK_PACKAGE, PackageRows()), m_postBack(postBack) {}

std::string CSetupPostBackPackage::GetOrderNumberColumn() const { return GetItemText(IDC_POSTBACK_ORDER_NUMBER); }

bool CSetupPostBackPackage::OnCommand(int id, int notifyCode, HWND) {
    // Only clicks are handled; any other notification is passed back as unhandled.
    if (notifyCode != BN_CLICKED) return false;
    switch (id) {
    case IDC_PAGE_BUTTON1: OnMailClassTranslation(); return true;
    case IDC_PAGE_BUTTON3: OnPostmarkDateFormat(); return true;
    case IDC_PAGE_BUTTON4: OnTransactionDateFormat(); return true;
    case IDC_PAGE_BUTTON5: OnWeightUnit(); return true;
    default: return false;
    }
}

void CSetupPostBackPackage::OnMailClassTranslation() {
    // The dialog stores the pairs through the pointer, so nothing is copied back after it closes.
    CSetupPostbackTransformation dialog(m_postBack, Handle());
    dialog.DoModal();
}

void CSetupPostBackPackage::OnPostmarkDateFormat() {
    CSetupDateFormat dialog(Handle());
    dialog.format = m_postBack->GetPostmarkDateFormat();
    // The dialog edits its own format member, so a cancelled dialog leaves the post-back's format
    // as it was.
    if (dialog.DoModal() == IDOK) m_postBack->SetPostmarkDateFormat(dialog.format);
}

void CSetupPostBackPackage::OnTransactionDateFormat() {
    CSetupDateFormat dialog(Handle());
    dialog.format = m_postBack->GetTransactionDateFormat();
    // The transaction field carries a time as well, so date-only mode is switched off before the
    // dialog opens; the postmark date keeps the dialog's default.
    dialog.dateOnly = false;
    if (dialog.DoModal() == IDOK) m_postBack->SetTransactionDateFormat(dialog.format);
}

void CSetupPostBackPackage::OnWeightUnit() {
    CSetupPostbackWeight dialog(m_postBack, Handle());
    dialog.DoModal();
}

CSetupPostBackRecipient::CSetupPostBackRecipient() : MappingPage(IDD_POSTBACK_RECIPIENT, RecipientRows()) {}

CSetupPostBackRubberStamps::CSetupPostBackRubberStamps()
    : MappingPage(IDD_POSTBACK_RUBBER_STAMPS, RubberStampRows()) {}
