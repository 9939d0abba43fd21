/*
 * Shares dialog and control numbers between the test code and its templates.
 */
#pragma once
#define IDD_TEST 100
#define IDC_EDIT 1001
#define IDC_COMBO 1002
#define IDC_LIST 1003
#define IDC_TAB 1004
#define IDC_CHECK 1005
#define IDC_GO 1006
#define IDC_LABEL 1007
#define IDC_TOOLBAR 1008
#define IDD_PAGE 101
#define IDC_PAGE_EDIT 1101
