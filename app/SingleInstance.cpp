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
    return FALSE;
}

}  // namespace

SingleInstance::~SingleInstance() {
    if (m_mutex) CloseHandle(m_mutex);
}

bool SingleInstance::Acquire() {
    m_mutex = CreateMutexA(nullptr, TRUE, kMutexName);
    if (m_mutex && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(m_mutex);
        m_mutex = nullptr;
        return false;
    }
    return true;
}

void SingleInstance::Release() {
    if (!m_mutex) return;
    ReleaseMutex(m_mutex);
    CloseHandle(m_mutex);
    m_mutex = nullptr;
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
