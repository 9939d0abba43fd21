/*
 * Lets the user pick a data source and table and map the table's columns to fields on tabbed
 * pages. The pickers change m_working, LoadColumnNames reads that table's columns into m_columns,
 * and each page refills its boxes from them. m_opened keeps the connection as it was at the start,
 * so that MappingUnseen can tell whether the stored mapping was ever on screen.
 */
#include "setup/MappingDialog.h"

#include "framework/Seams.h"
#include "framework/Tab.h"
#include "integration/CJuxDataSource.h"
#include "integration/CdlgDataSource.h"
#include "integration/CdlgTable.h"
#include "resources/IntegrationSetupDialogIds.h"
#include "setup/SetupMessages.h"

MappingDialog::MappingDialog(int templateId, HWND parent, std::string caption)
    : Dialog(templateId, parent), m_caption(std::move(caption)) {}

MappingDialog::~MappingDialog() = default;

// Pages must be added before the dialog opens, since OnInitDialog builds the tabs and page windows
// from these two vectors. The same index serves for a tab and its page.
void MappingDialog::AddPage(const char* tabText, std::unique_ptr<MappingPage> page) {
    m_tabTexts.push_back(tabText);
    m_pages.push_back(std::move(page));
}

bool MappingDialog::OnInitDialog() {
    fw::Tab tabs(GetItem(IDC_MAPPING_TABS));
    for (size_t i = 0; i < m_tabTexts.size(); ++i) tabs.InsertItem(static_cast<int>(i), m_tabTexts[i]);
    tabs.FitFixedWidthToTexts();

    // The tab's display area, in the dialog's client coordinates.
    RECT area = tabs.GetClientRect();
    // Turns the whole control's rectangle into the part below the tabs, still measured from the
    // tab control's own corner.
    tabs.AdjustRect(false, area);
    RECT frame = tabs.GetWindowRect();
    // A null source window means screen coordinates, and the rectangle is converted as two points.
    // The offset then moves the area into the dialog: a left edge of 4 in a tab control at 10
    // becomes 14.
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&frame), 2);
    OffsetRect(&area, frame.left, frame.top);
    for (auto& page : m_pages) {
        page->CreateIn(Handle());
        page->Move(area.left, area.top, area.right - area.left, area.bottom - area.top, true);
    }

    // m_opened is not changed after this; the pickers touch m_working only.
    m_working = m_opened = StoredConnection();
    if (!m_working.dataSource.empty()) {
        SetItemText(IDC_MAPPING_SOURCE, m_working.dataSource);
        SetItemText(IDC_MAPPING_TABLE, m_working.table);
        EnableItem(IDC_MAPPING_SELECT_TABLE, true);
        if (!m_working.table.empty()) m_columnsLoaded = LoadColumnNames();
    } else {
        EnableItem(IDC_MAPPING_SELECT_TABLE, false);
    }
    const MappingPage::StoredColumn stored = StoredColumns();
    // All boxes are filled before any stored column is selected, because the selection searches
    // the box's own items. If the columns could not be read, the boxes hold just the blank entry.
    for (auto& page : m_pages) page->FillColumnCombos(m_columns);
    for (auto& page : m_pages) page->SelectStoredMapping(stored);
    tabs.SetCurSel(0);
    ShowPage(0);
    return true;
}

// Appends to m_columns without clearing it, so a caller that may already hold columns must empty
// it first, as OnSelectTable does. Each failure shows the source's own error text and leaves
// m_columns as it was.
bool MappingDialog::LoadColumnNames() {
    CJuxDataSource source;
    if (!source.Open(m_working.dataSource.c_str(), m_working.username.c_str(), m_working.password.c_str())) {
        fw::ShowMessage(Handle(), source.GetLastError(), "Error opening data source", MB_OK);
        return false;
    }
    if (!source.GetColumns(m_working.table, m_working.schema, m_working.catalog)) {
        fw::ShowMessage(Handle(), source.GetLastError(), "Error getting field names", MB_OK);
        source.Close();
        return false;
    }
    // Columns are numbered from 1, not 0.
    for (int n = 1; n <= source.GetColumnCount(); ++n) m_columns.push_back(source.GetColumnName(n));
    source.Close();
    return true;
}

