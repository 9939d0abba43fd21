/*
 * Lists the data source names registered with the ODBC driver manager and lets the user choose one
 * with a login. Opening the dialog copies the public members into the controls, and OK copies the
 * controls back. No connection is made here, so a wrong login is not noticed.
 */
#include "integration/CdlgDataSource.h"

#include "framework/ComboBox.h"
#include "framework/Seams.h"
#include "resources/IntegrationDialogIds.h"

#include <sql.h>
#include <sqlext.h>

CdlgDataSource::CdlgDataSource(HWND parent) : Dialog(IDD_SELECT_DATASOURCE, parent) {}

bool CdlgDataSource::OnInitDialog() {
    // The list must be filled before the search below; a name that is not registered leaves no
    // entry selected.
    FillDataSources();
    fw::ComboBox list(GetItem(IDC_ODBC_LIST));
    int found = list.FindStringExact(dataSource);
    if (found != CB_ERR) list.SetCurSel(found);
    SetItemText(IDC_ODBC_USERNAME, username);
    SetItemText(IDC_ODBC_PASSWORD, password);
    return true;
}

void CdlgDataSource::FillDataSources() {
    SQLHENV environment = SQL_NULL_HENV;
    if (SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment) != SQL_SUCCESS) {
        fw::ShowMessage(Handle(), "Failed to create environment.", "ODBC", MB_OK);
        return;
    }
    // The version must be declared before the environment is used further, or SQLDataSources fails
    // with a sequence error.
    if (SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0) !=
        SQL_SUCCESS) {
        fw::ShowMessage(Handle(), "Failed to set environment attribute.", "ODBC", MB_OK);
        SQLFreeHandle(SQL_HANDLE_ENV, environment);
        return;
    }
    fw::ComboBox list(GetItem(IDC_ODBC_LIST));
    // System sources first, then the user's; a name already listed is not added again.
    for (SQLUSMALLINT first : {static_cast<SQLUSMALLINT>(SQL_FETCH_FIRST_SYSTEM),
                               static_cast<SQLUSMALLINT>(SQL_FETCH_FIRST_USER)}) {
        // The first call of a pass picks system or user sources, and SQL_FETCH_NEXT stays within
        // that choice until a result other than SQL_SUCCESS ends the pass.
        SQLUSMALLINT direction = first;
        for (;;) {
            SQLCHAR name[1024] = {}, description[1024] = {};
            SQLSMALLINT nameLength = 0, descriptionLength = 0;
            if (SQLDataSources(environment, direction, name, sizeof name, &nameLength, description,
                               sizeof description, &descriptionLength) != SQL_SUCCESS)
                break;
            std::string text(reinterpret_cast<char*>(name));
            if (list.FindStringExact(text) == CB_ERR) list.AddString(text);
            direction = SQL_FETCH_NEXT;
        }
    }
    SQLFreeHandle(SQL_HANDLE_ENV, environment);
}

void CdlgDataSource::OnOK() {
    dataSource = GetItemText(IDC_ODBC_LIST);
    username = GetItemText(IDC_ODBC_USERNAME);
    password = GetItemText(IDC_ODBC_PASSWORD);
    EndDialog(IDOK);
}
