// The services list: its rows, the rules between them, and its own
// notifications (greyed rows drawn grey and never shown selected).
#include "app/CJUXXVNDlg.h"
#include "app/ServiceRowRead.h"
#include "foundation/MailClassVocabulary.h"
#include "framework/Format.h"
#include "framework/Seams.h"
#include "resources/MainDialogIds.h"

#include <vector>

#include <windowsx.h>

namespace {

const COLORREF kGreyedText = RGB(190, 190, 190);
const COLORREF kAvailableText = RGB(0, 0, 0);
const UINT kUnticked = INDEXTOSTATEIMAGEMASK(1);
const UINT kTicked = INDEXTOSTATEIMAGEMASK(2);

}  // namespace

void CJUXXVNDlg::FillServicesList() {
    const DWORD style = m_services.GetExtendedStyle();
    const DWORD wanted = LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT;
    if ((style & wanted) != wanted) m_services.SetExtendedStyle(style | wanted);
    if (m_services.GetColumnWidth(0) == 0) m_services.InsertColumn(0, "Service", 50);

    std::vector<std::string> candidates(vocabulary::kSpecialServices.begin(), vocabulary::kSpecialServices.end());
    if (m_settings.IsSbrLabelsEnabled()) candidates.push_back(vocabulary::kPayOnUseReturnLabel);

    const SettingsFlags displayed = m_settings.ReadSpecialServiceDisplay();
    const SettingsFlags ticked = m_settings.ReadAutoSelectSpecialServices();
    std::vector<std::string> rows, autoTicked;
    for (const std::string& name : candidates) {
        if (!displayed.Get(name)) continue;
        rows.push_back(name);
        if (ticked.Get(name)) autoTicked.push_back(name);
    }
    const bool rebuilt = ListServices(rows);
    // A tick like the operator's: the service's rules run.
    for (const std::string& name : autoTicked) m_services.SetCheck(FindServiceRow(name), true);
    // The same rows keep the width they were given.
    if (rebuilt) m_services.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
}

// New rows: available and unticked. The rows of the same services are kept
// rather than made again (a shown list rebuilt costs milliseconds a row);
// clearing their ticks is no operator's change, so no rule runs for it. A
// row already available, unticked and unselected is left alone.
bool CJUXXVNDlg::ListServices(const std::vector<std::string>& names) {
    const UINT cleared = INDEXTOSTATEIMAGEMASK(1);
    const UINT mask = LVIS_STATEIMAGEMASK | LVIS_SELECTED | LVIS_FOCUSED;
    // Each row read once: its name, value and state.
    std::vector<NamedServiceRow> shown;
    bool same = m_services.GetItemCount() == static_cast<int>(names.size());
    for (size_t row = 0; same && row < names.size(); ++row) {
        shown.push_back(ReadNamedServiceRow(m_services, static_cast<int>(row), mask));
        same = shown.back().name == names[row];
    }
    if (same) {
        // While held, the rows as read stand for the list until the hold ends.
        if (m_serviceRowHolds > 0 && !m_serviceRowsSeen) {
            m_seenServiceRows.clear();
            for (const NamedServiceRow& row : shown)
                m_seenServiceRows.push_back({row.name, row.item.lParam == 0, (row.item.state & LVIS_SELECTED) != 0});
            m_serviceRowsSeen = true;
        }
        m_refillingServices = true;
        bool changed = false;
        for (int row = 0; row < static_cast<int>(names.size()); ++row) {
            const LVITEMA& item = shown[row].item;
            // Every row available again; while held, like any other change of it.
            if (m_serviceRowHolds > 0) {
                m_heldServiceRows[row] = {true};
            } else if (item.lParam != 0) {
                m_services.SetItemData(row, 0);
                changed = true;
            }
            if ((item.state & mask) != cleared) {
                m_services.SetItemState(row, cleared, mask);
                changed = true;
            }
        }
        for (SeenServiceRow& seen : m_seenServiceRows) seen.selected = false;
        m_refillingServices = false;
        if (changed) m_services.Invalidate();
        return false;
    }
    // Other rows: what was held or seen of the old ones is gone with them.
    m_heldServiceRows.clear();
    m_serviceRowsSeen = false;
    m_services.Send(WM_SETREDRAW, FALSE);
    m_services.DeleteAllItems();
    for (const std::string& name : names) m_services.InsertItem(m_services.GetItemCount(), name, 0);
    m_services.Send(WM_SETREDRAW, TRUE);
    m_services.Invalidate();
    return true;
}

void CJUXXVNDlg::DisableAllServices() {
    for (const char* service : vocabulary::kSpecialServices) EnableServiceRow(service, false);
}

void CJUXXVNDlg::OnServiceToggled(const std::string& serviceName) {
    const int row = FindServiceRow(serviceName);
    const bool ticked = row >= 0 && m_services.GetCheck(row);
    switch (ApplyServiceRule(serviceName, ticked, *this)) {
    case ServiceRuleEnding::SelectClass:
        OnMailClassSelected();
        break;
    case ServiceRuleEnding::RerateFromNothing:
        m_snapshot.pounds = 0;
        m_snapshot.ounces = 0;
        RateAllClasses();
        break;
    case ServiceRuleEnding::RerateWithOnePound:
        m_snapshot.pounds += 1;
        RateAllClasses();
        break;
    case ServiceRuleEnding::Nothing:
        break;
    }
}

void CJUXXVNDlg::Warn(const std::string& text) {
    fw::ShowMessage(m_hwnd, text, "Service Options", MB_OK | MB_ICONEXCLAMATION);
}

bool CJUXXVNDlg::UspsInsuranceOver500() const {
    return m_settings.GetInsuranceType() == "USPS" && InsuredValue() > 500.00;
}

// Only a check box going from unticked to ticked or back runs the rules; the
// row's other state bits (selection, focus) may change with it.
LRESULT CJUXXVNDlg::OnServicesItemChanged(NMHDR& header) {
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    if (m_refillingServices || !m_services.IsVisible() || !(change.uChanged & LVIF_STATE) || change.iItem < 0)
        return 0;
    const UINT now = change.uNewState & LVIS_STATEIMAGEMASK;
    const UINT before = change.uOldState & LVIS_STATEIMAGEMASK;
    if ((now == kTicked && before == kUnticked) || (now == kUnticked && before == kTicked))
        OnServiceToggled(m_services.GetItemText(change.iItem, 0));
    return 0;
}

bool CJUXXVNDlg::IsServicesClickConsumed(const MSG& message) const {
    if (message.message == WM_LBUTTONDBLCLK) return true;
    if (message.message != WM_LBUTTONDOWN) return false;
    LVHITTESTINFO hit = {};
    hit.pt = {GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
    const int row = static_cast<int>(m_services.Send(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    return row >= 0 && m_services.GetItemData(row) == -1;
}

LRESULT CJUXXVNDlg::OnServicesCustomDraw(NMHDR& header) {
    auto& draw = reinterpret_cast<NMLVCUSTOMDRAW&>(header);
    const int row = static_cast<int>(draw.nmcd.dwItemSpec);
    switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        draw.clrText = m_services.GetItemData(row) == -1 ? kGreyedText : kAvailableText;
        return CDRF_NOTIFYPOSTPAINT;
    case CDDS_ITEMPOSTPAINT:
        if (m_services.GetItemData(row) == -1 && m_services.GetItemState(row, LVIS_SELECTED)) {
            m_services.SetItemState(row, 0, LVIS_SELECTED);
            m_services.Send(LVM_REDRAWITEMS, row, row);
        }
        return CDRF_DODEFAULT;
    default:
        return CDRF_DODEFAULT;
    }
}
