/*
 * Shows a picture for a fixed time and runs one piece of queued work behind it. The first paint
 * posts WorkMessage, whose handler runs the work; the timer then ends the dialog through Finish.
 */
#include "app/CSplash.h"

#include "app/SplashPicture.h"
#include "resources/SmallDialogIds.h"

CSplash::CSplash(HWND parent) : Dialog(IDD_SPLASH, parent) {}

CSplash::~CSplash() = default;

void CSplash::RunWork() {
    if (!m_work) return;
    // The member is emptied before the call, so a paint or a second RunWork during the work finds
    // nothing to run.
    std::function<void()> work = std::move(m_work);
    m_work = nullptr;
    work();
}

bool CSplash::OnInitDialog() {
    m_picture = LoadSplashPicture();
    const int width = m_picture->GetWidth() + 2 * GetSystemMetrics(SM_CXDLGFRAME);
    const int height = m_picture->GetHeight() + 2 * GetSystemMetrics(SM_CYDLGFRAME);
    Move(0, 0, width, height);
    // Centred on the screen.
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    Move(left > 0 ? left : 0, top > 0 ? top : 0, width, height);
    SetTimer(TimerId, ShowMilliseconds);
    return true;
}

void CSplash::OnTimer(UINT_PTR id) {
    if (id == TimerId) Finish();
}

void CSplash::Finish() {
    KillTimer(TimerId);
    m_picture.reset();
    EndDialog(IDOK);
}

LRESULT CSplash::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    if (message == WorkMessage) {
        RunWork();
        handled = true;
        return 0;
    }
    if (message != WM_PAINT) return 0;
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_hwnd, &paint);
    if (m_picture) DrawPicture(*m_picture, dc, GetClientRect());
    EndPaint(m_hwnd, &paint);
    // Posted after EndPaint, so the picture is drawn before the work occupies this thread.
    if (m_work) Post(WorkMessage);
    handled = true;
    return 0;
}
