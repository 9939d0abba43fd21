#pragma once
// The built program run as an operator would start it, as a separate process
// in the test prefix: QuenloftShipper.exe alone in a scratch program folder,
// the stand-in label program (Zarvel.exe and a rate-engine variant) in a
// scratch Zarvel folder with the sample data, their registry values, and the
// program's message boxes recorded through its test switch
// (QS_TEST_MESSAGE_LOG, see app/TestSwitches.h). The program and this
// calling thread share one Wine virtual desktop (the thread must own no
// window), so windows can be found and no window manager is waited for. Everything is removed again on destruction.
#include <windows.h>

#include "tests/support/Waiting.h"

#include <string>
#include <vector>

namespace testsupport {

struct RecordedMessage {
    std::string kind;     // "box" or "open"
    std::string caption;  // boxes only
    UINT type = 0;        // boxes only
    std::string owner;    // boxes only: "screen", "none" or "window" (a dialog)
    std::string text;     // the box's text (line feeds restored) or the opened target
};

class ShipperRun {
public:
    static const char kDesktop[];  // the virtual desktop the program runs on

    ShipperRun();
    ~ShipperRun();
    ShipperRun(const ShipperRun&) = delete;
    ShipperRun& operator=(const ShipperRun&) = delete;

    // The label program: bin\<zarvelVariant>.exe as Zarvel.exe and
    // bin\<engineVariant>.dll as ratekit.dll in the Zarvel folder, the sample
    // data in its data folder, and the registry values that point at them.
    void InstallLabelProgram(const std::string& zarvelVariant = "Zarvel",
                             const std::string& engineVariant = "ratekit");
    // bin\<variant>.dll as RateBridge.dll in the Zarvel folder.
    void InstallRateBridge(const std::string& variant);
    void RemoveDataFile(const std::string& name);

    // Starts the program with the arguments (each quoted); `answer` answers
    // every message box (IDOK, IDCANCEL). False when it cannot be started.
    // Copies started before keep running; the latest is the one waited for.
    bool Start(const std::vector<std::string>& args = {}, int answer = IDOK);
    // The program's exit code, or STILL_ACTIVE when it has not ended in time.
    DWORD WaitForExit(DWORD milliseconds = kPatience);
    // Polls for a visible top-level window with exactly this title.
    HWND WaitForWindow(const std::string& title, DWORD milliseconds = kPatience) const;
    // Waits for the program to end while watching for a window with that title;
    // true when one showed up. `exitCode` gets the exit code (STILL_ACTIVE on time-out).
    bool WindowShownBeforeExit(const std::string& title, DWORD& exitCode, DWORD milliseconds = kPatience);
    HANDLE Process() const { return m_process; }  // the latest copy

    std::vector<RecordedMessage> Messages() const;
    // The program's settings file, which the run writes before the start.
    std::string SettingsPath() const { return m_settingsPath; }
    std::string DebugLog() const;

    // Folders, each ending with "\".
    std::string root, program, zarvel, data;

    static std::string BinFolder();
    static HWND FindWindowOnDesktop(const std::string& title);

private:
    void CloseProcesses();  // ends every copy still running

    HANDLE m_process = nullptr;
    std::vector<HANDLE> m_started;
    HDESK m_desktop = nullptr;
    HDESK m_savedDesktop = nullptr;
    std::string m_messageLog;
    std::string m_settingsPath;
    bool m_hadSettings = false;
    std::string m_savedSettings;
};

// The program's settings for the order-database road: printing needs no
// address check, labels go to `output` in test mode from origin 10001, and the
// order lookup and the database post-back are on (their sources set apart).
void WriteDatabaseRoadSettings(const std::string& output);

}  // namespace testsupport
