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
    m_mailClasses.SetExtendedStyle(m_mailClasses.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_mailClasses.InsertColumn(0, "Service", 180);
    m_mailClasses.InsertColumn(1, "Rate", 71, LVCFMT_RIGHT);
    // The last column takes the rest of the list's width.
    m_mailClasses.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER);
}

std::string CJUXXVNDlg::GetSelectedMailClass() const {
    int mark = static_cast<int>(m_mailClasses.Send(LVM_GETSELECTIONMARK));
    return mark < 0 ? std::string() : m_mailClasses.GetItemText(mark, 0);
}

int CJUXXVNDlg::IsServiceChecked(const std::string& serviceName) const {
    int row = m_services.FindItem(serviceName);
    return row >= 0 && m_services.GetItemData(row) == 0 && m_services.GetCheck(row) ? 1 : 0;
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
    m_services.SetItemData(row, available ? 0 : -1);
    m_services.SetItemState(row, 0, LVIS_SELECTED);
    m_services.Send(LVM_REDRAWITEMS, row, row);
}
