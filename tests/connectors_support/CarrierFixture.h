#pragma once
// What the window and thread tests of the connectors share: the stand-in
// carrier programs, a window of "another program" that the operator works in,
// and WorldShip's INI files in the Windows folder.
#include "standins/carrierkit/StandInProcess.h"
#include "tests/connectors_support/ConnectorScratch.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace connectortest {

// Starts WorldShip.exe or Clippership.exe from the build's folder with a
// layout of the source tree; events go to the scratch folder.
bool LaunchWorldShip(carrierkit::StandInProcess& process, const ConnectorScratch& scratch, const std::string& layout,
                     const std::string& arguments = std::string());
bool LaunchClippership(carrierkit::StandInProcess& process, const ConnectorScratch& scratch,
                       const std::string& arguments = std::string());

// Sends "set FIELD=TEXT" for each pair; answers the fields the stand-in did not know.
std::vector<std::string> Fill(const carrierkit::StandInProcess& process,
                              const std::vector<std::pair<std::string, std::string>>& fields);

// The "key ..." lines of the stand-in's events, in order.
std::vector<std::string> KeyEvents(const carrierkit::StandInProcess& process);

// A window of the test process standing for another program in front.
class OperatorWindow {
public:
    OperatorWindow();
    ~OperatorWindow();
    HWND Handle() const { return m_window; }
    // Brings it to the front and waits until it is there.
    bool ToFront();
    // Key messages that reached this window since the last call.
    int TakeKeys();

private:
    HWND m_window = nullptr;
};

// Waits (pumping) until the window is the foreground window, under the
// tests' one time-out: under load a window comes forward slowly.
bool WaitForFront(HWND window);
// Makes the stand-in's main window the foreground window, asking the
// stand-in again while it is not: under load a foreground change is now and
// then lost to another window of the desktop. For a test's own arranging,
// never for what the program under test must bring forward. A stand-in just
// launched comes forward by itself: it is asked only when it has not.
enum class Ask { Now, OnlyIfNotComing };
bool BringToFront(const carrierkit::StandInProcess& process, Ask ask = Ask::Now);

// While it lives, each pause of the connectors (fw::Pause: a key delay, the
// clear delay) waits, under the tests' one time-out, until `done(n)` holds for
// the n-th pause since: the state the pause gives the stand-in time to reach.
class PauseUntil {
public:
    explicit PauseUntil(std::function<bool(int pause)> done);
    ~PauseUntil();
    PauseUntil(const PauseUntil&) = delete;
    PauseUntil& operator=(const PauseUntil&) = delete;

private:
    int m_pauses = 0;
};

// Presses and releases one key (SendInput) in whatever window is in front:
// once the stand-in logged it, every key typed before it has arrived too.
void TypeKeyOfOurOwn(WORD virtualKey);

// True once the stand-in's events hold that line.
bool HasEvent(const carrierkit::StandInProcess& process, const std::string& line);

// WorldShip's INI files in the Windows folder: MainApp of section Install,
// or a section without that key when `mainApp` is null.
void WriteUpsIni(const char* file, const char* mainApp);
void RemoveUpsInis();

// The golden file of the test folder with its lines ending in CR LF.
std::string Golden(const std::string& testFolder, const std::string& name);

}  // namespace connectortest