bool MappingDialog::OnCommand(int id, int notifyCode, HWND) {
    if (notifyCode != BN_CLICKED) return false;
    if (id == IDC_MAPPING_SELECT_SOURCE) {
        OnSelectDataSource();
        return true;
    }
    if (id == IDC_MAPPING_SELECT_TABLE) {
        OnSelectTable();
        return true;
    }
    return false;
}

bool MappingDialog::OnNotify(int id, NMHDR& header, LRESULT&) {
    if (id != IDC_MAPPING_TABS || header.code != TCN_SELCHANGE) return false;
    OnTabChanged();
    return true;
}

void MappingDialog::ResetMapping() {
    m_columns.clear();
    for (auto& page : m_pages) page->FillColumnCombos(m_columns);
}

void MappingDialog::OnSelectDataSource() {
    CdlgDataSource picker(Handle());
    picker.dataSource = m_working.dataSource;
    picker.username = m_working.username;
    picker.password = m_working.password;
    if (picker.DoModal() != IDOK) return;
    // Another source makes the table and its columns meaningless, so both go, and the boxes fall
    // back to blank. The same source with a new login keeps the table and the mapping.
    if (m_working.dataSource.empty() || m_working.dataSource != picker.dataSource) {
        m_working.table.clear();
        SetItemText(IDC_MAPPING_TABLE, "");
        m_columnsLoaded = false;
        ResetMapping();
    }
    m_working.dataSource = picker.dataSource;
    m_working.username = picker.username;
    m_working.password = picker.password;
    SetItemText(IDC_MAPPING_SOURCE, m_working.dataSource);
    EnableItem(IDC_MAPPING_SELECT_TABLE, true);
}

void MappingDialog::OnSelectTable() {
    CdlgTable picker(Handle());
    picker.dataSource = m_working.dataSource;
    picker.username = m_working.username;
    picker.password = m_working.password;
    picker.table = m_working.table;
    picker.schema = m_working.schema;
    picker.catalog = m_working.catalog;
    picker.fullyQualified = m_working.useFullName;
    if (picker.DoModal() != IDOK) return;
    // Choosing the same table again stops here, as refilling the boxes would throw away every
    // choice made in them.
    if (picker.table == m_working.table && picker.schema == m_working.schema && picker.catalog == m_working.catalog)
        return;
    m_working.table = picker.table;
    m_working.schema = picker.schema;
    m_working.catalog = picker.catalog;
    m_working.useFullName = picker.fullyQualified;
    SetItemText(IDC_MAPPING_TABLE, m_working.table);
    // Cleared first, so a failed read leaves the boxes with the blank entry alone rather than the
    // former table's columns.
    m_columns.clear();
    m_columnsLoaded = LoadColumnNames();
    for (auto& page : m_pages) page->FillColumnCombos(m_columns);
}

void MappingDialog::OnTabChanged() { ShowPage(fw::Tab(GetItem(IDC_MAPPING_TABS)).GetCurSel()); }

void MappingDialog::ShowPage(int index) const {
    for (size_t i = 0; i < m_pages.size(); ++i)
        m_pages[i]->Show(static_cast<int>(i) == index ? SW_SHOW : SW_HIDE);
}

void MappingDialog::RefuseSave(const std::string& text, int boxId) const {
    TellSetup(Handle(), m_caption, text);
    // Selecting a tab from code sends no TCN_SELCHANGE, so the page has to be brought forward by
    // hand. The box must be on the first page, and there must be at least one page.
    fw::Tab(GetItem(IDC_MAPPING_TABS)).SetCurSel(0);
    ShowPage(0);
    ::SetFocus(m_pages[0]->GetItem(boxId));
}

void MappingDialog::CollectFieldMapping(std::vector<std::string>& fields, std::vector<std::string>& columns) const {
    for (const auto& page : m_pages) page->CollectFieldMapping(fields, columns);
}

// All three conditions are needed: once the columns are read, or another table is chosen, the
// boxes count as the user's answer. With no stored table there is nothing to keep. SameTable
// ignores the login, so a new user name alone does not change the result.
bool MappingDialog::MappingUnseen() const {
    return !m_columnsLoaded && !m_opened.table.empty() && m_working.SameTable(m_opened);
}
