#pragma once
// Dialog and control ids of the order-database pickers.
#define IDD_SELECT_DATASOURCE 177
#define IDD_SELECT_TABLE 178
#define IDC_ODBC_USERNAME 1000
#define IDC_ODBC_PASSWORD 1001
#define IDC_ODBC_LIST 1007
#define IDC_ODBC_FULL_NAME 1009
