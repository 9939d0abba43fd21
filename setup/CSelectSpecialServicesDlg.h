#pragma once
// "Select Services to Display": which special services the shipping screen's
// services list shows. Save writes one key per listed service into section
// DisplaySpecialService at once; Cancel writes nothing.
#include "framework/Dialog.h"

class CSettings;

class CSelectSpecialServicesDlg : public fw::Dialog {
public:
    CSelectSpecialServicesDlg(CSettings* settings, HWND parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnOK() override { OnSave(); }

private:
    // Save: one key per listed service, written at once.
    void OnSave();

    CSettings* m_settings;
};
