/*
 * Treats a named mutex as the mark of a running copy. The holder keeps it from Acquire until
 * Release, and a start that gets false can call BringForward to show the other window.
 */
#include "app/SingleInstance.h"

namespace {

const char kMutexName[] = "Corvana_Quenloft_Shipper_By_WYV";

struct TitleSearch {
    const std::string* title;
    HWND found;
};

// FindWindow compares titles without regard to case; the first copy's title
// must match exactly.
BOOL CALLBACK MatchTitle(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<TitleSearch*>(lParam);
    char text[256] = {};
    const int length = GetWindowTextA(window, text, sizeof text);
    if (std::string(text, length > 0 ? length : 0) != *search->title) return TRUE;
    search->found = window;
    // Ends the enumeration at the first match.
    return FALSE;
}

}  // namespace

bool SingleInstance::Acquire() {
    HANDLE mutex = CreateMutexA(nullptr, TRUE, kMutexName);
    // Read at once, before another call can overwrite it: for an existing mutex CreateMutexA still
    // returns a valid handle, and only this code tells the difference.
    const DWORD error = GetLastError();
    m_mutex.reset(mutex);
    if (m_mutex && error == ERROR_ALREADY_EXISTS) {
        m_mutex.reset();
        return false;
    }
    return true;
}

void SingleInstance::Release() {
    if (!m_mutex) return;
    // Must run on the thread that called Acquire, since a mutex belongs to a thread.
    ReleaseMutex(m_mutex.get());
    m_mutex.reset();
}

bool SingleInstance::BringForward(const std::string& title) {
    TitleSearch search = {&title, nullptr};
    EnumWindows(MatchTitle, reinterpret_cast<LPARAM>(&search));
    if (!search.found) return false;
    if (IsIconic(search.found)) ShowWindow(search.found, SW_RESTORE);
    SetForegroundWindow(search.found);
    ShowWindow(search.found, SW_SHOWNORMAL);
    return true;
}
