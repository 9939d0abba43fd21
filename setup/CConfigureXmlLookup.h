#pragma once
// "Configure XML Lookup": where the lookup request file is written and where
// the outside program's answer (an exchange file) is expected. "Sample"
// puts a sample exchange file there when none is waiting.
#include "framework/Dialog.h"

#include <string>

class CSettings;

class CConfigureXmlLookup : public fw::Dialog {
public:
    explicit CConfigureXmlLookup(CSettings* settings, HWND parent = nullptr);

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;

private:
    void OnView();
    void OnSample();

    CSettings* m_settings;
};

// The sample exchange document: a "Rate" command for one domestic address.
std::string SampleExchangeDocument();
