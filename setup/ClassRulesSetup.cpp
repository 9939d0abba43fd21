/*
 * Shows the mail classes with their rule counts and opens a class's rule editor on a double-click.
 * The subclass counts, edits and saves the rules; this class keeps the list in step with them and
 * enables it by the check box.
 */
#include "setup/ClassRulesSetup.h"

#include "foundation/CSettings.h"
#include "framework/Format.h"
#include "framework/ListView.h"
#include "resources/SetupDialogIds.h"

// The class list is held by reference, so it must outlive the dialog.
ClassRulesSetup::ClassRulesSetup(int templateId, CSettings* settings, HWND parent, std::string caption,
                                 const SettingsField* fields, size_t fieldCount, const TextList& classes)
    : SettingsDialog(templateId, settings, parent, std::move(caption), fields, fieldCount), m_classes(classes) {}

bool ClassRulesSetup::OnInitDialog() {
    fw::ListView list(GetItem(IDC_CLASSES_LIST));
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    list.InsertColumn(0, "USPS Service", 250);
    list.InsertColumn(1, "Active rules", 0, LVCFMT_RIGHT);
    for (size_t i = 0; i < m_classes.size(); ++i) {
        int row = list.InsertItem(static_cast<int>(i), m_classes[i]);
        list.SetItemText(row, 1, fw::Format("%d", RuleCount(m_classes[i])));
    }
    // Sized after the rows are in; for the last column this setting also takes up the list's
    // remaining width.
    list.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER);
    SettingsDialog::OnInitDialog();
    // Reads the check box, so it follows the base class's initialization.
    OnEnableRules();
    return true;
}

bool ClassRulesSetup::OnCommand(int id, int notifyCode, HWND control) {
    if (id == IDC_CLASSES_ENABLE_RULES && notifyCode == BN_CLICKED) {
        OnEnableRules();
        return true;
    }
    return SettingsDialog::OnCommand(id, notifyCode, control);
}

bool ClassRulesSetup::OnNotify(int id, NMHDR& header, LRESULT& result) {
    if (id != IDC_CLASSES_LIST || header.code != NM_DBLCLK) return false;
    OnEditServiceRules();
    result = 0;
    return true;
}

void ClassRulesSetup::OnEnableRules() {
    const bool on = IsItemChecked(IDC_CLASSES_ENABLE_RULES);
    EnableItem(IDC_CLASSES_LIST, on);
    EnableItem(IDC_CLASSES_HINT, on);
}

void ClassRulesSetup::OnEditServiceRules() {
    fw::ListView list(GetItem(IDC_CLASSES_LIST));
    // The row last selected, not the place clicked.
    const int row = list.GetSelectionMark();
    const std::string className = row >= 0 ? list.GetItemText(row, 0) : std::string();
    if (!EditRules(className)) return;
    // The count is refreshed before the write, so it shows the edited rules even when saving them
    // fails.
    if (row >= 0) list.SetItemText(row, 1, fw::Format("%d", RuleCount(className)));
    if (!SaveRules()) TellNotSaved();
}
