// window-tool: drives a program's windows from a script, the way an operator
// would: waits for a window, types into a control, clicks a button, reads
// texts and lists back. Windows are found by their exact title, controls by
// their id. Every wait has a time-out in milliseconds (default 30000); a
// verb that fails prints why on stderr and exits 1 (2 for a wrong call).
//
//   wait TITLE [MS]              a visible top-level window TITLE exists, it and the desktop painted
//   which MS TITLE...            prints the first of the titles whose window is open
//   close TITLE [MS]             presses its close box (WM_SYSCOMMAND SC_CLOSE) and waits until it is gone
//   type TITLE ID TEXT           puts TEXT into control ID, as typing it over the old text would
//   click TITLE ID [MS]          waits until control ID is enabled, then clicks it
//   until TITLE ID enabled|disabled [MS]
//                                waits until control ID is in that state and the window's handler has returned
//   text TITLE ID                prints control ID's text
//   rows TITLE ID                prints a list view's rows, columns separated by tabs; a selected row
//                                starts with "> ", a row whose check box is ticked with "[x] "
//   windows                      prints each visible top-level window's title, and a message box's text
#include <windows.h>
#include <commctrl.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const DWORD kDefaultLimit = 30000;
const DWORD kAnswerLimit = 5000;  // for one message to a window that is not stuck

std::string TextOf(HWND window) {
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// A control's own text: GetWindowText does not ask a window of another
// process, and an edit control keeps its text to itself.
std::string ControlText(HWND control) {
    char text[4096] = {};
    DWORD_PTR length = 0;
    SendMessageTimeoutA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, kAnswerLimit,
                        &length);
    std::string lines;  // lines end with "\n" alone for the script that reads them
    for (const char* c = text; *c; ++c)
        if (*c != '\r') lines += *c;
    return lines;
}

struct Search {
    const char* title;
    HWND found;
};

BOOL CALLBACK Match(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    if (!IsWindowVisible(window) || TextOf(window) != search->title) return TRUE;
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

// Returns once the window's thread has handled what was queued before: a
// handler still running holds this message back until it returns.
bool Settle(HWND window, DWORD milliseconds = kAnswerLimit) {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_BLOCK, milliseconds, &ignored) != 0;
}

// Returns once the window's and the desktop's threads have painted.
void WaitUntilPainted(HWND window) {
    for (HWND target : {window, GetDesktopWindow()}) {
        RedrawWindow(target, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Settle(target);
    }
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "window-tool: %s\n", why.c_str());
    return 1;
}

int Usage() {
    std::fputs("usage: window-tool wait|which|close|type|click|until|text|rows|windows ... (see WindowTool.cpp)\n",
               stderr);
    return 2;
}

DWORD Limit(int argc, char** argv, int at) {
    return argc > at ? std::strtoul(argv[at], nullptr, 10) : kDefaultLimit;
}

// The control `id` of the window titled `title`, or null with the reason told.
HWND FindControl(const char* title, const char* id) {
    HWND window = Find(title);
    if (!window) {
        Fail(std::string("no window \"") + title + "\"");
        return nullptr;
    }
    HWND control = GetDlgItem(window, std::atoi(id));
    if (!control) Fail(std::string("\"") + title + "\" has no control " + id);
    return control;
}

// A list view's texts live in the other process: the item record and its
// text buffer are placed there and read back.
class RemoteBuffer {
public:
    RemoteBuffer(HWND window, size_t size) : m_size(size) {
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        m_process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
        if (m_process) m_base = VirtualAllocEx(m_process, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
    }
    ~RemoteBuffer() {
        if (m_base) VirtualFreeEx(m_process, m_base, 0, MEM_RELEASE);
        if (m_process) CloseHandle(m_process);
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    bool IsReady() const { return m_base != nullptr; }
    char* At(size_t offset) const { return static_cast<char*>(m_base) + offset; }
    bool Write(size_t offset, const void* data, size_t size) const {
        return offset + size <= m_size && WriteProcessMemory(m_process, At(offset), data, size, nullptr);
    }
    bool Read(size_t offset, void* data, size_t size) const {
        return offset + size <= m_size && ReadProcessMemory(m_process, At(offset), data, size, nullptr);
    }

private:
    HANDLE m_process = nullptr;
    void* m_base = nullptr;
    size_t m_size;
};

const int kItemTextRoom = 512;

std::string ItemText(HWND list, const RemoteBuffer& remote, int row, int column) {
    const size_t textAt = sizeof(LVITEMA);
    const int room = kItemTextRoom;
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = remote.At(textAt);
    item.cchTextMax = room;
    if (!remote.Write(0, &item, sizeof item)) return std::string();
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(remote.At(0)), SMTO_BLOCK,
                             kAnswerLimit, &length))
        return std::string();
    std::vector<char> text(room + 1, '\0');
    if (!remote.Read(textAt, text.data(), room)) return std::string();
    return text.data();
}

