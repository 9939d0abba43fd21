#pragma once
// A combo box (drop-down list or drop-down with edit).
#include "framework/Window.h"

namespace fw {

class ComboBox : public Window {
public:
    using Window::Window;

    int AddString(const std::string& text) const {
        return static_cast<int>(Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
    }
    int InsertString(int index, const std::string& text) const {
        return static_cast<int>(Send(CB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text.c_str())));
    }
    int DeleteString(int index) const { return static_cast<int>(Send(CB_DELETESTRING, index)); }
    void ResetContent() const { Send(CB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(Send(CB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(Send(CB_GETCURSEL)); }
    int SetCurSel(int index) const { return static_cast<int>(Send(CB_SETCURSEL, index)); }
    std::string GetItemText(int index) const;
    // Case-insensitive whole-text search after `start`; CB_ERR when absent.
    int FindStringExact(const std::string& text, int start = -1) const {
        return static_cast<int>(Send(CB_FINDSTRINGEXACT, start, reinterpret_cast<LPARAM>(text.c_str())));
    }
    // Selects the first item that begins with the text (case-insensitive).
    int SelectString(const std::string& text, int start = -1) const {
        return static_cast<int>(Send(CB_SELECTSTRING, start, reinterpret_cast<LPARAM>(text.c_str())));
    }
    LPARAM GetItemData(int index) const { return Send(CB_GETITEMDATA, index); }
    bool SetItemData(int index, LPARAM data) const { return Send(CB_SETITEMDATA, index, data) != CB_ERR; }
    void LimitText(int length) const { Send(CB_LIMITTEXT, length); }
    void ShowDropDown(bool show) const { Send(CB_SHOWDROPDOWN, show); }
    // The dropped list at least as wide as its longest item needs.
    void FitDroppedWidthToItems() const;
};

}  // namespace fw
