/*
 * Two public waits share one polling loop that differs only in whether it runs the thread's
 * messages between looks.
 */
#include "tests/support/Waiting.h"

#include "framework/Dialog.h"

namespace testsupport {

namespace {

const DWORD kLookMs = 5;

bool Poll(const std::function<bool()>& condition, DWORD milliseconds, bool pump) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (pump) PumpWaiting();
        // Looked at before the clock, so even a time-out of 0 tests the condition once.
        if (condition()) return true;
        // Unsigned subtraction keeps the elapsed time right when the tick count wraps to 0.
        if (GetTickCount() - start >= milliseconds) return false;
        // An arriving message ends this wait early, so windows answer without delay.
        if (pump)
            MsgWaitForMultipleObjects(0, nullptr, FALSE, kLookMs, QS_ALLINPUT);
        else
            Sleep(kLookMs);
    }
}

}  // namespace

bool WaitFor(const std::function<bool()>& condition, DWORD milliseconds) { return Poll(condition, milliseconds, false); }

bool PumpUntil(const std::function<bool()>& condition, DWORD milliseconds) {
    return Poll(condition, milliseconds, true);
}

void PumpWaiting() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (fw::Dialog::PreTranslate(message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

}  // namespace testsupport
