// window-tool wait TITLE [MILLISECONDS]   exit 0 once a visible top-level window
//                                         titled exactly TITLE exists and it and the
//                                         desktop have painted, 1 after the time-out
// window-tool close TITLE [MILLISECONDS]  presses its close box (WM_SYSCOMMAND SC_CLOSE) and waits until it
//                                         is gone; 1 when it is not found or stays
// The time-out defaults to 30000 ms.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Search {
    const char* title;
    HWND found;
};

BOOL CALLBACK Match(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    if (!IsWindowVisible(window) || std::string(text) != search->title) return TRUE;
    search->found = window;
    return FALSE;
}

HWND Find(const char* title) {
    Search search = {title, nullptr};
    EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Polls every 20 ms until `done` answers true or the time is up.
template <typename Done>
bool Poll(DWORD milliseconds, Done done) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (done()) return true;
        if (GetTickCount() - start >= milliseconds) return false;
        Sleep(20);
    }
}

// Returns once the window's and the desktop's threads have handled what
// was queued before, their painting included.
void WaitUntilPainted(HWND window) {
    DWORD_PTR ignored = 0;
    for (HWND target : {window, GetDesktopWindow()}) {
        RedrawWindow(target, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        SendMessageTimeoutA(target, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &ignored);
    }
}

int Usage() {
    std::fputs("usage: window-tool wait|close TITLE [MILLISECONDS]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string verb = argv[1];
    const char* title = argv[2];
    const DWORD limit = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 30000;
    if (verb == "wait") {
        HWND window = nullptr;
        if (Poll(limit, [&] { return (window = Find(title)) != nullptr; })) {
            WaitUntilPainted(window);
            return 0;
        }
        std::fprintf(stderr, "window-tool: no window \"%s\" within %lu ms\n", title, limit);
        return 1;
    }
    if (verb == "close") {
        HWND window = Find(title);
        if (!window) {
            std::fprintf(stderr, "window-tool: no window \"%s\"\n", title);
            return 1;
        }
        PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);  // the close box
        if (Poll(limit, [&] { return !IsWindow(window); })) return 0;
        std::fprintf(stderr, "window-tool: \"%s\" still open after %lu ms\n", title, limit);
        return 1;
    }
    return Usage();
}
