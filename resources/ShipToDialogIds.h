/*
 * Numbers the template and controls of the edit-address dialog, where the fourth address line sits
 * after the e-mail, so address ids are not consecutive.
 */
#pragma once
// Resource and control ids of the edit-address dialog.

#define IDD_EDIT_ADDRESS 134

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
#define IDC_EDIT_COMPANY 1000
#define IDC_EDIT_NAME 1001
#define IDC_EDIT_ADDRESS1 1002
#define IDC_EDIT_ADDRESS2 1003
#define IDC_EDIT_ADDRESS3 1004
#define IDC_EDIT_CITY 1005
#define IDC_EDIT_STATE 1006
#define IDC_EDIT_POSTAL_CODE 1007
#define IDC_EDIT_ZIP4 1008
#define IDC_EDIT_COUNTRY 1009
#define IDC_EDIT_PHONE 1010
#define IDC_EDIT_EMAIL 1011
#define IDC_EDIT_ADDRESS4 1012
