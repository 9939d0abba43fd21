#pragma once
// "Setup General": origin ZIP, postage mode, printing with the label program,
// default ship-from, address validation and the two extra label kinds. Save
// refuses an origin ZIP of fewer than three characters; Cancel is refused
// while no origin ZIP is stored.
#include "setup/SettingsDialog.h"

class CSetupGeneral : public SettingsDialog {
public:
    CSetupGeneral(CSettings* settings, HWND parent = nullptr);

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnValidateAddress();
    void TellOriginZipRequired();
};
