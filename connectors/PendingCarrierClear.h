#pragma once
// A carrier clear whose keys were refused because the carrier window was not
// in front. It is not dropped: it waits, one at a time, until that very
// window is in front again and is sent then, or until that window is gone.
// Any thread may hold one; the monitor thread retries it on its idle passes.
#include <windows.h>

#include <functional>

class CWYVdevice;

// Holds the clear of `connector` when the device's last key script was refused.
void HoldClearIfRefused(int connector, const CWYVdevice& device);
void HoldPendingClear(int connector, HWND window);
bool HasPendingClear();
// Runs `clear` with the connector number once the held window is in front
// (a refused retry holds it again); forgets it with a log line once the
// window no longer exists.
void RetryPendingClear(const std::function<void(int)>& clear);
