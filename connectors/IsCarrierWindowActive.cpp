/*
 * Looks up the carrier window by title or class, then compares it with the foreground thread's
 * active window; a lookup that fails on the way counts as not active.
 */
#include "connectors/IsCarrierWindowActive.h"

#include "connectors/FindTopLevelWindow.h"

bool IsCarrierWindowActive(const std::string& title, bool partMatch, const std::string& windowClass) {
    HWND window = nullptr;
    if (partMatch) {
        window = FindTopLevelWindow(title, 0, false);
    } else {
        window = FindWindowA(windowClass.c_str(), title.c_str());
        if (!window) window = FindWindowA(windowClass.c_str(), nullptr);
    }
    if (!window) return false;
    HWND front = GetForegroundWindow();
    if (!front) return false;
    GUITHREADINFO info = {};
    // GetGUIThreadInfo fails unless the size is set beforehand.
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(front, nullptr), &info)) return false;
    return info.hwndActive == window;
}
