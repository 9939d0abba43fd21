// The ship-from list, the class list and the rows of the services list.
#include "app/CJUXXVNDlg.h"
#include "app/ServiceRowRead.h"
#include "foundation/MailClassVocabulary.h"
#include "foundation/TextCase.h"
#include "resources/MainDialogIds.h"

// Fills the ship-from list, sets up the class list and reads and changes rows of the services
// list. A services row carries its availability in its item value, 0 for available and -1 for not,
// and its tick in its state image. Between HoldServiceRows and the matching ReleaseServiceRows,
// EnableServiceRow notes availability in m_heldServiceRows, and names are looked up in the
// snapshot m_seenServiceRows. Availability checks ask the held rows first, so they already see a
// change that is not yet drawn. The last release writes the rows that differ and repaints once.
void CJUXXVNDlg::FillShipFromList() {
    m_shipFrom.ResetContent();
    m_shipFrom.AddString("Use label layout address");
    for (int n = 1, count = m_settings.GetShipFromCount(); n <= count; ++n)
        m_shipFrom.AddString(m_settings.GetShipFromId(n));
}

void CJUXXVNDlg::SetUpClassList() {
    // The service column keeps its width; a name cut in it unfolds in its tip.
    m_mailClasses.SetExtendedStyle(m_mailClasses.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
    m_mailClasses.InsertColumn(0, "Service", 180);
    m_mailClasses.InsertColumn(1, "Rate", 71, LVCFMT_RIGHT);
    // The last column takes the rest of the list's width.
    m_mailClasses.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER);
}

std::string CJUXXVNDlg::GetSelectedMailClass() const {
    // The mark is -1 when the list has none, which gives an empty name.
    int mark = static_cast<int>(m_mailClasses.Send(LVM_GETSELECTIONMARK));
    return mark < 0 ? std::string() : m_mailClasses.GetItemText(mark, 0);
}

