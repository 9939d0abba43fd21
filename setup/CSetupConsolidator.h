#pragma once
// "Setup Consolidator Labels": the label layout of each consolidator service.
#include "setup/SettingsDialog.h"

class CSetupConsolidator : public SettingsDialog {
public:
    CSetupConsolidator(CSettings* settings, HWND parent = nullptr);

protected:
    void OnOK() override { OnSave(); }

private:
    // Save: the layouts through the shared field table.
    void OnSave();
};
