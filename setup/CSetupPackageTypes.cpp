/*
 * Edits the package types in a list view that holds the working data as text. Opening the dialog
 * formats the stored types into rows; Add and Edit pass a row's texts through the supplied editor,
 * and Remove deletes the marked row. The selection mark is the shared state: Edit, Remove and OK
 * act on it, and MarkRow moves it after each change. OK turns the rows back into a table, saves it
 * and keeps the marked name for the caller.
 */
#include "setup/CSetupPackageTypes.h"

#include "foundation/CSettings.h"
#include "foundation/PackagingType.h"
#include "framework/Format.h"
#include "framework/ListView.h"
#include "resources/SetupDialogIds.h"
#include "setup/SetupMessages.h"
#include "setup/SetupText.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const char kCaption[] = "Setup Package Types";

// A text that is not a number reads as 0.
double Dimension(const std::string& text) { return std::atof(text.c_str()); }

BOOL CALLBACK SetChildFont(HWND child, LPARAM font) {
    // WM_SETFONT does not hand over the font: the control only uses the handle, which the dialog
    // must keep alive and delete itself.
    SendMessageA(child, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
    SendMessageA(child, WM_USER + 101, 0, 0);
    // TRUE keeps EnumChildWindows going; FALSE would stop it after the first control.
    return TRUE;
}

}  // namespace

CSetupPackageTypes::CSetupPackageTypes(CSettings* settings, HWND parent, PackageTypeEditor editor)
    : Dialog(IDD_SETUP_PACKAGE_TYPES, parent), m_settings(settings), m_editor(std::move(editor)) {}

CSetupPackageTypes::~CSetupPackageTypes() {
    // The handle stays null if the dialog was never initialised, so there may be nothing to
    // delete.
    if (m_font) DeleteObject(m_font);
}

void CSetupPackageTypes::Tell(const std::string& text) const { TellSetup(Handle(), kCaption, text); }

// The list and buttons are placed in pixels for this one font.
void CSetupPackageTypes::ApplyDialogFont() {
    // A negative height asks for a character height of 11 pixels, without internal leading.
    m_font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Microsoft Sans Serif");
    EnumChildWindows(Handle(), SetChildFont, reinterpret_cast<LPARAM>(m_font));
}

void CSetupPackageTypes::LayOut() {
    struct Place {
        int id, left, top, width, height;
    };
    const Place places[] = {
        {IDC_PACKAGE_ADD, 15, 15, 90, 20},    {IDC_PACKAGE_EDIT, 110, 15, 90, 20},
        {IDC_PACKAGE_REMOVE, 205, 15, 90, 20}, {IDC_PACKAGE_LIST, 15, 45, 365, 109},
        {IDOK, 231, 169, 72, 24},             {IDCANCEL, 308, 169, 72, 24},
    };
    for (const Place& place : places)
        fw::Window(GetItem(place.id)).Move(place.left, place.top, place.width, place.height);
    RECT frame = GetWindowRect();
    // The client area is 395 by 208 pixels: the list and Cancel end at 380 and the lower buttons
    // at 169 + 24 = 193, which leaves 15 on the right and below. Frame and caption are added
    // because SetWindowPos takes the outer size.
    const int width = 395 + 2 * GetSystemMetrics(SM_CXDLGFRAME);
    const int height = 208 + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYDLGFRAME);
    // SWP_NOMOVE makes Windows ignore the left and top given here, so only the size changes.
    SetWindowPos(Handle(), nullptr, frame.left, frame.top, width, height, SWP_NOZORDER | SWP_NOMOVE);
}

bool CSetupPackageTypes::OnInitDialog() {
    ApplyDialogFont();
    fw::ListView list(GetItem(IDC_PACKAGE_LIST));
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    list.InsertColumn(0, "Name", 175);
    list.InsertColumn(1, "Length", 55, LVCFMT_RIGHT);
    list.InsertColumn(2, "Width", 55, LVCFMT_RIGHT);
    list.InsertColumn(3, "Height", 55, LVCFMT_RIGHT);

    const int count = m_settings->GetPackagingTypeCount();
    // Package types are numbered from 1 in the settings, unlike the rows, which count from 0.
    for (int n = 1; n <= count; ++n) {
        PackagingType type = m_settings->GetPackagingType(n);
        // The cells hold text that OK parses again: 9.5 is shown as 9.50 and reads back as 9.5.
        PackageTypeTexts texts{type.Name, fw::Format("%.2f", type.Length), fw::Format("%.2f", type.Width),
                               fw::Format("%.2f", type.Height)};
        InsertRow(texts);
    }
    EnableRowButtons(count > 0);
    LayOut();
    return true;
}

bool CSetupPackageTypes::OnCommand(int id, int notifyCode, HWND control) {
    if (notifyCode != BN_CLICKED) return false;
    switch (id) {
    case IDC_PACKAGE_ADD: OnAdd(); return true;
    case IDC_PACKAGE_EDIT: OnEdit(); return true;
    case IDC_PACKAGE_REMOVE: OnRemove(); return true;
    default: return false;
    }
}

bool CSetupPackageTypes::OnNotify(int id, NMHDR& header, LRESULT& result) {
    if (id != IDC_PACKAGE_LIST || header.code != NM_DBLCLK) return false;
    OnListDoubleClick();
    result = 0;
    return true;
}

