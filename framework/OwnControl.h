#pragma once
// Controls of our own over a system window class: the object subclasses the
// window and sees its messages first. Our windows carry a mark, and only
// marked windows are sent the program's private messages, so a message number
// that means something else to a common control never reaches one.
#include "framework/Window.h"

namespace fw {

// A form hands a control's own notification (WM_COMMAND, WM_DRAWITEM) back to
// the control as kReflectBase + the message, with the same parameters. The
// control answers non-zero when it took it.
const UINT kReflectBase = WM_APP + 0x2000;

void MarkOwnWindow(HWND window, bool own = true);
bool IsOwnWindow(HWND window);
// Sends the reflected message to `control` when it is one of ours; true when
// the control took it (its answer in `result`).
bool ReflectToOwnControl(HWND control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

class OwnControl : public Window {
public:
    OwnControl() = default;
    ~OwnControl() override;
    OwnControl(const OwnControl&) = delete;
    OwnControl& operator=(const OwnControl&) = delete;

    // Takes over an existing window (a control made by a dialog template).
    bool Subclass(HWND window);
    // The child with that id of `parent`.
    bool SubclassDlgItem(int id, HWND parent) { return Subclass(GetDlgItem(parent, id)); }

protected:
    // Set `handled` to answer the message; otherwise the window class's own
    // procedure gets it.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) { return 0; }
    // The window class's own handling.
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) const;

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR self);
    void Release();
};

}  // namespace fw
