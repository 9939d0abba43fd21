/*
 * Shows key and value pairs in a two-column list and lets the user add, overwrite and delete them
 * before saving. The read callback fills the list once at the start; from then on the list control
 * itself holds the working data, and OnOK collects its rows for the write callback. The form
 * decides which column the typed box feeds and supplies the headers, messages and choices.
 */
#include "setup/TranslationDialog.h"

#include "framework/ComboBox.h"
#include "framework/Edit.h"
#include "framework/ListView.h"
#include "integration/IntegrationSettings.h"
#include "resources/IntegrationSetupDialogIds.h"
#include "setup/SetupMessages.h"

namespace {

constexpr char kCaption[] = "Setup Translation";
constexpr int kKeyWidth = 180;
// What the settings file keeps of a key or a value.
constexpr int kTextRoom = 255;

}  // namespace

// The form's choices stay a plain pointer, so the vector behind it must live at least until
// OnInitDialog has copied its texts into the combo box.
TranslationDialog::TranslationDialog(Form form, Pairs read, Write write, HWND parent)
    : Dialog(form.templateId, parent), m_form(std::move(form)), m_read(std::move(read)), m_write(std::move(write)) {}

bool TranslationDialog::OnInitDialog() {
    fw::ListView list(GetItem(IDC_TRANSLATION_LIST));
    // A pair whose column is too narrow for it shows whole in its tool tip.
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    list.InsertColumn(0, m_form.keyHeader, kKeyWidth);
    list.InsertColumn(1, m_form.valueHeader, m_form.valueWidth);
    std::vector<std::string> keys, values;
    m_read(keys, values);
    fw::ComboBox choices(GetItem(IDC_TRANSLATION_TARGET));
    for (const std::string& choice : *m_form.choices) choices.AddString(choice);
    choices.FitDroppedWidthToItems();
    for (size_t i = 0; i < keys.size(); ++i) {
        // The text for column 1 goes to the row InsertItem reports, which need not be i if the
        // control sorts. With three keys and two values, the third row gets an empty value.
        const int row = list.InsertItem(static_cast<int>(i), keys[i]);
        list.SetItemText(row, 1, i < values.size() ? values[i] : std::string());
    }
    // On the last column this width also fills the rest of the list, so the form's valueWidth is
    // only a starting width.
    list.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER);
    // Preselects the first choice, so Add has a program value even when the user never opens the
    // list.
    choices.SetCurSel(0);
    fw::Edit(GetItem(IDC_TRANSLATION_VALUE)).LimitText(kTextRoom);
    return true;
}

bool TranslationDialog::OnCommand(int id, int notifyCode, HWND) {
    // The edit and combo boxes send their own notifications through here too; only clicks count.
    if (notifyCode != BN_CLICKED) return false;
    if (id == IDC_TRANSLATION_ADD) {
        OnAdd();
        return true;
    }
    if (id == IDC_TRANSLATION_DELETE) {
        OnDelete();
        return true;
    }
    return false;
}

// The casts below hold because both notification structures begin with an NMHDR, and the code is
// checked before each cast.
bool TranslationDialog::OnNotify(int id, NMHDR& header, LRESULT&) {
    if (id != IDC_TRANSLATION_LIST) return false;
    if (header.code == LVN_GETINFOTIPA) {
        ShowPairTip(reinterpret_cast<NMLVGETINFOTIPA&>(header));
        return true;
    }
    if (header.code != LVN_KEYDOWN) return false;
    OnListKeyDown(reinterpret_cast<NMLVKEYDOWN&>(header).wVKey);
    return true;
}

void TranslationDialog::OnListKeyDown(WORD key) {
    if (key == VK_DELETE) OnDelete();
}

void TranslationDialog::ShowPairTip(NMLVGETINFOTIPA& tip) const {
    fw::ListView list(GetItem(IDC_TRANSLATION_LIST));
    const std::string text = m_form.keyHeader + ": " + list.GetItemText(tip.iItem, 0) + "\r\n" +
                             m_form.valueHeader + ": " + list.GetItemText(tip.iItem, 1);
    if (!tip.pszText || tip.cchTextMax <= 0) return;
    // Copies at most cchTextMax - 1 characters and ends with a zero, so a long pair is cut to the
    // tip's buffer.
    lstrcpynA(tip.pszText, text.c_str(), tip.cchTextMax);
}

void TranslationDialog::Tell(const std::string& text) const { TellSetup(Handle(), kCaption, text); }

void TranslationDialog::OnAdd() {
    const std::string typed = GetItemText(IDC_TRANSLATION_VALUE);
    const std::string chosen = GetItemText(IDC_TRANSLATION_TARGET);
    if (typed.empty()) {
        Tell(m_form.emptyMessage);
        ::SetFocus(GetItem(m_form.focusOnEmpty));
        return;
    }
    // With keyIsTyped, typing "A1" and choosing "Ground" gives the pair A1, Ground; without it the
    // same input gives Ground, A1.
    const std::string key = m_form.keyIsTyped ? typed : chosen;
    const std::string value = m_form.keyIsTyped ? chosen : typed;
    fw::ListView list(GetItem(IDC_TRANSLATION_LIST));
    // An existing key keeps its row and spelling and only its value changes: adding "abc" over
    // "ABC" leaves "ABC" in column 0.
    int row = list.FindItem(key);  // whole text, without regard to case
    if (row < 0) {
        row = list.InsertItem(list.GetItemCount(), key);
        list.EnsureVisible(row);
    }
    list.SetItemText(row, 1, value);
    SetItemText(IDC_TRANSLATION_VALUE, "");
    ::SetFocus(GetItem(IDC_TRANSLATION_VALUE));
}

// Serves both the Delete button and the Delete key, and goes by the selection mark.
void TranslationDialog::OnDelete() {
    fw::ListView list(GetItem(IDC_TRANSLATION_LIST));
    int mark = list.GetSelectionMark();
    if (mark < 0 || mark >= list.GetItemCount()) {
        Tell("Please select a translation to delete.");
        return;
    }
    list.DeleteItem(mark);
    const int count = list.GetItemCount();
    // Deleting the last of three rows leaves count 2 and mark 2, so the mark steps back to 1. For
    // any other row it stays and now names the row that moved up.
    if (mark >= count) --mark;
    if (count == 0) {
        // Clears the mark, so another Delete on the empty list gets the message above.
        list.SetSelectionMark(-1);
        return;
    }
    list.SetSelectionMark(mark);
    list.Select(mark);
}

void TranslationDialog::OnOK() {
    fw::ListView list(GetItem(IDC_TRANSLATION_LIST));
    std::vector<std::string> keys, values;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        keys.push_back(list.GetItemText(row, 0));
        values.push_back(list.GetItemText(row, 1));
    }
    // Returning without EndDialog keeps the edited rows on screen for another try.
    if (!m_write(keys, values)) {
        TellNotSaved(Handle(), kCaption, integrationsettings::IniPath());
        return;
    }
    EndDialog(IDOK);
}
