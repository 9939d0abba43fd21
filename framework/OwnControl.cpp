#include "framework/OwnControl.h"

#include <commctrl.h>

#include <mutex>
#include <set>

namespace fw {
namespace {

const UINT_PTR kSubclassId = 0x5153;  // any number unique to this class

// Kept in the process rather than as a window property: the dialogs ask at
// every command and drawing message, and under Wine each property read is a
// server round trip. Every mark is taken off at WM_NCDESTROY, before the
// handle can be reused.
std::mutex g_ownLock;
std::set<HWND>& OwnWindows() {
    static auto* windows = new std::set<HWND>;  // never destroyed: windows may outlive statics
    return *windows;
}

}  // namespace

void MarkOwnWindow(HWND window, bool own) {
    if (!window) return;
    std::lock_guard<std::mutex> guard(g_ownLock);
    if (own)
        OwnWindows().insert(window);
    else
        OwnWindows().erase(window);
}

bool IsOwnWindow(HWND window) {
    if (!window) return false;
    std::lock_guard<std::mutex> guard(g_ownLock);
    return OwnWindows().count(window) != 0;
}

bool ReflectToOwnControl(HWND control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (!IsOwnWindow(control)) return false;
    result = SendMessageA(control, kReflectBase + message, wParam, lParam);
    return result != 0;
}

OwnControl::~OwnControl() { Release(); }

bool OwnControl::Subclass(HWND window) {
    Release();
    if (!window || !SetWindowSubclass(window, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this)))
        return false;
    m_hwnd = window;
    MarkOwnWindow(window);
    return true;
}

void OwnControl::Release() {
    if (!m_hwnd) return;
    if (::IsWindow(m_hwnd)) {
        RemoveWindowSubclass(m_hwnd, SubclassProc, kSubclassId);
        MarkOwnWindow(m_hwnd, false);
    }
    m_hwnd = nullptr;
}

LRESULT OwnControl::Default(UINT message, WPARAM wParam, LPARAM lParam) const {
    return DefSubclassProc(m_hwnd, message, wParam, lParam);
}

LRESULT CALLBACK OwnControl::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                          DWORD_PTR self) {
    auto* control = reinterpret_cast<OwnControl*>(self);
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, SubclassProc, kSubclassId);
        MarkOwnWindow(window, false);
        control->m_hwnd = nullptr;
        return DefSubclassProc(window, message, wParam, lParam);
    }
    bool handled = false;
    LRESULT result = control->WindowProc(message, wParam, lParam, handled);
    return handled ? result : DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace fw
