#pragma once
// "Configure XML Post Back": where the label program's output file, which
// the outside program reads after every print, is written.
#include "framework/Dialog.h"

class CSettings;

class CConfigureXmlPostBack : public fw::Dialog {
public:
    explicit CConfigureXmlPostBack(CSettings* settings, HWND parent = nullptr);

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;

private:
    void OnView();

    CSettings* m_settings;
};
