// WM_COMMAND 696 from the monitor thread: the scale's weight from the weight
// file into pounds and ounces, rated. A reading never runs inside another
// command or inside one of the screen's boxes (their modal loops still
// dispatch posted messages): the outer event would then finish with the
// totals of the old weight. It waits, as a hand-off does.
#include "app/CJUXXVNDlg.h"
#include "app/ScaleWeight.h"
#include "foundation/DebugLog.h"
#include "framework/Format.h"
#include "resources/MainDialogIds.h"

#include <windows.h>

void CJUXXVNDlg::OnScaleWeight() {
    if (!IsIdle()) {
        // One waiting reading is enough: it reads the file when it runs.
        if (m_scaleWeightWaiting) return;
        WriteDebugLog("CJUXXVNDlg::OnScaleWeight - the screen is busy; the scale's weight waits until it is idle");
        m_scaleWeightWaiting = true;
        WaitForIdle(kScaleWeightTimer);
        return;
    }
    SetBusy();
    TakeScaleWeight();
    SetClear();
}

void CJUXXVNDlg::TakeWaitingScaleWeight() {
    if (!m_scaleWeightWaiting || !EndWaitIfIdle(kScaleWeightTimer)) return;
    m_scaleWeightWaiting = false;
    TakeScaleWeight();
    SetClear();
}

void CJUXXVNDlg::TakeScaleWeight() {
    int pounds = 0;
    double ounces = 0;
    ReadScaleWeight(pounds, ounces);
    // Each field's change would rate on its own, the first with pounds the
    // scale gave beside the ounces of before: held, as an import's writes are.
    ++m_importing;
    SetItemText(IDC_POUNDS, fw::Format("%d", pounds));
    SetItemText(IDC_OUNCES, fw::Format("%0.2f", ounces > 0 ? ounces : 0.0));
    --m_importing;
    RateAllClasses();
}

void CJUXXVNDlg::ReadScaleWeight(int& pounds, double& ounces) const {
    const std::string path = m_weightFilePath;
    const ScaleWeight weight =
        ReadAgreeingScaleWeight([&path] { return ReadWeightFileText(path); }, [] { Sleep(5); });
    pounds = weight.pounds;
    ounces = weight.ounces;
}
