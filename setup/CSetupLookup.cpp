#include "setup/CSetupLookup.h"

#include "integration/IntegrationSettings.h"
#include "resources/IntegrationSetupDialogIds.h"
#include "setup/CSetupLookupPages.h"
#include "setup/SetupMessages.h"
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
    Connection stored;
    stored.dataSource = m_lookup.GetDataSource();
    stored.username = m_lookup.GetUsername();
    stored.password = m_lookup.GetPassword();
    stored.table = m_lookup.GetTable();
    stored.schema = m_lookup.GetSchema();
    stored.catalog = m_lookup.GetCatalog();
    stored.useFullName = m_lookup.GetUseFullName();
    return stored;
}

MappingPage::StoredColumn CSetupLookup::StoredColumns() const {
    return [this](const char* field) {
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
    m_lookup.SetDataSource(m_working.dataSource);
    m_lookup.SetUsername(m_working.username);
    m_lookup.SetPassword(m_working.password);
    m_lookup.SetTable(m_working.table);
    m_lookup.SetSchema(m_working.schema);
    m_lookup.SetCatalog(m_working.catalog);
    m_lookup.SetUseFullName(m_working.useFullName);

    StoredFieldMap map;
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
