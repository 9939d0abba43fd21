/*
 * Shows the rules of one class as rows of text and puts the edited rows back on Save. OnInitDialog
 * loads them through StoredCount and StoredRule; OnAdd, OnEdit and OnRemove change only the list
 * and set m_changed; OnOK turns rows back into rules for ReplaceRules. The subclasses link this to
 * their store and their one-rule dialog. Stores take weight in whole ounces, the list shows pounds
 * and ounces. The selection mark names the row that Edit and Remove act on, so it must be kept
 * right when rows come or go.
 */
#include "setup/RuleListDialog.h"

#include "framework/Format.h"
#include "framework/ListView.h"
#include "rating/CDomesticRules.h"
#include "rating/CGlobalRules.h"
#include "resources/SetupDialogIds.h"

#include <cstdlib>

namespace {

struct Column {
    const char* title;
    int width;
};

const Column kColumns[] = {{"Service", 170}, {"Min lbs", 75}, {"Min oz", 75}, {"Max lbs", 75},
                           {"Max oz", 75},   {"Min Zone", 60}, {"Max Zone", 60}};
const int kGlobalServiceWidth = 290;

// The stores keep one number per weight: 5 lb 3 oz is 5 * 16 + 3 = 83.
int Ounces(int pounds, int ounces) { return pounds * 16 + ounces; }

// The auto-size width can come out narrower than the header draws its title
// (Wine measures it so): widen the column until the title fits.
void KeepTitleWhole(const fw::ListView& list, int column, const char* title) {
    HWND header = reinterpret_cast<HWND>(list.Send(LVM_GETHEADER));
    HDC dc = GetDC(header);
    // Measured in the header's own font, as a fresh DC holds the system font; the old one goes
    // back before the DC is released.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(header, WM_GETFONT, 0, 0)));
    SIZE size = {};
    GetTextExtentPoint32A(dc, title, lstrlenA(title), &size);
    SelectObject(dc, old);
    ReleaseDC(header, dc);
    // Six edge widths leave room around the title: with an edge of 2 pixels, a title of 50 needs
    // 62.
    const int needed = size.cx + 6 * GetSystemMetrics(SM_CXEDGE);
    if (list.GetColumnWidth(column) < needed) list.SetColumnWidth(column, needed);
}

// Reverses Ounces: 83 gives 83 / 16 = 5 lb and 83 % 16 = 3 oz. The ounces part is therefore 0 to
// 15 for a weight of zero or more.
RuleFields FromOunces(const std::string& service, int lowOunces, int highOunces, int lowZone, int highZone) {
    RuleFields rule;
    rule.service = service;
    rule.minPounds = lowOunces / 16;
    rule.minOunces = lowOunces % 16;
    rule.maxPounds = highOunces / 16;
    rule.maxOunces = highOunces % 16;
    rule.minZone = lowZone;
    rule.maxZone = highZone;
    return rule;
}

}  // namespace

RuleListDialog::RuleListDialog(int templateId, std::string className, HWND parent, bool withZones)
    : Dialog(templateId, parent), m_className(std::move(className)), m_withZones(withZones) {}

bool RuleListDialog::OnInitDialog() {
    SetText(fw::Format("%s Rules", m_className.c_str()));
    fw::ListView list(GetItem(IDC_RULES_LIST));
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    const int columns = m_withZones ? 7 : 5;
    for (int c = 0; c < columns; ++c) {
        // Without zones the service column also takes the two zone widths: 170 + 60 + 60 = 290.
        int width = c == 0 && !m_withZones ? kGlobalServiceWidth : kColumns[c].width;
        list.InsertColumn(c, kColumns[c].title, width, c == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT);
    }
    // Starts at 1 to keep the service width set above. No rows exist yet, so the titles alone
    // decide these widths.
    for (int c = 1; c < columns; ++c) {
        list.SetColumnWidth(c, LVSCW_AUTOSIZE_USEHEADER);
        KeepTitleWhole(list, c, kColumns[c].title);
    }

    const int count = StoredCount();
    if (count < 1) {
        EnableRowButtons(false);
        // Posted, so the focus moves only after this handler has returned.
        Post(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetItem(IDC_RULES_ADD)), TRUE);
        return true;
    }
    for (int i = 0; i < count; ++i) {
        list.InsertItem(i, std::string());
        ShowRule(i, StoredRule(i));
    }
    MarkRow(0);
    return true;
}