namespace {

// A services row's item value and state, in one read.
LVITEMA ReadServiceRow(const fw::ListView& services, int row) {
    LVITEMA item = {};
    item.mask = LVIF_PARAM | LVIF_STATE;
    item.iItem = row;
    item.stateMask = LVIS_STATEIMAGEMASK | LVIS_SELECTED;
    services.Send(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    return item;
}

}  // namespace

// Reads every row once at the first call of a hold and returns the same snapshot afterwards. The
// reference is to the member itself, so EnableServiceRow can update an entry in place.
std::vector<CJUXXVNDlg::SeenServiceRow>& CJUXXVNDlg::SeenServiceRows() const {
    if (m_serviceRowsSeen) return m_seenServiceRows;
    m_seenServiceRows.clear();
    for (int row = 0, rows = m_services.GetItemCount(); row < rows; ++row) {
        const NamedServiceRow read = ReadNamedServiceRow(m_services, row, LVIS_SELECTED);
        m_seenServiceRows.push_back({read.name, read.item.lParam == 0, (read.item.state & LVIS_SELECTED) != 0});
    }
    m_serviceRowsSeen = true;
    return m_seenServiceRows;
}

int CJUXXVNDlg::FindServiceRow(const std::string& serviceName) const {
    // Outside a hold the list control does the search; during one the snapshot is searched without
    // regard to case, and the first match wins.
    if (m_serviceRowHolds == 0) return m_services.FindItem(serviceName);
    const std::vector<SeenServiceRow>& rows = SeenServiceRows();
    for (size_t row = 0; row < rows.size(); ++row)
        if (EqualsNoCase(rows[row].name, serviceName)) return static_cast<int>(row);
    return -1;
}

int CJUXXVNDlg::IsServiceChecked(const std::string& serviceName) const {
    const int row = FindServiceRow(serviceName);
    return row >= 0 && IsServiceRowTicked(row) ? 1 : 0;
}

bool CJUXXVNDlg::IsServiceRowTicked(int row) const {
    const LVITEMA item = ReadServiceRow(m_services, row);
    // State image 2 is the ticked box and 1 the empty one. An unavailable row counts as unticked
    // even if its box is ticked.
    return IsServiceRowAvailable(row, item.lParam) && (item.state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
}

// Each row's name, value and state in one read.
ServiceTicks CJUXXVNDlg::ReadServiceTicks() const {
    ServiceTicks ticks;
    for (int row = 0, rows = m_services.GetItemCount(); row < rows; ++row) {
        const NamedServiceRow read = ReadNamedServiceRow(m_services, row, LVIS_STATEIMAGEMASK);
        const bool ticked = IsServiceRowAvailable(row, read.item.lParam) &&
                            (read.item.state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
        ticks.rows.push_back({read.name, ticked});
    }
    return ticks;
}

// A held value wins over the shown one: a row shown with -1 but held as available gives true.
bool CJUXXVNDlg::IsServiceRowAvailable(int row, LPARAM shown) const {
    const auto held = m_heldServiceRows.find(row);
    return held != m_heldServiceRows.end() ? held->second.available : shown == 0;
}

void CJUXXVNDlg::SetServiceCheck(const std::string& serviceName, bool checked) {
    int row = FindServiceRow(serviceName);
    if (row < 0) return;
    m_services.SetCheck(row, checked);
    // Unticking also drops the fee; ticking leaves it as it is.
    if (!checked) SetServiceFee(serviceName, 0);
}

void CJUXXVNDlg::SetServiceFee(const std::string& name, double fee) {
    if (name == vocabulary::kInsurance) m_insuranceFee = fee;
}

void CJUXXVNDlg::EnableServiceRow(const std::string& serviceName, bool available) {
    if (!m_services.IsVisible()) return;
    int row = FindServiceRow(serviceName);
    if (row < 0) return;
    // A row that already reads so and is not selected needs nothing.
    if (m_serviceRowHolds > 0) {
        SeenServiceRow& seen = SeenServiceRows()[row];
        // The snapshot's flag is turned back into an item value, so that an earlier held change to
        // this row still takes precedence in the comparison.
        if (IsServiceRowAvailable(row, seen.shownAvailable ? 0 : -1) == available && !seen.selected) return;
        m_heldServiceRows[row] = {available};
        // The selection is cleared at once, as the release skips rows whose availability ends up
        // unchanged.
        if (seen.selected) m_services.SetItemState(row, 0, LVIS_SELECTED);
        seen.selected = false;
        return;
    }
    const LVITEMA item = ReadServiceRow(m_services, row);
    if (IsServiceRowAvailable(row, item.lParam) == available && !(item.state & LVIS_SELECTED)) return;
    ShowServiceRow(row, available);
}

void CJUXXVNDlg::ShowServiceRow(int row, bool available) {
    MarkServiceRow(row, available);
    m_services.Send(LVM_REDRAWITEMS, row, row);
}

// The row's availability and look are drawn from its item value; the value
// and the selection change in one write.
void CJUXXVNDlg::MarkServiceRow(int row, bool available) {
    LVITEMA item = {};
    item.mask = LVIF_PARAM | LVIF_STATE;
    item.iItem = row;
    item.lParam = available ? 0 : -1;
    // The state written is 0 under this mask, so the row is deselected while its tick stays.
    item.stateMask = LVIS_SELECTED;
    m_services.Send(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    if (m_serviceRowsSeen && row < static_cast<int>(m_seenServiceRows.size()))
        m_seenServiceRows[row] = {m_seenServiceRows[row].name, available, false};
}

// Holds nest: only the outermost one discards the snapshot, and each needs its own release.
void CJUXXVNDlg::HoldServiceRows() {
    if (m_serviceRowHolds++ == 0) m_serviceRowsSeen = false;
}

// Only the rows whose availability differs from what the list shows change.
void CJUXXVNDlg::ReleaseServiceRows() {
    if (--m_serviceRowHolds > 0) return;
    std::map<int, HeldServiceRow> held;
    // Emptied before the rows are written, so that a check made during the writes goes by the
    // list's own values.
    held.swap(m_heldServiceRows);
    if (held.empty()) {
        m_serviceRowsSeen = false;
        return;
    }
    const std::vector<SeenServiceRow>& seen = SeenServiceRows();
    int first = -1, last = -1;
    for (const auto& row : held) {
        if (row.first >= static_cast<int>(seen.size()) || seen[row.first].shownAvailable == row.second.available)
            continue;
        MarkServiceRow(row.first, row.second.available);
        // The map runs in ascending row order: changed rows 2, 5 and 7 give the range 2 to 7.
        if (first < 0) first = row.first;
        last = row.first;
    }
    m_serviceRowsSeen = false;
    // One repaint for the rows that changed.
    if (first >= 0) m_services.InvalidateRows(first, last);
}
