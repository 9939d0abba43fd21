#pragma once
// Whether a weight column holds pounds or ounces (dialog "Setup Translation",
// shared by the lookup and the post-back). Save only changes the settings
// object it was given; that object's own save writes it.
#include "framework/Dialog.h"

#include <functional>

class CLookup;
class CPostBack;

class WeightUnitDialog : public fw::Dialog {
protected:
    WeightUnitDialog(std::function<bool()> getPounds, std::function<void(bool)> setPounds, HWND parent);
    bool OnInitDialog() override;
    void OnOK() override { OnSave(); }
    void OnSave();

private:
    std::function<bool()> m_getPounds;
    std::function<void(bool)> m_setPounds;
};

class CSetupLookupWeight : public WeightUnitDialog {
public:
    explicit CSetupLookupWeight(CLookup* lookup, HWND parent = nullptr);
};

class CSetupPostbackWeight : public WeightUnitDialog {
public:
    explicit CSetupPostbackWeight(CPostBack* postBack, HWND parent = nullptr);
};
