// The class list's rate column: texts kept by the screen, asked for by the list.
#include "app/CJUXXVNDlg.h"

#include <algorithm>
#include <cstring>

// Every rate cell of the list asks the screen for its text (the list is
// filled so, and nothing writes a cell directly), so the screen's own copy
// says what each cell shows without asking the list.
void CJUXXVNDlg::SetRateCell(int row, const std::string& text) {
    if (row < 0 || row >= static_cast<int>(m_rateCells.size())) return;
    if (m_rateCells[row] == text) return;
    m_rateCells[row] = text;
    m_firstChangedRateRow = m_firstChangedRateRow < 0 ? row : std::min(m_firstChangedRateRow, row);
    m_lastChangedRateRow = std::max(m_lastChangedRateRow, row);
    if (m_screenWriteHolds == 0) RepaintChangedRateCells();
}

void CJUXXVNDlg::RepaintChangedRateCells() {
    if (m_firstChangedRateRow < 0) return;
    m_mailClasses.InvalidateRows(m_firstChangedRateRow, m_lastChangedRateRow);
    m_firstChangedRateRow = m_lastChangedRateRow = -1;
}

LRESULT CJUXXVNDlg::OnClassListDisplayInfo(NMHDR& header) {
    const bool wide = header.code == LVN_GETDISPINFOW;
    LVITEMA& item = reinterpret_cast<NMLVDISPINFOA&>(header).item;  // the same layout in both forms
    if (!(item.mask & LVIF_TEXT) || item.iSubItem != 1 || !item.pszText || item.cchTextMax <= 0) return 0;
    const std::string text =
        item.iItem >= 0 && item.iItem < static_cast<int>(m_rateCells.size()) ? m_rateCells[item.iItem] : std::string();
    if (wide) {
        auto* out = reinterpret_cast<wchar_t*>(item.pszText);
        const int written = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, out, item.cchTextMax);
        if (written == 0) out[item.cchTextMax - 1] = L'\0';
    } else {
        lstrcpynA(item.pszText, text.c_str(), item.cchTextMax);
    }
    return 0;
}
