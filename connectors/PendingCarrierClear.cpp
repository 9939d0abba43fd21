#include "connectors/PendingCarrierClear.h"

#include "connectors/CWYVdevice.h"
#include "foundation/DebugLog.h"
#include "framework/Format.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct Pending {
    int connector;
    HWND window;
};

std::mutex g_lock;
std::vector<Pending> g_pending;  // one per carrier window

bool InFront(HWND window) {
    HWND front = GetForegroundWindow();
    return front && (front == window || GetAncestor(front, GA_ROOTOWNER) == window);
}

}  // namespace

void HoldClearIfRefused(int connector, const CWYVdevice& device) {
    HoldPendingClear(connector, device.GetRefusedWindow());
}

void HoldPendingClear(int connector, HWND window) {
    if (!window) return;
    std::lock_guard<std::mutex> hold(g_lock);
    for (const Pending& pending : g_pending)
        if (pending.window == window) return;
    g_pending.push_back({connector, window});
    WriteDebugLog(
        fw::Format("ClearCarrierShipment - connector %d: the clear waits until its window is in front", connector));
}

bool HasPendingClear() {
    std::lock_guard<std::mutex> hold(g_lock);
    return !g_pending.empty();
}

void RetryPendingClear(const std::function<void(int)>& clear) {
    std::vector<int> due;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        auto end = std::remove_if(g_pending.begin(), g_pending.end(), [&due](const Pending& pending) {
            if (!IsWindow(pending.window)) {
                WriteDebugLog(fw::Format("ClearCarrierShipment - connector %d: its window is gone, the waiting "
                                         "clear is dropped",
                                         pending.connector));
                return true;
            }
            if (!InFront(pending.window)) return false;
            due.push_back(pending.connector);
            return true;
        });
        g_pending.erase(end, g_pending.end());
    }
    for (int connector : due) {
        WriteDebugLog(fw::Format("ClearCarrierShipment - connector %d: its window is in front, the waiting clear "
                                 "is sent",
                                 connector));
        clear(connector);
    }
}
