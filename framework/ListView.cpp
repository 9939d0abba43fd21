/*
 * Turns calls on a list-view control into LVM_ messages sent to its window. A typical method fills
 * a structure on the stack, sends its address and hands back the control's answer, so the rows
 * live in the control and no copy of them is kept here. Writes of item text and state are timed
 * under one shared stage, "list updates".
 */
#include "framework/ListView.h"

#include "framework/StageClock.h"

#include <algorithm>
#include <vector>

namespace fw {

int ListView::InsertColumn(int index, const std::string& heading, int width, int format) const {
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    column.fmt = format;
    column.cx = width;
    column.pszText = const_cast<char*>(heading.c_str());
    // The sub-item number equals the column index, so a cell's subItem is the column it was
    // inserted as.
    column.iSubItem = index;
    return static_cast<int>(Send(LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&column)));
}

int ListView::InsertItem(int index, const std::string& text, LPARAM data) const {
    StageTimer stage("list updates");
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = index;
    item.pszText = const_cast<char*>(text.c_str());
    item.lParam = data;
    return static_cast<int>(Send(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

bool ListView::SetItemText(int item, int subItem, const std::string& text) const {
    StageTimer stage("list updates");
    // A cell that already reads so is left alone: each change costs the list a redraw.
    if (item >= 0 && item < GetItemCount() && GetItemText(item, subItem) == text) return true;
    LVITEMA entry = {};
    entry.iSubItem = subItem;
    entry.pszText = const_cast<char*>(text.c_str());
    return Send(LVM_SETITEMTEXTA, item, reinterpret_cast<LPARAM>(&entry)) != 0;
}

bool ListView::SetItemTextFromParent(int item, int subItem) const {
    StageTimer stage("list updates");
    LVITEMA entry = {};
    entry.iSubItem = subItem;
    entry.pszText = LPSTR_TEXTCALLBACKA;
    return Send(LVM_SETITEMTEXTA, item, reinterpret_cast<LPARAM>(&entry)) != 0;
}

void ListView::InvalidateRows(int first, int last) const {
    RECT top = {LVIR_BOUNDS, 0, 0, 0};
    RECT bottom = {LVIR_BOUNDS, 0, 0, 0};
    // LVIR_BOUNDS in the left field asks for the whole row; the answer overwrites it. If either
    // row is missing, nothing is repainted.
    if (!Send(LVM_GETITEMRECT, first, reinterpret_cast<LPARAM>(&top)) ||
        !Send(LVM_GETITEMRECT, last, reinterpret_cast<LPARAM>(&bottom)))
        return;
    // Runs from the top of first to the bottom of last, so first must not lie below last: rows at
    // 40..60 and 100..120 give 40..120.
    RECT rows = {std::min(top.left, bottom.left), top.top, std::max(top.right, bottom.right), bottom.bottom};
    InvalidateRect(m_hwnd, &rows, TRUE);
}

std::string ListView::GetItemText(int item, int subItem) const {
    // The control answers how much it copied; grow until the text fits.
    for (size_t size = 256;; size *= 2) {
        std::vector<char> buffer(size, '\0');
        LVITEMA entry = {};
        entry.iSubItem = subItem;
        entry.pszText = buffer.data();
        entry.cchTextMax = static_cast<int>(size);
        LRESULT length = Send(LVM_GETITEMTEXTA, item, reinterpret_cast<LPARAM>(&entry));
        // A length of size - 1 may mean a cut text, so 255 characters in the first buffer cause
        // another try with 512. At 65536 the loop stops and returns what fitted.
        if (length < static_cast<LRESULT>(size) - 1 || size >= 65536) return std::string(buffer.data());
    }
}

LPARAM ListView::GetItemData(int item) const {
    LVITEMA entry = {};
    entry.mask = LVIF_PARAM;
    entry.iItem = item;
    // A failed read gives 0, which looks the same as a stored 0.
    return Send(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&entry)) ? entry.lParam : 0;
}

bool ListView::SetItemData(int item, LPARAM data) const {
    LVITEMA entry = {};
    entry.mask = LVIF_PARAM;
    entry.iItem = item;
    entry.lParam = data;
    return Send(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&entry)) != 0;
}

int ListView::FindItem(const std::string& text, int after) const {
    LVFINDINFOA find = {};
    find.flags = LVFI_STRING;
    find.psz = text.c_str();
    // The search starts behind `after`, so passing the last hit finds the next one, and -1
    // includes row 0.
    return static_cast<int>(Send(LVM_FINDITEMA, after, reinterpret_cast<LPARAM>(&find)));
}

void ListView::ClearSelection() const {
    for (int row = GetNextItem(-1, LVNI_SELECTED); row >= 0; row = GetNextItem(row, LVNI_SELECTED))
        SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
    // The focus can sit on a row that is not selected, which the loop above does not visit.
    const int focused = GetNextItem(-1, LVNI_FOCUSED);
    if (focused >= 0) SetItemState(focused, 0, LVIS_FOCUSED);
}

bool ListView::SetItemState(int item, UINT state, UINT mask) const {
    StageTimer stage("list updates");
    LVITEMA entry = {};
    entry.state = state;
    // Only the bits in mask change; a bit set in mask but not in state is cleared.
    entry.stateMask = mask;
    return Send(LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(&entry)) != 0;
}

}  // namespace fw
