// The ship-from list, the class list and the rows of the services list.
#include "app/CJUXXVNDlg.h"
#include "resources/MainDialogIds.h"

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

int CJUXXVNDlg::IsServiceChecked(const std::string& serviceName) const {
    const int row = m_services.FindItem(serviceName);
    return row >= 0 && IsServiceRowTicked(row) ? 1 : 0;
}

bool CJUXXVNDlg::IsServiceRowTicked(int row) const {
    const LVITEMA item = ReadServiceRow(m_services, row);
    return item.lParam == 0 && (item.state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
}

void CJUXXVNDlg::SetServiceCheck(const std::string& serviceName, bool checked) {
    int row = m_services.FindItem(serviceName);
    if (row < 0) return;
    m_services.SetCheck(row, checked);
    if (!checked) SetServiceFee(serviceName, 0);
}

void CJUXXVNDlg::SetServiceFee(const std::string& name, double fee) {
    if (name == "Insurance") m_insuranceFee = fee;
}

void CJUXXVNDlg::EnableServiceRow(const std::string& serviceName, bool available) {
    if (!m_services.IsVisible()) return;
    int row = m_services.FindItem(serviceName);
    if (row < 0) return;
    const LPARAM value = available ? 0 : -1;
    // A row that already reads so and is not selected needs nothing.
    const LVITEMA item = ReadServiceRow(m_services, row);
    if (item.lParam == value && !(item.state & LVIS_SELECTED)) return;
    m_services.SetItemData(row, value);
    m_services.SetItemState(row, 0, LVIS_SELECTED);
    m_services.Send(LVM_REDRAWITEMS, row, row);
}
