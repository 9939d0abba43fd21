#pragma once
// "Setup Weight": the shipping scale (kind, model and port), the port's
// system configuration dialog, and the default weight used without a scale.
// The scale driver is held for its model lists only; it never opens a port.
#include "connectors/CWYVscales.h"
#include "setup/SettingsDialog.h"

#include <functional>
#include <string>

class CSetupWeight : public SettingsDialog {
public:
    // The print spooler's port dialog: (owner, port name with ":"). Tests
    // replace it; an empty hook is ConfigurePortA on the local machine.
    using ConfigurePortHook = std::function<void(HWND owner, const std::string& port)>;
    static void SetConfigurePortHook(ConfigurePortHook hook);

    CSetupWeight(CSettings* settings, HWND parent = nullptr);

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    void OnOK() override;

private:
    void OnScaleTypeChanged();
    void OnConfigurePort();
    // Selects the stored text; one the list lacks is added and selected,
    // so Save keeps it.
    void ShowStored(int id, const std::string& stored);

    CWYVscales m_scales;
};
