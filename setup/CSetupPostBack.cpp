/*
 * Edits a CPostBack of its own through three mapping pages, plus the insert switch and the
 * timeout. Loading happens in the constructor, so the controls can be filled from the object when
 * the dialog opens. OK first gathers the field map and checks the order number, and only then
 * changes the object and saves it. A failed check or save leaves the dialog open.
 */
#include "setup/CSetupPostBack.h"

#include "framework/Edit.h"
#include "integration/IntegrationSettings.h"
#include "resources/IntegrationSetupDialogIds.h"
#include "setup/CSetupPostBackPages.h"
#include "setup/SetupMessages.h"
#include "setup/StoredConnection.h"
#include "setup/StoredFieldMap.h"

#include <cstdlib>

namespace {

// Digits that always fit the stored whole number of seconds.
constexpr int kTimeoutDigits = 9;

}  // namespace

CSetupPostBack::CSetupPostBack(HWND parent) : MappingDialog(IDD_SETUP_POSTBACK, parent, "Post Back") {
    m_postBack.LoadSettings();
    auto package = std::make_unique<CSetupPostBackPackage>(&m_postBack);
    // The bare pointer is taken before the move empties the unique_ptr; OK needs it to ask the
    // page for its order-number column.
    m_package = package.get();
    AddPage("Package Details", std::move(package));
    AddPage("Recipient Address", std::make_unique<CSetupPostBackRecipient>());
    AddPage("Rubber Stamps", std::make_unique<CSetupPostBackRubberStamps>());
}

bool CSetupPostBack::OnInitDialog() {
    MappingDialog::OnInitDialog();
    CheckItem(IDC_MAPPING_ALWAYS_INSERT, m_postBack.GetAlwaysInsert());
    fw::Edit(GetItem(IDC_MAPPING_TIMEOUT)).LimitText(kTimeoutDigits);
    SetItemText(IDC_MAPPING_TIMEOUT, std::to_string(m_postBack.GetTimeout()));
    return true;
}

MappingDialog::Connection CSetupPostBack::StoredConnection() const {
    return ConnectionOf(m_postBack);
}

MappingPage::StoredColumn CSetupPostBack::StoredColumns() const {
    return [this](const char* field) { return m_postBack.GetMappedColumn(field); };
}

void CSetupPostBack::OnOK() {
    const bool alwaysInsert = IsItemChecked(IDC_MAPPING_ALWAYS_INSERT);
    const bool keepStored = MappingUnseen();
    StoredFieldMap map;
    if (keepStored)
        map = ReadStoredPostBackMap();
    else
        CollectFieldMapping(map.fields, map.columns);
    // Columns that could not be read cannot be chosen: the stored order
    // number still counts.
    bool orderNumber = !m_package->GetOrderNumberColumn().empty();
    // This runs only for a stored map and looks for ReferenceID with a column: ReferenceID paired
    // with "OrderNo" counts, paired with an empty column it does not.
    for (size_t i = 0; keepStored && i < map.fields.size(); ++i)
        orderNumber = orderNumber || (map.fields[i] == "ReferenceID" && !map.columns[i].empty());
    // Updating needs the order number, so it may be left unmapped only when every result is
    // inserted as a new row.
    if (!alwaysInsert && !orderNumber) {
        RefuseSave("Order Number must be mapped to a field in order to update.", IDC_POSTBACK_ORDER_NUMBER);
        return;
    }
    ApplyConnection(m_working, m_postBack);
    m_postBack.SetAlwaysInsert(alwaysInsert);
    // An empty box reads as 0. Nine typed digits give at most 999999999, which fits a 32-bit int.
    m_postBack.SetTimeout(std::atoi(GetItemText(IDC_MAPPING_TIMEOUT).c_str()));
    m_postBack.SetFieldMap(map.fields, map.columns);
    if (!m_postBack.SaveSettings()) {
        TellNotSaved(Handle(), "Post Back", integrationsettings::IniPath());
        return;
    }
    EndDialog(IDOK);
}
