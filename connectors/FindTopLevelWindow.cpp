/*
 * Finds windows of other programs in two stages: a top-level window by its title, then a control
 * inside it by child positions. The title search enumerates the top-level windows and offers each
 * match to a pick object, which decides by its mode when to stop and which window wins.
 */
#include "connectors/FindTopLevelWindow.h"

#include "connectors/TitleMatch.h"

#include <cstring>

namespace {

const size_t kMaxTitle = 511;
const UINT kOwnWindowTimeoutMs = 500;

struct Search {
    const std::string* title;
    bool caseSensitive;
    TopLevelPick* pick;
};

std::string TitleOf(HWND window) {
    char buffer[kMaxTitle + 1] = {};
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // For a window of the same process GetWindowText would send WM_GETTEXT and wait without limit,
    // so the message is sent here with a time-out.
    if (process == GetCurrentProcessId()) {
        // One of our own windows that does not answer must not block the search.
        DWORD_PTR length = 0;
        if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer),
                                 SMTO_ABORTIFHUNG, kOwnWindowTimeoutMs, &length))
            return std::string();
        return std::string(buffer, strnlen(buffer, kMaxTitle));
    }
    const int length = GetWindowTextA(window, buffer, sizeof buffer);
    return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

BOOL CALLBACK OfferWindow(HWND window, LPARAM context) {
    Search& search = *reinterpret_cast<Search*>(context);
    const std::string title = TitleOf(window);
    if (title.empty()) return TRUE;
    const TitleMatch match = MatchTitle(title, *search.title, search.caseSensitive);
    if (match == TitleMatch::None) return TRUE;
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    // EnumWindows goes on while the callback returns TRUE, so the pick ends the search by refusing
    // more offers.
    return search.pick->Offer(window, match, std::strcmp(className, "ThumbnailClass") == 0) ? TRUE : FALSE;
}

}  // namespace

HWND FindTopLevelWindow(const std::string& title, int mode, bool caseSensitive) {
    if (title.size() > kMaxTitle) return nullptr;
    TopLevelPick pick(mode);
    // The pointers to locals stay valid because EnumWindows returns only after its last callback.
    Search search{&title, caseSensitive, &pick};
    EnumWindows(OfferWindow, reinterpret_cast<LPARAM>(&search));
    return static_cast<HWND>(pick.Result());
}

HWND FindControlByPath(HWND parent, const std::string& path) {
    HWND current = parent;
    size_t i = 0;
    for (;;) {
        int n = 0;
        size_t digits = 0;
        // The bound on n keeps it below one million, so a long run of digits cannot overflow the
        // int.
        for (; i < path.size() && path[i] >= '0' && path[i] <= '9' && n < 100000; ++i, ++digits)
            n = n * 10 + (path[i] - '0');
        if (digits == 0 || n < 1 || !current) return nullptr;
        HWND child = GetWindow(current, GW_CHILD);
        for (int k = 1; k < n && child; ++k) child = GetWindow(child, GW_HWNDNEXT);
        if (!child) return nullptr;
        // A ";" makes the child the next parent, so "2;1" takes the second child and then its
        // first; a trailing ";" finds no digits and gives null.
        if (i < path.size() && path[i] == ';') {
            ++i;
            current = child;
            continue;
        }
        return child;
    }
}
