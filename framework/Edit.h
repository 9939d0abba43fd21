/*
 * Wraps edit-control messages as typed calls on the inherited window handle, with no state of its
 * own, so each getter asks the control afresh.
 */
#pragma once
// An edit control; its text goes through Window::GetText/SetText.
#include "framework/Window.h"

namespace fw {

class Edit : public Window {
public:
    using Window::Window;

    void LimitText(int length) const { Send(EM_LIMITTEXT, length); }
    void SetSel(int start, int end) const { Send(EM_SETSEL, start, end); }
    void SelectAll() const { SetSel(0, -1); }
    // Replaces the selection, or inserts at the caret when nothing is selected.
    void ReplaceSel(const std::string& text, bool canUndo = false) const {
        Send(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // The result tells whether the control took the change, not its earlier state.
    bool SetReadOnly(bool readOnly) const { return Send(EM_SETREADONLY, readOnly) != 0; }
    bool IsReadOnly() const { return (GetWindowLongA(m_hwnd, GWL_STYLE) & ES_READONLY) != 0; }
    int GetLineCount() const { return static_cast<int>(Send(EM_GETLINECOUNT)); }
    bool GetModify() const { return Send(EM_GETMODIFY) != 0; }
    void SetModify(bool modified) const { Send(EM_SETMODIFY, modified); }
};

}  // namespace fw
