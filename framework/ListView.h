#pragma once
// A list-view control (report view, optional check boxes).
#include "framework/Window.h"

#include <commctrl.h>

namespace fw {

class ListView : public Window {
public:
    using Window::Window;

    DWORD GetExtendedStyle() const { return static_cast<DWORD>(Send(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
    void SetExtendedStyle(DWORD style) const { Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style); }
    int InsertColumn(int index, const std::string& heading, int width, int format = LVCFMT_LEFT) const;
    int GetColumnWidth(int column) const { return static_cast<int>(Send(LVM_GETCOLUMNWIDTH, column)); }
    bool SetColumnWidth(int column, int width) const { return Send(LVM_SETCOLUMNWIDTH, column, width) != 0; }

    int GetItemCount() const { return static_cast<int>(Send(LVM_GETITEMCOUNT)); }
    // The new item's index, or -1.
    int InsertItem(int index, const std::string& text, LPARAM data = 0) const;
    bool SetItemText(int item, int subItem, const std::string& text) const;
    std::string GetItemText(int item, int subItem) const;
    // The cell's text is asked of the parent (LVN_GETDISPINFO) each time it is
    // shown or read, so the parent changes it without a write to the list.
    bool SetItemTextFromParent(int item, int subItem) const;
    // One repaint for the rows first..last, whatever changed in them.
    void InvalidateRows(int first, int last) const;
    bool DeleteItem(int item) const { return Send(LVM_DELETEITEM, item) != 0; }
    bool DeleteAllItems() const { return Send(LVM_DELETEALLITEMS) != 0; }
    LPARAM GetItemData(int item) const;
    bool SetItemData(int item, LPARAM data) const;
    // Case-insensitive search for a whole item text; -1 when absent.
    int FindItem(const std::string& text, int after = -1) const;

    int GetSelectedIndex() const { return GetNextItem(-1, LVNI_SELECTED); }
    int GetNextItem(int start, UINT flags) const { return static_cast<int>(Send(LVM_GETNEXTITEM, start, flags)); }
    bool Select(int item, bool selected = true) const {
        return SetItemState(item, selected ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
    }
    bool SetItemState(int item, UINT state, UINT mask) const;
    // No row selected or focused. Only the rows that are change: a change
    // asked of every row (item -1) costs the list a pass over all of them.
    void ClearSelection() const;
    UINT GetItemState(int item, UINT mask) const { return static_cast<UINT>(Send(LVM_GETITEMSTATE, item, mask)); }
    bool GetCheck(int item) const { return ((GetItemState(item, LVIS_STATEIMAGEMASK) >> 12) - 1) == 1; }
    bool SetCheck(int item, bool checked) const {
        return SetItemState(item, INDEXTOSTATEIMAGEMASK(checked ? 2 : 1), LVIS_STATEIMAGEMASK);
    }
    bool EnsureVisible(int item) const { return Send(LVM_ENSUREVISIBLE, item, FALSE) != 0; }
    // The row that last received the selection; -1 when none.
    int GetSelectionMark() const { return static_cast<int>(Send(LVM_GETSELECTIONMARK)); }
    void SetSelectionMark(int item) const { Send(LVM_SETSELECTIONMARK, 0, item); }
};

}  // namespace fw