int PrintRows(HWND list) {
    RemoteBuffer remote(list, sizeof(LVITEMA) + kItemTextRoom);
    if (!remote.IsReady()) return Fail("cannot reach the list's process");
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    int columns = header ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 1;
    if (columns < 1) columns = 1;
    const bool checkBoxes = (SendMessageA(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_CHECKBOXES) != 0;
    const int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < rows; ++row) {
        const UINT state =
            static_cast<UINT>(SendMessageA(list, LVM_GETITEMSTATE, row, LVIS_SELECTED | LVIS_STATEIMAGEMASK));
        std::string line = (state & LVIS_SELECTED) ? "> " : "";
        if (checkBoxes && ((state & LVIS_STATEIMAGEMASK) >> 12) == 2) line += "[x] ";
        for (int column = 0; column < columns; ++column)
            line += (column ? "\t" : "") + ItemText(list, remote, row, column);
        std::printf("%s\n", line.c_str());
    }
    return 0;
}

BOOL CALLBACK PrintTopLevelWindow(HWND window, LPARAM) {
    if (!IsWindowVisible(window)) return TRUE;
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    std::string line = "\"" + TextOf(window) + "\"";
    // A message box shows its text in the static control 0xFFFF.
    if (std::string(className) == "#32770") {
        HWND message = GetDlgItem(window, 0xFFFF);
        if (message) line += ": " + ControlText(message);
    }
    std::printf("%s\n", line.c_str());
    return TRUE;
}

int Wait(const char* title, DWORD limit) {
    HWND window = nullptr;
    if (!Poll(limit, [&] { return (window = Find(title)) != nullptr; }))
        return Fail(std::string("no window \"") + title + "\" within " + std::to_string(limit) + " ms");
    WaitUntilPainted(window);
    return 0;
}

int Which(DWORD limit, int count, char** titles) {
    const char* found = nullptr;
    const bool any = Poll(limit, [&] {
        for (int n = 0; n < count && !found; ++n)
            if (Find(titles[n])) found = titles[n];
        return found != nullptr;
    });
    if (!any) return Fail("none of the windows opened within " + std::to_string(limit) + " ms");
    std::printf("%s\n", found);
    return 0;
}

int Close(const char* title, DWORD limit) {
    HWND window = Find(title);
    if (!window) return Fail(std::string("no window \"") + title + "\"");
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);  // the close box
    if (Poll(limit, [&] { return !IsWindow(window); })) return 0;
    return Fail(std::string("\"") + title + "\" still open after " + std::to_string(limit) + " ms");
}

int Type(const char* title, const char* id, const char* text) {
    HWND control = FindControl(title, id);
    if (!control) return 1;
    DWORD_PTR ignored = 0;
    // WM_SETTEXT tells the dialog EN_CHANGE, as typed text does.
    if (!SendMessageTimeoutA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, kDefaultLimit,
                             &ignored))
        return Fail(std::string("control ") + id + " did not take the text");
    return 0;
}

// Waits until the control is in the wanted state while the window's
// handler is not running: a state seen half-way through a handler is not
// taken for its result.
bool Until(HWND control, bool enabled, DWORD limit) {
    HWND window = GetParent(control);
    return Poll(limit, [&] {
        if ((IsWindowEnabled(control) != FALSE) != enabled) return false;
        return Settle(window, 100) && (IsWindowEnabled(control) != FALSE) == enabled;
    });
}

int Click(const char* title, const char* id, DWORD limit) {
    HWND control = FindControl(title, id);
    if (!control) return 1;
    if (!Until(control, true, limit)) return Fail(std::string("control ") + id + " stayed disabled");
    // Posted: what the click starts may open a box and not return for long.
    PostMessageA(control, BM_CLICK, 0, 0);
    return 0;
}

int UntilState(const char* title, const char* id, const std::string& state, DWORD limit) {
    if (state != "enabled" && state != "disabled") return Usage();
    HWND control = FindControl(title, id);
    if (!control) return 1;
    if (!Until(control, state == "enabled", limit))
        return Fail(std::string("control ") + id + " not " + state + " within " + std::to_string(limit) + " ms");
    return 0;
}

int Text(const char* title, const char* id) {
    HWND control = FindControl(title, id);
    if (!control) return 1;
    std::printf("%s\n", ControlText(control).c_str());
    return 0;
}

int Rows(const char* title, const char* id) {
    HWND control = FindControl(title, id);
    return control ? PrintRows(control) : 1;
}

}  // namespace

int main(int argc, char** argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    if (argc < 2) return Usage();
    const std::string verb = argv[1];
    if (verb == "windows") {
        EnumWindows(PrintTopLevelWindow, 0);
        return 0;
    }
    if (argc < 3) return Usage();
    const char* title = argv[2];
    if (verb == "wait") return Wait(title, Limit(argc, argv, 3));
    if (verb == "which") return argc < 4 ? Usage() : Which(std::strtoul(argv[2], nullptr, 10), argc - 3, argv + 3);
    if (verb == "close") return Close(title, Limit(argc, argv, 3));
    if (argc < 4) return Usage();
    const char* id = argv[3];
    if (verb == "type") return argc < 5 ? Usage() : Type(title, id, argv[4]);
    if (verb == "click") return Click(title, id, Limit(argc, argv, 4));
    if (verb == "until") return argc < 5 ? Usage() : UntilState(title, id, argv[4], Limit(argc, argv, 5));
    if (verb == "text") return Text(title, id);
    if (verb == "rows") return Rows(title, id);
    return Usage();
}
