/*
 * One tab page of a mapping dialog: each row ties a drop-down box to a field. The boxes are filled
 * with the columns first, then the stored choices are selected, and on Save the non-blank rows are
 * collected as pairs. The page also stops Enter and Escape from reaching the dialog's own
 * handling.
 */
#include "setup/MappingPage.h"

#include "framework/ComboBox.h"

MappingPage::MappingPage(int templateId, std::vector<MappingRow> rows)
    : Dialog(templateId), m_rows(std::move(rows)) {}

// The constructor passes no parent to Dialog, so it has to be set before the window is created.
bool MappingPage::CreateIn(HWND parent) {
    SetParentWindow(parent);
    return Create();
}

bool MappingPage::OnInitDialog() {
    CWYVtab::EnableTabTexture(Handle());
    return true;
}

bool MappingPage::PreTranslateMessage(MSG& message) {
    if (message.message != WM_KEYDOWN || (message.wParam != VK_RETURN && message.wParam != VK_ESCAPE)) return false;
    // Keys meant for windows outside this page are left to others.
    if (!IsChild(Handle(), message.hwnd)) return false;
    // A control that takes the key itself (an open drop-down list closes
    // with it) gets it, and Enter still presses a focused button of the page.
    const LRESULT code =
        SendMessageA(message.hwnd, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&message));
    if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return false;
    // Both button flags are tested, since a focused push button may report itself as default or as
    // plain.
    if (message.wParam == VK_RETURN && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) return false;
    // Otherwise the dialog's own handling would save or close the whole
    // dialog: the key ends here.
    return true;
}

void MappingPage::FillColumnCombos(const std::vector<std::string>& columns) const {
    for (const MappingRow& row : m_rows) {
        fw::ComboBox box(GetItem(row.boxId));
        box.ResetContent();
        // The blank entry means "not mapped" and has to be item 0, which SelectStoredMapping falls
        // back to.
        box.AddString("");
        for (const std::string& column : columns) box.AddString(column);
        box.SetCurSel(0);
    }
}

void MappingPage::SelectStoredMapping(const StoredColumn& stored) const {
    for (const MappingRow& row : m_rows) {
        fw::ComboBox box(GetItem(row.boxId));
        const std::string column = stored(row.field);
        const int found = column.empty() ? CB_ERR : box.FindStringExact(column);
        // Not found (-1) and the blank entry (0) both end at blank, so a stored column the table
        // no longer has shows as unmapped.
        box.SetCurSel(found > 0 ? found : 0);
    }
}

void MappingPage::CollectFieldMapping(std::vector<std::string>& fields, std::vector<std::string>& columns) const {
    for (const MappingRow& row : m_rows) {
        // A row may have no field name; its box is then left out of the pairs.
        if (!row.field) continue;
        const std::string column = GetItemText(row.boxId);
        if (column.empty()) continue;
        // Both vectors grow together, so entry i of one belongs to entry i of the other, across
        // pages too.
        fields.push_back(row.field);
        columns.push_back(column);
    }
}

std::vector<MappingRow> RubberStampRows() {
    static const char* const kStamps[] = {"RubberStamp1", "RubberStamp2", "RubberStamp3", "RubberStamp4",
                                          "RubberStamp5", "RubberStamp6", "RubberStamp7", "RubberStamp8",
                                          "RubberStamp9", "RubberStamp10"};
    std::vector<MappingRow> rows;
    // The boxes need consecutive control ids, 1007 for "RubberStamp1" up to 1016 for
    // "RubberStamp10".
    for (int i = 0; i < 10; ++i) rows.push_back({1007 + i, kStamps[i]});
    return rows;
}
