#include "app/CJUXXVNDlg.h"
#include "foundation/IdleGate.h"
#include "resources/MainDialogIds.h"

static_assert(IDC_IDLE_GATE == kIdleGateLabelId, "the worker threads read the gate by this id");

void CJUXXVNDlg::SetBusy() {
    ++m_busyDepth;
    SetItemText(IDC_IDLE_GATE, kIdleGateBusy);
}

// A hold ending inside another (an address check inside a print) leaves the gate busy.
void CJUXXVNDlg::SetClear() {
    if (m_busyDepth > 0) --m_busyDepth;
    if (m_busyDepth == 0) SetItemText(IDC_IDLE_GATE, kIdleGateClear);
}

// A modal box or dialog owned by the screen disables it while it is open.
bool CJUXXVNDlg::IsIdle() const { return m_busyDepth == 0 && IsWindowEnabled(m_hwnd); }
