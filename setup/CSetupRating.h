#pragma once
// "Setup Rating": default domestic and international service, default
// service option, insurance type and the rubber stamp that carries the
// Restricted Delivery text. A stored value that no list holds stays
// unselected and is kept on Save.
#include "setup/SettingsDialog.h"

class CSetupRating : public SettingsDialog {
public:
    CSetupRating(CSettings* settings, HWND parent = nullptr);
};
