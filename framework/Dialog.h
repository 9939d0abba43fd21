#pragma once
// Base of every form made from a dialog template. One static dialog
// procedure finds the object (stored on WM_INITDIALOG) and routes messages to
// the virtual handlers; modal and modeless forms share it. Every queued
// message aimed at a form or one of its controls is offered to the form's
// PreTranslateMessage first, through a message-filter hook that the system's
// modal loop and IsDialogMessage both call; notifications of our own
// controls (framework/OwnControl.h) go back to the control before the form.
#include "framework/Window.h"

namespace fw {

class Dialog : public Window {
public:
    explicit Dialog(int templateId, HWND parent = nullptr, HINSTANCE instance = nullptr);
    ~Dialog() override;
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Runs the form modally; its EndDialog result, or -1 when it cannot be made.
    INT_PTR DoModal();
    // Creates the form modeless; the caller's message loop drives it.
    bool Create();
    // Modal: ends the loop. Modeless: destroys the window.
    void EndDialog(INT_PTR result);
    INT_PTR GetResult() const { return m_result; }
    bool IsModal() const { return m_modal; }
    int GetTemplateId() const { return m_templateId; }

    // The form of ours that holds `window` (itself or an ancestor through the
    // child chain); null when none does.
    static Dialog* FromWindow(HWND window);
    // Offers a queued message to that form's PreTranslateMessage, then to
    // the forms that hold it. A message loop of one's own calls this before
    // IsDialogMessage.
    static bool PreTranslate(MSG& message);

protected:
    // The parent or owner the next Create or DoModal uses.
    void SetParentWindow(HWND parent) { m_parent = parent; }
    // A queued message for this form or one of its controls, before the
    // dialog manager sees it. True: consumed.
    virtual bool PreTranslateMessage(MSG& message) { return false; }
    // True lets the system give the focus to the first control.
    virtual bool OnInitDialog() { return true; }
    // True when handled. Unhandled IDOK and IDCANCEL go to OnOK and OnCancel.
    virtual bool OnCommand(int id, int notifyCode, HWND control) { return false; }
    // True when handled; `result` is the notification's answer.
    virtual bool OnNotify(int id, NMHDR& header, LRESULT& result) { return false; }
    virtual void OnTimer(UINT_PTR id) {}
    virtual void OnClose() { OnCancel(); }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    virtual void OnDestroy() {}
    // Any other message: set `handled` and answer the message's result.
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) { return 0; }

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Route(UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Answer(UINT message, LRESULT result);

    int m_templateId;
    HWND m_parent;
    HINSTANCE m_instance;
    bool m_modal = false;
    INT_PTR m_result = 0;
};

// Registers the common control classes the templates use; safe to repeat.
void InitControls();

}  // namespace fw
