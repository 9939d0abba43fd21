#pragma once
// "Select your insurance type", from the shipping screen's "Insurance:" link.
// Save sets the type in the main dialog's settings object and writes that key
// at once, so the choice outlives the session.
#include "setup/SettingsDialog.h"

class CSetupInsuranceDlg : public SettingsDialog {
public:
    CSetupInsuranceDlg(CSettings* settings, HWND parent = nullptr);

protected:
    void OnOK() override;
};

// The insurance-type list, shared with "Setup Rating".
SettingsField InsuranceTypeField(int id);