bool RuleListDialog::OnCommand(int id, int notifyCode, HWND control) {
    if (notifyCode != BN_CLICKED) return false;
    switch (id) {
    case IDC_RULES_ADD: OnAdd(); return true;
    case IDC_RULES_EDIT: OnEdit(); return true;
    case IDC_RULES_REMOVE: OnRemove(); return true;
    default: return false;
    }
}

bool RuleListDialog::OnNotify(int id, NMHDR& header, LRESULT& result) {
    if (id != IDC_RULES_LIST || header.code != NM_DBLCLK) return false;
    OnEdit();
    result = 0;
    return true;
}

void RuleListDialog::ShowRule(int row, const RuleFields& rule) const {
    fw::ListView list(GetItem(IDC_RULES_LIST));
    // In column order from 1 on; without zones the loop stops after four and the -1 values are not
    // shown.
    const int numbers[] = {rule.minPounds, rule.minOunces, rule.maxPounds, rule.maxOunces, rule.minZone, rule.maxZone};
    list.SetItemText(row, 0, rule.service);
    const int columns = m_withZones ? 6 : 4;
    for (int c = 0; c < columns; ++c) list.SetItemText(row, c + 1, fw::Format("%d", numbers[c]));
}

// Reads back what ShowRule wrote, so both must keep the same column order.
RuleFields RuleListDialog::RowRule(int row) const {
    fw::ListView list(GetItem(IDC_RULES_LIST));
    auto number = [&](int column) { return std::atoi(list.GetItemText(row, column).c_str()); };
    RuleFields rule;
    rule.service = list.GetItemText(row, 0);
    rule.minPounds = number(1);
    rule.minOunces = number(2);
    rule.maxPounds = number(3);
    rule.maxOunces = number(4);
    // Without zones there are no such columns, and atoi of an empty text would give 0 instead of
    // -1.
    rule.minZone = m_withZones ? number(5) : -1;
    rule.maxZone = m_withZones ? number(6) : -1;
    return rule;
}

void RuleListDialog::MarkRow(int row) const {
    fw::ListView list(GetItem(IDC_RULES_LIST));
    // Selecting a row does not set the mark that OnEdit and OnRemove read, so both are set.
    list.SetSelectionMark(row);
    list.Select(row);
    list.EnsureVisible(row);
}

void RuleListDialog::EnableRowButtons(bool enable) const {
    EnableItem(IDC_RULES_EDIT, enable);
    EnableItem(IDC_RULES_REMOVE, enable);
}

void RuleListDialog::OnAdd() {
    RuleFields rule;
    // RuleFields starts with zones 1 to 8, which a rule without zones must not carry.
    if (!m_withZones) rule.minZone = rule.maxZone = -1;
    if (!RunRuleDialog(rule, false)) return;
    fw::ListView list(GetItem(IDC_RULES_LIST));
    int row = list.InsertItem(list.GetItemCount(), std::string());
    ShowRule(row, rule);
    MarkRow(row);
    EnableRowButtons(true);
    m_changed = true;
}

void RuleListDialog::OnEdit() {
    fw::ListView list(GetItem(IDC_RULES_LIST));
    const int row = list.GetSelectionMark();
    if (row < 0) return;
    RuleFields rule = RowRule(row);
    if (RunRuleDialog(rule, true)) {
        ShowRule(row, rule);
        m_changed = true;
    }
    MarkRow(row);
}

void RuleListDialog::OnRemove() {
    fw::ListView list(GetItem(IDC_RULES_LIST));
    const int row = list.GetSelectionMark();
    if (row < 0) return;
    // Counted before the deletion, so 1 below means the list is now empty.
    const int count = list.GetItemCount();
    list.DeleteItem(row);
    m_changed = true;
    if (count == 1) {
        // With no mark, a double-click on the empty list ends at OnEdit's row check.
        list.SetSelectionMark(-1);
        Post(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetItem(IDC_RULES_ADD)), TRUE);
        EnableRowButtons(false);
        return;
    }
    // count - 1 rows remain, the last at count - 2. Of 4 rows, removing row 1 marks the one that
    // moved up to 1; removing row 3 marks row 2.
    MarkRow(row < count - 2 ? row : count - 2);
}

