#include "app/CJUXXVNDlg.h"
#include "foundation/IdleGate.h"
#include "resources/MainDialogIds.h"

static_assert(IDC_IDLE_GATE == kIdleGateLabelId, "the worker threads read the gate by this id");

void CJUXXVNDlg::SetBusy() { SetItemText(IDC_IDLE_GATE, kIdleGateBusy); }

void CJUXXVNDlg::SetClear() { SetItemText(IDC_IDLE_GATE, kIdleGateClear); }
