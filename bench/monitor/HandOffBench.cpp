// How long an exchange file waits for the shipping screen: from the moment
// its writer closed it to the WM_COMMAND 699 that the monitor thread posts
// after moving it, received by a window that stands for the screen (idle
// label "Clear", hidden buttons) and deletes the hand-off file as the screen
// does. Files are written at varying points of the thread's 50 ms cycle.
#include "bench/BenchClock.h"
#include "connectors/MainWindowSource.h"
#include "connectors/MonitorThread.h"
#include "connectors/WorkerEventNames.h"
#include "framework/Seams.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kFiles = 200;
const double kGoalP95Ms = 80.0;

// The window procedure runs on the thread that created the window, here the main one, so
// g_receivedAt is written and read by one thread and needs no lock.
HWND g_screen = nullptr;
std::string g_handOffPath;
double g_receivedAt = 0.0;

HWND Screen() { return g_screen; }

LRESULT CALLBACK ScreenProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && LOWORD(wParam) == 699) {
        // The time is taken before the deletion, so removing the file does not count towards the
        // latency.
        g_receivedAt = bench::Milliseconds();
        DeleteFileA(g_handOffPath.c_str());
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeScreen() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = ScreenProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "QsBenchScreen";
    RegisterClassA(&windowClass);
    HWND screen = CreateWindowExA(0, windowClass.lpszClassName, "Screen", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
    // None of these windows has WS_VISIBLE, so nothing appears on the desktop. For a child window
    // the menu argument of CreateWindowExA carries the control id.
    const struct {
        const char* kind;
        const char* text;
        int id;
    } children[] = {{"STATIC", "Clear", 499}, {"BUTTON", "Cmd", 699}, {"BUTTON", "Weight", 696}};
    for (const auto& child : children)
        CreateWindowExA(0, child.kind, child.text, WS_CHILD, 0, 0, 20, 10, screen,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(child.id)), windowClass.hInstance, nullptr);
    return screen;
}

bool WriteWhole(const std::string& path, const std::string& text) {
    // Share mode 0 keeps others from opening the file until CloseHandle, so a half-written file
    // cannot be read.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == text.size();
}

// Waits, handling the window's messages, until the 699 came; its latency or -1.
double AwaitHandOff(double writtenAt, DWORD limitMs) {
    // Zero means "not received yet", so the mark of the previous file has to be cleared before
    // each wait.
    g_receivedAt = 0.0;
    const DWORD start = GetTickCount();
    // The unsigned subtraction stays right even when the tick count wraps round to zero during the
    // wait.
    while (g_receivedAt == 0.0 && GetTickCount() - start < limitMs) {
        // Wakes for a message or after 5 ms, whichever comes first, so the time limit is still
        // checked when nothing arrives.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }
    return g_receivedAt == 0.0 ? -1.0 : g_receivedAt - writtenAt;
}

void RemoveFolder(const std::string& folder) {
    WIN32_FIND_DATAA found = {};
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            // In a do-while loop, continue goes on to the FindNextFileA condition, so the search
            // still advances. Without this test the recursion would follow "." into the same
            // folder again and again.
            if (name == "." || name == "..") continue;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveFolder(folder + name + "\\");
            else
                DeleteFileA((folder + name).c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

}  // namespace

int main() {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string scratch = std::string(temp) + "qs-bench-monitor\\";
    RemoveFolder(scratch);
    CreateDirectoryA(scratch.c_str(), nullptr);
    for (fw::Folder folder : {fw::Folder::Temporary, fw::Folder::CommonAppData, fw::Folder::Program})
        fw::SetFolderOverride(folder, scratch);
    const std::string exchangePath = scratch + "jux_input.xml";
    g_handOffPath = scratch + "wyv_jux_input.xml";

    // The thread gets no parameter, so the event is reached by its name and has to exist before
    // the thread starts. If the name already exists, CreateEventA opens that event in whatever
    // state it is, hence the reset.
    HANDLE stop = CreateEventA(nullptr, TRUE, FALSE, kStopEventName);
    ResetEvent(stop);
    g_screen = MakeScreen();
    SetMainWindowReader(Screen);
    HANDLE thread = CreateThread(nullptr, 0, MonitorThread, nullptr, 0, nullptr);

    const std::string text = "<QUENLOFTSHIPPERDATA VERSION=\"2\"><COMMAND>Rate</COMMAND></QUENLOFTSHIPPERDATA>";
    std::vector<double> latencies;
    int lost = 0;
    unsigned seed = 12345;
    // The first file also waits for the thread to find the window.
    WriteWhole(exchangePath, text);
    // The result is dropped, which keeps start-up time out of the figures.
    AwaitHandOff(bench::Milliseconds(), 5000);
    for (int i = 0; i < kFiles; ++i) {
        // A fixed seed gives the same delays on each run. The product wraps modulo 2^32; the first
        // step gives 3554416254, whose upper 16 bits are 54236, and 54236 % 50 makes a 36 ms
        // sleep.
        seed = seed * 1103515245u + 12345u;
        Sleep((seed >> 16) % 50);  // somewhere in the thread's cycle
        // The comma operator finishes the write, including the close, before the clock is read.
        const double writtenAt = (WriteWhole(exchangePath, text), bench::Milliseconds());
        const double latency = AwaitHandOff(writtenAt, 2000);
        if (latency < 0)
            ++lost;
        else
            latencies.push_back(latency);
    }

    SetEvent(stop);
    const double stopStart = bench::Milliseconds();
    const bool ended = WaitForSingleObject(thread, 5000) == WAIT_OBJECT_0;
    const double stopMs = bench::Milliseconds() - stopStart;
    CloseHandle(thread);
    ResetEvent(stop);
    CloseHandle(stop);
    // Cleared only after the wait for the thread, which may call the reader while it runs.
    SetMainWindowReader(nullptr);
    DestroyWindow(g_screen);
    for (fw::Folder folder : {fw::Folder::Temporary, fw::Folder::CommonAppData, fw::Folder::Program})
        fw::SetFolderOverride(folder, std::string());
    RemoveFolder(scratch);

    if (latencies.empty()) {
        std::printf("no exchange file was handed over\n");
        return 1;
    }
    std::sort(latencies.begin(), latencies.end());
    const double p50 = latencies[latencies.size() / 2];
    // With all 200 files received this is index 190, the 191st smallest; integer division keeps
    // the index below the size for any count.
    const double p95 = latencies[latencies.size() * 95 / 100];
    std::printf("exchange file -> WM_COMMAND 699 over %d files: p50 %.1f ms, p95 %.1f ms (goal < %.0f ms), "
                "max %.1f ms, %d not handed over; thread stop %.1f ms\n",
                kFiles, p50, p95, kGoalP95Ms, latencies.back(), lost, stopMs);
    // The exit code reflects lost files and a thread that did not stop in time; missing the p95
    // goal shows only in the printed line.
    return ended && lost == 0 ? 0 : 1;
}
