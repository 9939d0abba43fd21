#pragma once
// The one-rule dialogs "Add Rule" / "Edit Rule": the other carrier's service,
// a weight range in pounds and ounces and, for domestic classes, a zone range.
// The opener presets the fields in edit mode and reads them after IDOK.
#include "framework/Dialog.h"
#include "setup/SetupLists.h"

#include <string>

struct RuleFields {
    std::string service = "All";
    int minPounds = 0;
    int minOunces = 0;
    int maxPounds = 70;
    int maxOunces = 0;
    int minZone = 1;
    int maxZone = 8;
};

class RuleDialog : public fw::Dialog {
public:
    RuleFields m_rule;
    int m_editMode;  // 0 add, 1 edit

protected:
    RuleDialog(int templateId, int editMode, HWND parent, const TextList& services, bool withZones);

    bool OnInitDialog() override;
    void OnOK() override;

private:
    // Selects the item of `value`; a value no item holds (a hand-edited
    // file) gets an item of its own, so OK keeps it.
    void SelectNumber(int id, int value, int first, int last) const;
    int NumberOf(int id) const;

    const TextList& m_services;
    bool m_withZones;
};

class CSetupDomesticAddRule : public RuleDialog {
public:
    explicit CSetupDomesticAddRule(int editMode, HWND parent = nullptr);
};

class CSetupGlobalAddRule : public RuleDialog {
public:
    explicit CSetupGlobalAddRule(int editMode, HWND parent = nullptr);
};
