// The class list: which classes the destination lists, which row starts
// selected, and the list's own notifications.
#include "app/CJUXXVNDlg.h"
#include "foundation/MailClassVocabulary.h"
#include "foundation/TextCase.h"
#include "resources/MainDialogIds.h"

#include <vector>

namespace {

template <class Names>
void Append(std::vector<std::string>& list, const Names& names, const SettingsFlags& displayed) {
    for (const char* name : names)
        if (displayed.Get(name)) list.push_back(name);
}

}  // namespace

void CJUXXVNDlg::FillMailClassList() {
    const bool international = m_address.IsInternational() != 0;
    const bool consolidator = m_settings.IsConsolidatorEnabled() != 0;
    std::vector<std::string> names;
    if (international) {
        const SettingsFlags displayed = m_settings.ReadGlobalClassDisplay();
        Append(names, vocabulary::kInternationalClasses, displayed);
        if (consolidator) Append(names, vocabulary::kInternationalConsolidatorClasses, displayed);
    } else {
        const SettingsFlags displayed = m_settings.ReadDomesticClassDisplay();
        Append(names, vocabulary::kDomesticClasses, displayed);
        if (consolidator) Append(names, vocabulary::kDomesticConsolidatorClasses, displayed);
    }
    const bool rebuilt = ListClasses(names);
    if (m_listIsInternational != (international ? 1 : 0)) {
        m_listIsInternational = international ? 1 : 0;
        m_rememberedClassRow = -1;
    }
    int row = m_rememberedClassRow;
    if (international ? m_globalLowestCost : m_domesticLowestCost) {
        if (row < 0) row = 0;
    } else if (row < 0) {
        const std::string defaultClass =
            international ? m_settings.GetDefaultGlobalService() : m_settings.GetDefaultDomesticService();
        row = 0;
        for (size_t i = 0; i < names.size(); ++i) {
            if (EqualsNoCase(names[i], defaultClass)) {
                row = static_cast<int>(i);
                break;
            }
        }
    }

    if (international) {
        EnableServiceRow(vocabulary::kRestrictedDelivery, false);
        EnableServiceRow(vocabulary::kCertifiedMail, false);
    } else {
        for (const char* service :
             {vocabulary::kRestrictedDelivery, vocabulary::kUspsTracking, vocabulary::kSignatureConfirmation})
            EnableServiceRow(service, true);
    }
    if (rebuilt || m_ratingPass) {
        SelectClassRow(row);
    } else if (IsShownClassRow(row)) {
        // Selecting it again would show what it shows now: an unpriced class.
        m_mailClasses.EnsureVisible(row);
        if (!m_importing) {
            HoldScreenWrites();
            ShowUnpricedSelection();
            ReleaseScreenWrites();
        }
    } else {
        m_mailClasses.ClearSelection();
        m_mailClasses.SetSelectionMark(-1);
        SelectClassRow(row);
    }
    // The same rows keep the width they were given.
    if (rebuilt) m_mailClasses.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER);
}

// Every row unpriced from the start, so a selection made while the list
// fills finds nothing to price. The rows of the same classes are kept rather
// than made again: a shown list rebuilt costs milliseconds a row.
bool CJUXXVNDlg::ListClasses(const std::vector<std::string>& names) {
    if (names == m_listedClasses && m_mailClasses.GetItemCount() == static_cast<int>(names.size())) {
        // A rating pass writes every row's final text and selection itself, once.
        if (m_ratingPass) {
            m_heldClassRow = -1;
            return false;
        }
        for (size_t row = 0; row < names.size(); ++row) SetRateCell(static_cast<int>(row), "-");
        RepaintChangedRateCells();
        return false;
    }
    m_listedClasses = names;
    m_mailClasses.Send(WM_SETREDRAW, FALSE);
    m_mailClasses.DeleteAllItems();
    m_rateCells.assign(names.size(), "-");
    m_firstChangedRateRow = m_lastChangedRateRow = -1;
    for (const std::string& name : names) {
        const int row = m_mailClasses.InsertItem(m_mailClasses.GetItemCount(), name);
        m_mailClasses.SetItemTextFromParent(row, 1);
    }
    m_mailClasses.Send(WM_SETREDRAW, TRUE);
    m_mailClasses.Invalidate();
    return true;
}

void CJUXXVNDlg::SelectClassRow(int row) {
    if (row < 0 || row >= m_mailClasses.GetItemCount()) return;
    if (m_ratingPass) {
        m_heldClassRow = row;
        return;
    }
    ShowClassRow(row);
}

// A pass that ends on the row already selected leaves the list as it is:
// unselecting and selecting it again would repaint it four times.
void CJUXXVNDlg::ApplyHeldClassRow() {
    const int row = m_heldClassRow;
    m_heldClassRow = -1;
    if (IsShownClassRow(row)) {
        m_mailClasses.EnsureVisible(row);
        return;
    }
    m_mailClasses.ClearSelection();
    m_mailClasses.SetSelectionMark(-1);
    if (row >= 0) ShowClassRow(row);
}

// The row is the marked, selected and focused one, and the only one selected.
bool CJUXXVNDlg::IsShownClassRow(int row) const {
    return row >= 0 && m_mailClasses.GetSelectionMark() == row && m_mailClasses.GetNextItem(-1, LVNI_SELECTED) == row &&
           m_mailClasses.GetNextItem(row, LVNI_SELECTED) < 0 && m_mailClasses.GetNextItem(-1, LVNI_FOCUSED) == row;
}

void CJUXXVNDlg::ShowClassRow(int row) {
    m_mailClasses.EnsureVisible(row);
    m_mailClasses.Send(LVM_SETSELECTIONMARK, 0, row);
    m_mailClasses.Select(row);
}

// A click on empty space keeps the marked class selected.
LRESULT CJUXXVNDlg::OnClassListClick(NMHDR&) {
    OnMailClassSelected();
    int mark = static_cast<int>(m_mailClasses.Send(LVM_GETSELECTIONMARK));
    m_rememberedClassRow = mark;
    if (mark >= 0 && !m_mailClasses.GetItemState(mark, LVIS_SELECTED)) m_mailClasses.Select(mark);
    return 0;
}

// Runs for the row that became selected; the other changes of a row (its
// text, its deselection) leave the selected class as it was.
LRESULT CJUXXVNDlg::OnClassListItemChanged(NMHDR& header) {
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    const bool selected = (change.uChanged & LVIF_STATE) && (change.uNewState & LVIS_SELECTED) &&
                          !(change.uOldState & LVIS_SELECTED);
    // A rating pass selects its class once, at its end.
    if (selected && !m_ratingPass) OnMailClassSelected();
    return 0;
}
