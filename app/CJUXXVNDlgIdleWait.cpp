// Commands that arrive while the screen is busy or shows a box of its own
// (a hand-off, a scale reading) wait on a timer each, holding the idle gate
// so the monitor thread posts nothing more meanwhile. Several may wait at
// once: each counts the holds of the others as its own.
#include "app/CJUXXVNDlg.h"

#include <windows.h>

namespace {
const UINT kIdleRetryMilliseconds = 100;
}

void CJUXXVNDlg::WaitForIdle(UINT_PTR timer) {
    ++m_idleWaits;
    SetBusy();
    SetTimer(timer, kIdleRetryMilliseconds);
}

bool CJUXXVNDlg::EndWaitIfIdle(UINT_PTR timer) {
    if (m_busyDepth > m_idleWaits || !IsWindowEnabled(m_hwnd)) return false;
    KillTimer(timer);
    --m_idleWaits;
    return true;
}