void RuleListDialog::OnOK() {
    if (m_changed) {
        fw::ListView list(GetItem(IDC_RULES_LIST));
        std::vector<RuleFields> rules;
        // Row order becomes the rules' order in the store.
        for (int row = 0; row < list.GetItemCount(); ++row) rules.push_back(RowRule(row));
        ReplaceRules(rules);
    }
    EndDialog(IDOK);
}

// ---- Domestic ----

void CSetupDomesticRules::OnSave() { RuleListDialog::OnOK(); }

CSetupDomesticRules::CSetupDomesticRules(const std::string& className, CDomesticRules* rules, HWND parent)
    : RuleListDialog(IDD_SETUP_DOMESTIC_RULES, className, parent, true), m_rules(rules) {}

int CSetupDomesticRules::StoredCount() const { return m_rules->GetCount(m_className); }

RuleFields CSetupDomesticRules::StoredRule(int index) const {
    std::string service;
    int low = 0, high = 0, lowZone = 0, highZone = 0;
    m_rules->GetRule(m_className, index, service, low, high, lowZone, highZone);
    return FromOunces(service, low, high, lowZone, highZone);
}

void CSetupDomesticRules::ReplaceRules(const std::vector<RuleFields>& rules) {
    // Clearing comes first, so an empty list leaves the class without rules; Allocate gets the
    // number of rules before SetRule fills them by index.
    m_rules->ClearClass(m_className);
    if (rules.empty()) return;
    m_rules->Allocate(m_className, static_cast<int>(rules.size()));
    for (size_t i = 0; i < rules.size(); ++i) {
        const RuleFields& r = rules[i];
        m_rules->SetRule(m_className, static_cast<int>(i), r.service.c_str(), Ounces(r.minPounds, r.minOunces),
                         Ounces(r.maxPounds, r.maxOunces), r.minZone, r.maxZone);
    }
}

bool CSetupDomesticRules::RunRuleDialog(RuleFields& rule, bool edit) {
    CSetupDomesticAddRule dialog(edit ? 1 : 0, Handle());
    dialog.m_rule = rule;
    if (dialog.DoModal() != IDOK) return false;
    // Copied back only after OK, so Cancel leaves the caller's rule as it was.
    rule = dialog.m_rule;
    return true;
}

// ---- International ----

CSetupGlobalRules::CSetupGlobalRules(const std::string& className, CGlobalRules* rules, HWND parent)
    : RuleListDialog(IDD_SETUP_GLOBAL_RULES, className, parent, false), m_rules(rules) {}

int CSetupGlobalRules::StoredCount() const { return m_rules->GetCount(m_className); }

RuleFields CSetupGlobalRules::StoredRule(int index) const {
    std::string service;
    int low = 0, high = 0;
    m_rules->GetRule(m_className, index, service, low, high);
    // This store has no zones; -1 matches what RowRule gives.
    return FromOunces(service, low, high, -1, -1);
}

void CSetupGlobalRules::ReplaceRules(const std::vector<RuleFields>& rules) {
    m_rules->ClearClass(m_className);
    if (rules.empty()) return;
    m_rules->Allocate(m_className, static_cast<int>(rules.size()));
    for (size_t i = 0; i < rules.size(); ++i) {
        const RuleFields& r = rules[i];
        m_rules->SetRule(m_className, static_cast<int>(i), r.service.c_str(), Ounces(r.minPounds, r.minOunces),
                         Ounces(r.maxPounds, r.maxOunces));
    }
}

bool CSetupGlobalRules::RunRuleDialog(RuleFields& rule, bool edit) {
    CSetupGlobalAddRule dialog(edit ? 1 : 0, Handle());
    dialog.m_rule = rule;
    if (dialog.DoModal() != IDOK) return false;
    rule = dialog.m_rule;
    return true;
}
