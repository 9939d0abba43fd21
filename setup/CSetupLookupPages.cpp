/*
 * Defines the lookup's mapping pages as tables that pair a control id with a shipment field name,
 * and leaves the common page work to MappingPage. The package page also opens the translation and
 * weight dialogs, handing each the CLookup it was given. That object is not owned here and must
 * outlive the page.
 */
#include "setup/CSetupLookupPages.h"

#include "integration/CLookup.h"
#include "resources/IntegrationSetupDialogIds.h"
#include "setup/CSetupLookupTransformation.h"
#include "setup/WeightUnitDialog.h"

namespace {

std::vector<MappingRow> PackageRows() {
    // The order number has no field name: a null here makes the stored-column callback of
    // CSetupLookup answer with the lookup field.
    return {{IDC_LOOKUP_ORDER_NUMBER, nullptr}, {1008, "MailClass"}, {1009, "TrackingType"}, {1010, "GroupCode"},
            {1011, "Value"},         {1012, "Description"},        {1013, "Length"},          {1014, "Width"},
            {1015, "Height"},        {1016, "Weight"}};
}

std::vector<MappingRow> RecipientRows() {
    // Control ids count within one page only: 1008 is ToLastName here but MailClass on the package
    // page. A row must therefore match its own page's template.
    return {{1007, "ToName"},     {1008, "ToLastName"}, {1009, "ToCompany"},    {1010, "ToAddress1"},
            {1011, "ToAddress2"}, {1012, "ToAddress3"}, {1013, "ToAddress4"},   {1014, "ToCity"},
            {1015, "ToState"},    {1016, "ToPostalCode"}, {1017, "ToCountry"}, {1018, "ToEmail"},
            {1019, "ToPhone"}};
}

std::vector<MappingRow> ReturnAddressRows() {
    return {{1007, "ReturnAddressFull"}, {1009, "ReturnAddress1"}, {1010, "ReturnAddress2"},
            {1011, "ReturnAddress3"},    {1012, "ReturnAddress4"}, {1013, "ReturnAddress5"},
            {1014, "ReturnAddress6"}};
}

constexpr char kReturnNotice[] =
    "Due to USPS regulations, the Corvana account holders's address is always used as the return address for "
    "customs forms and Zarvel layouts which are integrated shipping labels and customs forms. Examples of "
    "integrated layouts include the Global Express Mail and Global Priority Mail layouts.";

}  // namespace

CSetupLookupPackage::CSetupLookupPackage(CLookup* lookup)
    : MappingPage(IDD_LOOKUP_PACKAGE, PackageRows()), m_lookup(lookup) {}

std::string CSetupLookupPackage::GetOrderNumberColumn() const { return GetItemText(IDC_LOOKUP_ORDER_NUMBER); }

bool CSetupLookupPackage::OnCommand(int id, int notifyCode, HWND) {
    // Returning false leaves other notifications and unknown ids unhandled by this page.
    if (notifyCode != BN_CLICKED) return false;
    switch (id) {
    case IDC_PAGE_BUTTON1: OnMailClassTranslation(); return true;
    case IDC_PAGE_BUTTON2: OnTrackingTypeTranslation(); return true;
    case IDC_PAGE_BUTTON3: OnWeightUnit(); return true;
    default: return false;
    }
}

void CSetupLookupPackage::OnMailClassTranslation() {
    // Mode 1 selects the mail class pairs and mode 2, used below, the tracking type pairs. The
    // dialog changes them through the pointer, so its result is not needed.
    CSetupLookupTransformation dialog(m_lookup, 1, Handle());
    dialog.DoModal();
}

void CSetupLookupPackage::OnTrackingTypeTranslation() {
    CSetupLookupTransformation dialog(m_lookup, 2, Handle());
    dialog.DoModal();
}

void CSetupLookupPackage::OnWeightUnit() {
    CSetupLookupWeight dialog(m_lookup, Handle());
    dialog.DoModal();
}

CSetupLookupRecipient::CSetupLookupRecipient() : MappingPage(IDD_LOOKUP_RECIPIENT, RecipientRows()) {}

CSetupLookupReturnAddress::CSetupLookupReturnAddress()
    : MappingPage(IDD_LOOKUP_RETURN_ADDRESS, ReturnAddressRows()) {}

void CSetupLookupReturnAddress::SelectStoredMapping(const StoredColumn& stored) const {
    MappingPage::SelectStoredMapping(stored);
    // The notice is no mapping row, so the base call does not get it from the table; it is set
    // here after the stored columns.
    SetItemText(IDC_RETURN_NOTICE, kReturnNotice);
}

CSetupLookupRubberStamps::CSetupLookupRubberStamps() : MappingPage(IDD_LOOKUP_RUBBER_STAMPS, RubberStampRows()) {}
