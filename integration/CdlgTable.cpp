/*
 * Reads a data source's tables once, when the dialog opens, and offers them in a combo box. The
 * names stay in three parallel vectors, so toggling the check box relabels the list without
 * another connection. OK splits the selected label back into catalog, schema and table.
 */
#include "integration/CdlgTable.h"

#include "framework/ComboBox.h"
#include "framework/Seams.h"
#include "integration/CJuxDataSource.h"
#include "integration/TableNames.h"
#include "resources/IntegrationDialogIds.h"

CdlgTable::CdlgTable(HWND parent) : Dialog(IDD_SELECT_TABLE, parent) {}

bool CdlgTable::OnInitDialog() {
    // Set before FillList runs, because that takes the form of the labels from the check box.
    CheckItem(IDC_ODBC_FULL_NAME, fullyQualified);
    CJuxDataSource source;
    if (!source.Open(dataSource.c_str(), username.c_str(), password.c_str())) {
        fw::ShowMessage(Handle(), source.GetLastError(), "Error opening data source", MB_OK);
    } else if (!source.GetTables(tables, schemas, catalogs)) {
        fw::ShowMessage(Handle(), source.GetLastError(), "Error getting tables", MB_OK);
    } else {
        FillList();
    }
    source.Close();

    fw::ComboBox list(GetItem(IDC_ODBC_LIST));
    int found = list.FindStringExact(tablenames::Shown(fullyQualified, catalog, schema, table));
    if (found != CB_ERR) list.SetCurSel(found);
    return true;
}

void CdlgTable::FillList() {
    fw::ComboBox list(GetItem(IDC_ODBC_LIST));
    list.ResetContent();
    bool qualified = IsItemChecked(IDC_ODBC_FULL_NAME);
    for (size_t i = 0; i < tables.size(); ++i)
        list.AddString(tablenames::Shown(qualified, catalogs[i], schemas[i], tables[i]));
}

bool CdlgTable::OnCommand(int id, int notifyCode, HWND control) {
    if (id == IDC_ODBC_FULL_NAME && notifyCode == BN_CLICKED) {
        FillList();
        return true;
    }
    return false;
}

void CdlgTable::OnOK() {
    // With nothing selected all three names stay empty. Otherwise the label is split by the check
    // box's current state, the same form FillList last built it in.
    table.clear();
    schema.clear();
    catalog.clear();
    fullyQualified = IsItemChecked(IDC_ODBC_FULL_NAME);
    fw::ComboBox list(GetItem(IDC_ODBC_LIST));
    int selected = list.GetCurSel();
    if (selected != CB_ERR) tablenames::Split(fullyQualified, list.GetItemText(selected), catalog, schema, table);
    EndDialog(IDOK);
}
