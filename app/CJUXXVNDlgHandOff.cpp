// WM_COMMAND 699 from the monitor thread or from another program that posts
// it without reading the idle gate. An import never runs inside another
// command or inside one of the screen's boxes, whose modal loops still
// dispatch posted messages to the screen: such a hand-off waits.
#include "app/CJUXXVNDlg.h"
#include "connectors/ExchangeHandOff.h"
#include "foundation/DebugLog.h"

#include <windows.h>

namespace {

const UINT_PTR kHandOffTimer = 699;

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

void CJUXXVNDlg::OnInputCommand() {
    if (!IsIdle()) {
        WaitForIdleThenImport();
        return;
    }
    SetBusy();
    RunInputCommand();
    SetClear();
}

void CJUXXVNDlg::RunInputCommand() {
    HoldServiceRows();
    HoldScreenWrites();
    ProcessInputCommand();
    ReleaseServiceRows();
    ReleaseScreenWrites();
    if (!m_inputDocument.FileRemoved()) RemoveHandOffFile(m_inputFilePath);
}

void CJUXXVNDlg::WaitForIdleThenImport() {
    if (m_handOffWaiting) {
        WriteDebugLog("CJUXXVNDlg::OnInputCommand - the screen is busy; one exchange file already waits");
        return;
    }
    WriteDebugLog("CJUXXVNDlg::OnInputCommand - the screen is busy; the exchange file waits until it is idle");
    m_handOffWaiting = true;
    // Holding the gate keeps the monitor thread from handing over another file meanwhile.
    WaitForIdle(kHandOffTimer);
}

void CJUXXVNDlg::OnTimer(UINT_PTR id) {
    if (id == kHandOffTimer) ImportWaitingHandOff();
    if (id == kScaleWeightTimer) TakeWaitingScaleWeight();
}

void CJUXXVNDlg::ImportWaitingHandOff() {
    if (!m_handOffWaiting || !EndWaitIfIdle(kHandOffTimer)) return;
    m_handOffWaiting = false;
    if (FileExists(m_inputFilePath)) {
        RunInputCommand();
    } else {
        // The import that was running when it came took that file already.
        WriteDebugLog("CJUXXVNDlg::OnInputCommand - the exchange file that waited was imported already");
    }
    SetClear();
}