void CSetupPackageTypes::OnListDoubleClick() {
    // With no row marked a double click does nothing, whereas the Edit button would ask for a
    // selection.
    if (fw::ListView(GetItem(IDC_PACKAGE_LIST)).GetSelectionMark() >= 0) OnEdit();
}

void CSetupPackageTypes::EnableRowButtons(bool enable) {
    EnableItem(IDC_PACKAGE_EDIT, enable);
    EnableItem(IDC_PACKAGE_REMOVE, enable);
}

int CSetupPackageTypes::InsertRow(const PackageTypeTexts& texts) {
    fw::ListView list(GetItem(IDC_PACKAGE_LIST));
    // The list keeps itself sorted: the row lands in its place.
    int row = list.InsertItem(list.GetItemCount(), texts.name);
    // The other columns must go to the row InsertItem returned; the item count passed in is only a
    // wish, and sorting may place the name earlier.
    SetDimensions(row, texts);
    return row;
}

void CSetupPackageTypes::SetDimensions(int row, const PackageTypeTexts& texts) {
    fw::ListView list(GetItem(IDC_PACKAGE_LIST));
    list.SetItemText(row, 1, texts.length);
    list.SetItemText(row, 2, texts.width);
    list.SetItemText(row, 3, texts.height);
}

void CSetupPackageTypes::MarkRow(int row) {
    fw::ListView list(GetItem(IDC_PACKAGE_LIST));
    list.SetFocus();
    list.EnsureVisible(row);
    list.SetSelectionMark(row);
    list.Select(row);
}

bool CSetupPackageTypes::EditTexts(PackageTypeTexts& texts) {
    // A refused name opens the editor again with the texts just entered. A missing editor counts
    // as cancelled.
    while (m_editor && m_editor(Handle(), texts)) {
        if (IsStorablePackageTypeName(texts.name)) return true;
        Tell("A package type name can hold at most 127 characters and no comma.");
    }
    return false;
}

void CSetupPackageTypes::OnAdd() {
    fw::ListView list(GetItem(IDC_PACKAGE_LIST));
    // The limit is checked before the editor opens, and OK relies on it because it does not count
    // again.
    if (list.GetItemCount() >= CSettings::MaxPackagingTypes) {
        Tell(fw::Format("At most %d package types can be kept.", static_cast<int>(CSettings::MaxPackagingTypes)));
        return;
    }
    PackageTypeTexts texts;
    if (!EditTexts(texts)) return;
    MarkRow(InsertRow(texts));
    EnableRowButtons(true);
}

void CSetupPackageTypes::OnEdit() {
    fw::ListView list(GetItem(IDC_PACKAGE_LIST));
    int row = list.GetSelectionMark();
    if (row < 0) {
        Tell("Please select a package type to edit.");
        return;
    }
    PackageTypeTexts texts{list.GetItemText(row, 0), list.GetItemText(row, 1), list.GetItemText(row, 2),
                           list.GetItemText(row, 3)};
    const std::string oldName = texts.name;
    if (!EditTexts(texts)) return;
    // A new name can change the sorted position, so the row is removed and inserted afresh, and
    // its new index is the one to mark. With the name unchanged the row stays and only its
    // dimensions are rewritten.
    if (texts.name != oldName) {
        list.DeleteItem(row);
        row = InsertRow(texts);
    } else {
        SetDimensions(row, texts);
    }
    MarkRow(row);
}

void CSetupPackageTypes::OnRemove() {
    fw::ListView list(GetItem(IDC_PACKAGE_LIST));
    int row = list.GetSelectionMark();
    if (row < 0) {
        Tell("Please select a package type to remove.");
        return;
    }
    list.DeleteItem(row);
    const int count = list.GetItemCount();
    if (count == 0) {
        // Clearing the mark makes OK report an empty chosen name once the list is empty.
        list.SetSelectionMark(-1);
        EnableRowButtons(false);
        return;
    }
    // The mark goes to the row that moved up, or to the new last one. Of four rows, removing row 1
    // marks row 1 again, and removing row 3 marks row 2.
    MarkRow(row < count ? row : count - 1);
}

void CSetupPackageTypes::OnOK() {
    fw::ListView list(GetItem(IDC_PACKAGE_LIST));
    const int count = list.GetItemCount();
    // SavePackagingTypes gets a pointer without a count, so one zeroed entry follows the last row.
    // An empty list still yields that one entry.
    std::vector<PackagingType> table(static_cast<size_t>(count) + 1, PackagingType{});
    for (int row = 0; row < count; ++row) {
        PackagingType& type = table[static_cast<size_t>(row)];
        const std::string name = list.GetItemText(row, 0);
        // The entry starts zeroed and its last byte is never written, so the name stays terminated
        // even when strncpy fills the rest.
        strncpy(type.Name, name.c_str(), sizeof type.Name - 1);
        type.Length = Dimension(list.GetItemText(row, 1));
        type.Width = Dimension(list.GetItemText(row, 2));
        type.Height = Dimension(list.GetItemText(row, 3));
    }
    if (!m_settings->SavePackagingTypes(table.data())) {
        TellNotSaved(Handle(), kCaption, m_settings->GetIniPath());
        return;
    }
    // The name is copied while the list still exists, since callers ask for it after the dialog
    // has closed.
    const int chosen = list.GetSelectionMark();
    m_chosenTypeName = chosen >= 0 ? list.GetItemText(chosen, 0) : std::string();
    EndDialog(IDOK);
}
