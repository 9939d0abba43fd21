/*
 * Loads a CLookup of its own, shows it through four mapping pages and saves it on OK. The two
 * const overrides supply the stored connection and columns, while the package page works on the
 * same CLookup by pointer. OK checks the order-number column before it changes anything, and the
 * dialog stays open when that check or the save fails.
 */
#include "setup/CSetupLookup.h"

#include "integration/IntegrationSettings.h"
#include "resources/IntegrationSetupDialogIds.h"
#include "setup/CSetupLookupPages.h"
#include "setup/SetupMessages.h"
#include "setup/StoredConnection.h"
#include "setup/StoredFieldMap.h"

CSetupLookup::CSetupLookup(HWND parent) : MappingDialog(IDD_SETUP_LOOKUP, parent, "Lookup") {
    m_lookup.LoadSettings();
    auto package = std::make_unique<CSetupLookupPackage>(&m_lookup);
    m_package = package.get();
    AddPage("Package Details", std::move(package));
    AddPage("Recipient Address", std::make_unique<CSetupLookupRecipient>());
    AddPage("Return Address", std::make_unique<CSetupLookupReturnAddress>());
    AddPage("Rubber Stamps", std::make_unique<CSetupLookupRubberStamps>());
}

MappingDialog::Connection CSetupLookup::StoredConnection() const {
    return ConnectionOf(m_lookup);
}

MappingPage::StoredColumn CSetupLookup::StoredColumns() const {
    return [this](const char* field) {
        // A null field name marks the order-number row, whose column is kept as the lookup field
        // and not in the field map.
        return field ? m_lookup.GetMappedColumn(field) : m_lookup.GetLookupField();
    };
}

void CSetupLookup::OnOK() {
    std::string orderNumber = m_package->GetOrderNumberColumn();
    const bool keepStored = MappingUnseen();
    // Columns that could not be read cannot be chosen: what is stored stays.
    if (orderNumber.empty() && keepStored) orderNumber = m_lookup.GetLookupField();
    if (orderNumber.empty()) {
        RefuseSave("A field must be mapped to Order Number to perform the lookup.", IDC_LOOKUP_ORDER_NUMBER);
        return;
    }
    ApplyConnection(m_working, m_lookup);

    StoredFieldMap map;
    // With the mapping unseen, the stored map is read back and set again, so a changed connection
    // can be saved without losing it.
    if (keepStored)
        map = ReadStoredLookupMap();
    else
        CollectFieldMapping(map.fields, map.columns);
    m_lookup.SetLookupField(orderNumber);
    m_lookup.SetFieldMap(map.fields, map.columns);
    if (!m_lookup.SaveSettings()) {
        TellNotSaved(Handle(), "Lookup", integrationsettings::IniPath());
        return;
    }
    EndDialog(IDOK);
}
