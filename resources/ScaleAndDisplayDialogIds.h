#pragma once
// Templates and control ids of "Setup Weight" and the two dialogs that choose
// the mail classes the shipping screen shows.

#define IDD_SETUP_WEIGHT 131
#define IDD_SELECT_DOMESTIC_CLASSES 218
#define IDD_SELECT_GLOBAL_CLASSES 219

// ---- Setup Weight ----
#define IDC_WEIGHT_CONFIGURE 1001
#define IDC_WEIGHT_POUNDS 1003
#define IDC_WEIGHT_OUNCES 1004
#define IDC_WEIGHT_SERIAL 1006
#define IDC_WEIGHT_SCALE 1007
#define IDC_WEIGHT_PORT 1008
#define IDC_WEIGHT_USB 1022

// ---- Select Mail Classes to Display ----
#define IDC_DISPLAY_CLASSES 1012
