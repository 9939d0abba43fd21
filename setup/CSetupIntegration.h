#pragma once
// "Setup Integration": the three carrier connectors on or off, the order
// lookup and the post-back each off, by database or by XML file, and the
// way to each link's configuration.
#include "setup/SettingsDialog.h"

class CSetupIntegration : public SettingsDialog {
public:
    explicit CSetupIntegration(CSettings* settings, HWND parent = nullptr);

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    void OnOK() override;

private:
    void OnConnectorToggled();
    void OnLookupToggled();
    void OnPostBackToggled();
    void OnConfigureUps();
    void OnConfigureFdx();
    void OnConfigureLookup();
    void OnConfigurePostBack();
};

// What the main dialog does once "Setup Integration" has closed.
struct IntegrationSetupAfter {
    bool reloadPostBack = false;  // CPostBack::LoadSettings
    bool reloadLookup = false;    // CLookup::LoadSettings
    bool enableLookup = false;    // the "Lookup" button
};
// After OK sets the connector events so both worker threads reload; then,
// whatever the result, answers what to reload from the stored modes.
IntegrationSetupAfter AfterIntegrationSetup(INT_PTR result, const CSettings& settings);
