#include "app/CJUXXVNDlg.h"
#include "app/IdleGate.h"
#include "resources/MainDialogIds.h"

const char kIdleGateClear[] = "Clear";
const char kIdleGateBusy[] = "Busy";

std::string ReadIdleGate(HWND mainDialog) {
    return fw::Window::ReadStoredText(GetDlgItem(mainDialog, IDC_IDLE_GATE), 9);
}

bool IsIdleGateClear(HWND mainDialog) { return ReadIdleGate(mainDialog) == kIdleGateClear; }

void CJUXXVNDlg::SetBusy() { SetItemText(IDC_IDLE_GATE, kIdleGateBusy); }

void CJUXXVNDlg::SetClear() { SetItemText(IDC_IDLE_GATE, kIdleGateClear); }
