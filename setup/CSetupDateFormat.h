#pragma once
// "Setup Translation" for a post-back date: a format picked or typed, with a
// preview of now in it. The caller presets `format` and reads it after OK.
#include "framework/Dialog.h"

#include <string>

class CSetupDateFormat : public fw::Dialog {
public:
    explicit CSetupDateFormat(HWND parent = nullptr);

    std::string format;
    bool dateOnly = true;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    void OnOK() override { OnSave(); }

private:
    void OnPreview();
    void OnSave();
};
