#pragma once
// "Setup Ship From": the list of ship-from ids with Add, Edit (the default
// button) and Remove. Every change is written to the settings file when its
// button returns; "Done" (IDCANCEL) undoes nothing.
#include "framework/Dialog.h"

class CSettings;

class CSetupShipFrom : public fw::Dialog {
public:
    CSetupShipFrom(CSettings* settings, HWND parent = nullptr);

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;

private:
    void OnAdd();
    void OnEdit();
    void OnRemove();
    // The selected id, or -1 (and the message) when none is selected.
    int SelectedEntry(const char* message) const;

    CSettings* m_settings;
};
