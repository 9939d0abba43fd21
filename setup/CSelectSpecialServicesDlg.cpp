/*
 * Fills a checkbox list from the settings and, on Save, writes every row's tick back under the
 * row's own text, so that text serves as both label and setting name.
 */
#include "setup/CSelectSpecialServicesDlg.h"

#include "foundation/CSettings.h"
#include "framework/ListView.h"
#include "resources/SetupDialogIds.h"
#include "setup/SetupLists.h"
#include "setup/SetupMessages.h"

CSelectSpecialServicesDlg::CSelectSpecialServicesDlg(CSettings* settings, HWND parent)
    : Dialog(IDD_SELECT_SPECIAL_SERVICES, parent), m_settings(settings) {}

bool CSelectSpecialServicesDlg::OnInitDialog() {
    fw::ListView list(GetItem(IDC_SERVICES_LIST));
    // The checkbox style must be on before the loop below, since SetCheck has no box to tick
    // without it.
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    list.InsertColumn(0, "Service", 100);
    list.DeleteAllItems();
    TextList rows = DisplayedSpecialServices();
    // Listed only while pay-on-use returns are on; otherwise its key is kept.
    if (m_settings->IsSbrLabelsEnabled()) rows.push_back(kPayOnUseReturnsLabel);
    for (size_t i = 0; i < rows.size(); ++i) {
        int row = list.InsertItem(static_cast<int>(i), rows[i]);
        list.SetCheck(row, m_settings->IsSpecialServiceDisplayed(rows[i]) != 0);
    }
    list.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
    return true;
}

void CSelectSpecialServicesDlg::OnSave() {
    fw::ListView list(GetItem(IDC_SERVICES_LIST));
    bool written = true;
    // The setter stands left of && so that it still runs for the remaining rows after one has
    // failed.
    for (int row = 0; row < list.GetItemCount(); ++row)
        written = m_settings->SetSpecialServiceDisplayed(list.GetItemText(row, 0), list.GetCheck(row)) && written;
    // Rows that were written stay written; the dialog stays open.
    if (!written) {
        TellNotSaved(Handle(), "Select Services to Display", m_settings->GetIniPath());
        return;
    }
    EndDialog(IDOK);
}
