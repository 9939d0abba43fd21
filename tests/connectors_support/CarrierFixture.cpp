#include "tests/connectors_support/CarrierFixture.h"

#include "framework/Seams.h"
#include "tests/support/TestFiles.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace connectortest {

namespace {

const char kOperatorClass[] = "QsTestOperatorWindow";
const char* const kUpsInis[] = {"upswship.ini", "wstdupswship.ini"};

std::string WindowsFolder() {
    char folder[MAX_PATH] = {};
    GetWindowsDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\";
}

}  // namespace

// The event log goes into the scratch folder, so the scratch must have been entered before the
// launch.
bool LaunchWorldShip(carrierkit::StandInProcess& process, const ConnectorScratch& scratch, const std::string& layout,
                     const std::string& arguments) {
    return process.Launch(testsupport::ProgramFolder() + "WorldShip.exe",
                          testsupport::SourcePath("standins/worldship/layouts/" + layout + ".layout"),
                          scratch.Root() + "worldship-events.txt", arguments, testsupport::kPatience);
}

bool LaunchClippership(carrierkit::StandInProcess& process, const ConnectorScratch& scratch,
                       const std::string& arguments) {
    return process.Launch(testsupport::ProgramFolder() + "Clippership.exe",
                          testsupport::SourcePath("standins/clippership/clippership.layout"),
                          scratch.Root() + "clippership-events.txt", arguments, testsupport::kPatience);
}

std::vector<std::string> Fill(const carrierkit::StandInProcess& process,
                              const std::vector<std::pair<std::string, std::string>>& fields) {
    // An unknown field does not stop the rest: all pairs are sent, and the refused names come back
    // in the order given.
    std::vector<std::string> unknown;
    for (const auto& field : fields)
        if (!process.Command("set " + field.first + "=" + field.second)) unknown.push_back(field.first);
    return unknown;
}

std::vector<std::string> KeyEvents(const carrierkit::StandInProcess& process) {
    std::vector<std::string> keys;
    for (const std::string& line : process.Events())
        if (line.compare(0, 4, "key ") == 0) keys.push_back(line);
    return keys;
}

bool WaitForFront(HWND window) {
    // Messages are pumped during the wait because the window may belong to this very thread, which
    // must handle its activation.
    return testsupport::PumpUntil([window] { return GetForegroundWindow() == window; });
}

namespace {

// Asks with `ask` until the window is in front, each answer awaited a while.
bool AskUntilInFront(HWND window, const std::function<bool()>& ask, bool askFirst = true) {
    const DWORD kAskAgainMs = 2000;
    const auto inFront = [window] { return GetForegroundWindow() == window; };
    // A window that is coming by itself gets one waiting period before it is asked at all.
    if (!askFirst && testsupport::PumpUntil(inFront, kAskAgainMs)) return true;
    // The loop asks at least once and looks at the clock only after a full round, so it can
    // overrun the time-out by up to one round. The unsigned subtraction stays right when the tick
    // count wraps.
    const DWORD start = GetTickCount();
    do {
        // A refused request gives up at once; only an accepted one that had no effect is repeated.
        if (!ask()) return false;
        if (testsupport::PumpUntil(inFront, kAskAgainMs)) return true;
    } while (GetTickCount() - start < testsupport::kPatience);
    return false;
}

}  // namespace

bool BringToFront(const carrierkit::StandInProcess& process, Ask ask) {
    return AskUntilInFront(process.Main(), [&process] { return process.Command("front"); }, ask == Ask::Now);
}

OperatorWindow::OperatorWindow() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kOperatorClass;
    // The class is never unregistered. For a second OperatorWindow this call fails, and the window
    // is made from the class already there.
    RegisterClassA(&windowClass);
    m_window = CreateWindowExA(0, kOperatorClass, "Another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 200, 300,
                               200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

OperatorWindow::~OperatorWindow() {
    // Windows lets only the thread that created a window destroy it, so the object must end on the
    // thread it began on.
    if (m_window) DestroyWindow(m_window);
    testsupport::PumpWaiting();
}

bool OperatorWindow::ToFront() {
    return AskUntilInFront(m_window, [this] {
        SetForegroundWindow(m_window);
        SetFocus(m_window);
        // Windows may refuse the foreground change, so the answer is always true and the loop
        // decides by looking at the actual foreground window.
        return true;
    });
}

int OperatorWindow::TakeKeys() {
    int keys = 0;
    MSG message;
    // The null filter takes messages for every window of this thread, so each one is dispatched
    // after counting, or other windows would lose theirs. Keys pressed with Alt arrive as
    // WM_SYSKEYDOWN and count too.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) ++keys;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return keys;
}

PauseUntil::PauseUntil(std::function<bool(int pause)> done) {
    // The hook keeps a pointer to this object, which is why copying is deleted. Pauses are
    // numbered from 1, and a wait that times out fails the test but lets the connector go on.
    fw::SetPauseHook([this, done](DWORD) {
        const int pause = ++m_pauses;
        EXPECT_TRUE(testsupport::WaitFor([&] { return done(pause); })) << "pause " << pause;
    });
}

// The hook is cleared, not set back to an earlier one, so two of these must not overlap.
PauseUntil::~PauseUntil() { fw::SetPauseHook(nullptr); }

void TypeKeyOfOurOwn(WORD virtualKey) {
    INPUT keys[2] = {};
    for (INPUT& key : keys) {
        key.type = INPUT_KEYBOARD;
        key.ki.wVk = virtualKey;
    }
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    // Both events go in one call, so no other input can come between press and release.
    SendInput(2, keys, sizeof(INPUT));
}

bool HasEvent(const carrierkit::StandInProcess& process, const std::string& line) {
    const std::vector<std::string> events = process.Events();
    return std::find(events.begin(), events.end(), line) != events.end();
}

// The file is named without a path, which makes Windows place it in the Windows folder. Writing
// Path when there is no MainApp still creates the Install section, just without the key looked
// for.
void WriteUpsIni(const char* file, const char* mainApp) {
    if (mainApp)
        WritePrivateProfileStringA("Install", "MainApp", mainApp, file);
    else
        WritePrivateProfileStringA("Install", "Path", "C:\\UPS\\WSTD", file);
}

void RemoveUpsInis() {
    for (const char* file : kUpsInis) {
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, file);  // drops the cached copy
        // DeleteFile does not search the Windows folder as the profile functions do, so it needs
        // the full path. A file that is not there is no error here.
        DeleteFileA((WindowsFolder() + file).c_str());
    }
}

std::string Golden(const std::string& testFolder, const std::string& name) {
    return WithCrLf(testsupport::ReadFileText(testsupport::SourcePath("tests/" + testFolder + "/golden/" + name)));
}

}  // namespace connectortest
