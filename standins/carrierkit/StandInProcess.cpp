#include "standins/carrierkit/StandInProcess.h"

#include "standins/carrierkit/StandIn.h"

#include <algorithm>
#include <fstream>

namespace carrierkit {

namespace {

struct MainSearch {
    DWORD process;
    HWND found;
};

BOOL CALLBACK FindMain(HWND window, LPARAM context) {
    MainSearch& search = *reinterpret_cast<MainSearch*>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // Popups have the main window as owner and are passed over. FALSE stops the enumeration at the
    // first match.
    if (process == search.process && !GetWindow(window, GW_OWNER) && IsWindowVisible(window)) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

bool StandInProcess::Launch(const std::string& program, const std::string& layout, const std::string& events,
                            const std::string& arguments, DWORD readyMs) {
    // Ends an earlier run of this object, whose handles would otherwise be overwritten.
    Close();
    m_events = events;
    // A "ready" left over from an earlier run would otherwise be taken for this one's.
    DeleteFileA(events.c_str());
    std::string commandLine = "\"" + program + "\" --layout \"" + layout + "\" --events \"" + events + "\"";
    if (!arguments.empty()) commandLine += " " + arguments;
    // On the caller's desktop, so that each sees the other's windows.
    char desktop[256] = {};
    GetUserObjectInformationA(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, desktop, sizeof desktop, nullptr);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.lpDesktop = desktop;
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &m_process))
        return false;
    const DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick count wraps around to 0.
    while (GetTickCount() - start < readyMs) {
        const std::vector<std::string> lines = Events();
        if (std::find(lines.begin(), lines.end(), "ready") != lines.end()) {
            MainSearch search{m_process.dwProcessId, nullptr};
            EnumWindows(FindMain, reinterpret_cast<LPARAM>(&search));
            m_main = search.found;
            if (m_main) return true;
        }
        // Paces the loop at 20 ms and also notices a program that ended before it was ready. On a
        // timeout the process keeps running until Close or the next Launch.
        if (WaitForSingleObject(m_process.hProcess, 20) == WAIT_OBJECT_0) return false;
    }
    return false;
}

bool StandInProcess::Command(const std::string& command) const {
    if (!m_main) return false;
    COPYDATASTRUCT data = {};
    data.dwData = kCommandTag;
    data.cbData = static_cast<DWORD>(command.size());
    data.lpData = const_cast<char*>(command.data());
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(m_main, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 5000,
                               &result) &&
           result == TRUE;
}

std::vector<std::string> StandInProcess::Events() const {
    std::vector<std::string> lines;
    // A file that does not exist yet gives no lines, which the waiting callers take as nothing
    // having happened so far.
    std::ifstream in(m_events, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// The whole line must match, and lines written before the call count too unless ClearEvents
// removed them.
bool StandInProcess::WaitForEvent(const std::string& line, DWORD milliseconds) const {
    const DWORD start = GetTickCount();
    for (;;) {
        const std::vector<std::string> lines = Events();
        if (std::find(lines.begin(), lines.end(), line) != lines.end()) return true;
        // Tested after the look at the file, so even 0 milliseconds checks once.
        if (GetTickCount() - start >= milliseconds) return false;
        Sleep(10);
    }
}

void StandInProcess::ClearEvents() const { DeleteFileA(m_events.c_str()); }

DWORD StandInProcess::ExitCode() const {
    // Also the answer when no process was launched.
    DWORD code = STILL_ACTIVE;
    if (m_process.hProcess) GetExitCodeProcess(m_process.hProcess, &code);
    return code;
}

void StandInProcess::Close() {
    if (!m_process.hProcess) return;
    TerminateProcess(m_process.hProcess, 0);
    // TerminateProcess returns before the process is gone, so its end is awaited for up to 5
    // seconds.
    WaitForSingleObject(m_process.hProcess, 5000);
    CloseHandle(m_process.hProcess);
    CloseHandle(m_process.hThread);
    // Empty handles make a second Close do nothing. The path of the event file stays, so Events
    // still works afterwards.
    m_process = PROCESS_INFORMATION();
    m_main = nullptr;
}

}  // namespace carrierkit
