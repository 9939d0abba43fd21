/*
 * Fills a list with postmark dates counted from the current time, preselects the caller's
 * position, and on OK stores the chosen position and the tick for the caller to read.
 */
#include "labelbridge/CDateAdvance.h"

#include "foundation/ZarvelRegistry.h"
#include "framework/ComboBox.h"
#include "framework/Seams.h"
#include "labelbridge/DateAdvanceList.h"
#include "resources/CustomsDialogIds.h"

CDateAdvance::CDateAdvance(int selection, bool remember, HWND parent)
    : Dialog(IDD_DATE_ADVANCE, parent), m_selection(selection), m_remember(remember) {}

bool CDateAdvance::OnInitDialog() {
    const fw::ComboBox dates(GetItem(IDC_DATE_ADVANCE_DATES));
    for (const std::string& entry : DateAdvanceEntries(fw::CurrentTime(), ReadQrbDaysAdvance())) dates.AddString(entry);
    dates.SetCurSel(m_selection);  // a position outside the list selects none
    CheckItem(IDC_DATE_ADVANCE_REMEMBER, m_remember);
    return true;
}

// Both controls are read before EndDialog, while they still exist; other ways of closing leave the
// members unchanged.
void CDateAdvance::OnOK() {
    m_selection = fw::ComboBox(GetItem(IDC_DATE_ADVANCE_DATES)).GetCurSel();
    m_remember = IsItemChecked(IDC_DATE_ADVANCE_REMEMBER);
    EndDialog(IDOK);
}
