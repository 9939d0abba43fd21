/*
 * Resource and control numbers shared by the custom controls tests.
 */
#pragma once
#define IDD_HOST 100
#define IDB_CROSS 101
#define IDC_EDIT 1001
#define IDC_LABEL 1002
/* The next number, 1004, is taken too: a test uses IDC_LINK + 1. */
#define IDC_LINK 1003
