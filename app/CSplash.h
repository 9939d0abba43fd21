#pragma once
// The splash shown at start: the picture alone, centred, for one second.
#include "foundation/CWYVpicture.h"
#include "framework/Dialog.h"

#include <memory>

class CSplash : public fw::Dialog {
public:
    explicit CSplash(HWND parent = nullptr);
    ~CSplash() override;

    enum { TimerId = 1, ShowMilliseconds = 1000 };

protected:
    bool OnInitDialog() override;
    void OnTimer(UINT_PTR id) override;
    void OnClose() override { Finish(); }
    // Enter and Esc do nothing: the splash ends by itself.
    void OnOK() override {}
    void OnCancel() override {}
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    void Finish();

    std::unique_ptr<CWYVpicture> m_picture;
};
