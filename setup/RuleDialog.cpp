/*
 * Puts a rule into drop-down lists and reads it back on OK. The two subclasses differ only in
 * template, service list and whether zones take part. The opener must set m_rule before the dialog
 * runs, since OnInitDialog selects from it once, and OnOK writes it only when the service passes.
 */
#include "setup/RuleDialog.h"

#include "framework/ComboBox.h"
#include "resources/SetupDialogIds.h"
#include "setup/SettingsFields.h"
#include "setup/SetupMessages.h"
#include "setup/SetupText.h"

#include <cstdlib>
#include <string>

namespace {

TextList Numbers(int first, int last) {
    TextList items;
    for (int n = first; n <= last; ++n) items.push_back(std::to_string(n));
    return items;
}

}  // namespace

RuleDialog::RuleDialog(int templateId, int editMode, HWND parent, const TextList& services, bool withZones)
    : Dialog(templateId, parent), m_editMode(editMode), m_services(services), m_withZones(withZones) {
    // -1 marks a rule without zones; OnInitDialog and OnOK then leave both values alone.
    if (!withZones) m_rule.minZone = m_rule.maxZone = -1;
}

CSetupDomesticAddRule::CSetupDomesticAddRule(int editMode, HWND parent)
    : RuleDialog(IDD_SETUP_DOMESTIC_ADD_RULE, editMode, parent, DomesticRuleServices(), true) {}

CSetupGlobalAddRule::CSetupGlobalAddRule(int editMode, HWND parent)
    : RuleDialog(IDD_SETUP_GLOBAL_ADD_RULE, editMode, parent, GlobalRuleServices(), false) {}

void RuleDialog::SelectNumber(int id, int value, int first, int last) const {
    fw::ComboBox box(GetItem(id));
    // Needs the list filled with first to last in order: zone 8 with first 1 is index 7. Pounds of
    // 75 lie outside 0 to 70 and go in as a new item, whose index replaces the difference.
    int index = value - first;
    if (value < first || value > last) index = box.AddString(std::to_string(value));
    box.SetCurSel(index);
}

// Takes the number from the shown text, not from the index, so an item added by SelectNumber reads
// back right; text without a leading number gives 0.
int RuleDialog::NumberOf(int id) const { return std::atoi(GetItemText(id).c_str()); }

bool RuleDialog::OnInitDialog() {
    FillList(*this, IDC_RULE_SERVICE, m_services);
    FillList(*this, IDC_RULE_MIN_POUNDS, Numbers(0, 70));
    FillList(*this, IDC_RULE_MIN_OUNCES, Numbers(0, 15));
    FillList(*this, IDC_RULE_MAX_POUNDS, Numbers(0, 70));
    FillList(*this, IDC_RULE_MAX_OUNCES, Numbers(0, 15));
    if (m_withZones) {
        FillList(*this, IDC_RULE_MIN_ZONE, Numbers(1, 8));
        FillList(*this, IDC_RULE_MAX_ZONE, Numbers(1, 8));
    }
    if (m_editMode) SetText("Edit Rule");

    fw::ComboBox service(GetItem(IDC_RULE_SERVICE));
    int item = service.FindStringExact(m_rule.service);
    // A service the list lacks is added, so editing other fields does not lose it.
    if (item == CB_ERR) item = service.AddString(m_rule.service);
    service.SetCurSel(item);

    SelectNumber(IDC_RULE_MIN_POUNDS, m_rule.minPounds, 0, 70);
    SelectNumber(IDC_RULE_MIN_OUNCES, m_rule.minOunces, 0, 15);
    SelectNumber(IDC_RULE_MAX_POUNDS, m_rule.maxPounds, 0, 70);
    SelectNumber(IDC_RULE_MAX_OUNCES, m_rule.maxOunces, 0, 15);
    if (m_withZones) {
        SelectNumber(IDC_RULE_MIN_ZONE, m_rule.minZone, 1, 8);
        SelectNumber(IDC_RULE_MAX_ZONE, m_rule.maxZone, 1, 8);
    }
    return true;
}

void RuleDialog::OnOK() {
    const std::string service = GetItemText(IDC_RULE_SERVICE);
    // The settings keep a rule as one comma-separated line.
    if (!IsStorableRuleService(service)) {
        TellSetup(Handle(), GetText(), "A service cannot hold a comma.");
        // TRUE makes WM_NEXTDLGCTL take the handle as its target.
        Send(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetItem(IDC_RULE_SERVICE)), TRUE);
        return;
    }
    m_rule.service = service;
    m_rule.minPounds = NumberOf(IDC_RULE_MIN_POUNDS);
    m_rule.minOunces = NumberOf(IDC_RULE_MIN_OUNCES);
    m_rule.maxPounds = NumberOf(IDC_RULE_MAX_POUNDS);
    m_rule.maxOunces = NumberOf(IDC_RULE_MAX_OUNCES);
    if (m_withZones) {
        m_rule.minZone = NumberOf(IDC_RULE_MIN_ZONE);
        m_rule.maxZone = NumberOf(IDC_RULE_MAX_ZONE);
    }
    EndDialog(IDOK);
}
