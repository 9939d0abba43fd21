#pragma once
// A tab control.
#include "framework/Window.h"

#include <commctrl.h>

namespace fw {

class Tab : public Window {
public:
    using Window::Window;

    int InsertItem(int index, const std::string& text) const {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(text.c_str());
        return static_cast<int>(Send(TCM_INSERTITEMA, index, reinterpret_cast<LPARAM>(&item)));
    }
    std::string GetItemText(int index) const;
    int GetItemCount() const { return static_cast<int>(Send(TCM_GETITEMCOUNT)); }
    int GetCurSel() const { return static_cast<int>(Send(TCM_GETCURSEL)); }
    int SetCurSel(int index) const { return static_cast<int>(Send(TCM_SETCURSEL, index)); }
    bool DeleteItem(int index) const { return Send(TCM_DELETEITEM, index) != 0; }
    bool DeleteAllItems() const { return Send(TCM_DELETEALLITEMS) != 0; }
    // Fixed-width tabs (TCS_FIXEDWIDTH) as wide as the longest text needs, so
    // every text shows whole; call once the items are in.
    void FitFixedWidthToTexts() const;
    // The display area for a window rectangle (or the reverse when larger).
    void AdjustRect(bool larger, RECT& rect) const { Send(TCM_ADJUSTRECT, larger, reinterpret_cast<LPARAM>(&rect)); }
};

}  // namespace fw
