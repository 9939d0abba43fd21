#pragma once
// The splash shown at start: the picture alone, centred, for one second.
#include "foundation/CWYVpicture.h"
#include "framework/Dialog.h"

#include <functional>
#include <memory>

class CSplash : public fw::Dialog {
public:
    explicit CSplash(HWND parent = nullptr);
    ~CSplash() override;

    enum { TimerId = 1, ShowMilliseconds = 1000 };

    // Work done on this thread while the splash shows, once its picture is
    // painted: the second passes anyway, and a thread of its own would keep
    // its stack's memory after it ended.
    void SetWorkWhileShown(std::function<void()> work) { m_work = std::move(work); }
    // Runs that work now unless it ran already (a splash never painted).
    void RunWork();

protected:
    bool OnInitDialog() override;
    void OnTimer(UINT_PTR id) override;
    void OnClose() override { Finish(); }
    // Enter and Esc do nothing: the splash ends by itself.
    void OnOK() override {}
    void OnCancel() override {}
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    enum { WorkMessage = WM_APP + 1 };
    void Finish();

    std::unique_ptr<CWYVpicture> m_picture;
    std::function<void()> m_work;
};
