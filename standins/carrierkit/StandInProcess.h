#pragma once
// The tests' side of a stand-in carrier program: starts it, sends it test
// commands ("set Name=Jane Roe", "open shipto", "front") and reads its event file.
#include <windows.h>

#include <string>
#include <vector>

namespace carrierkit {

class StandInProcess {
public:
    StandInProcess() = default;
    ~StandInProcess() { Close(); }
    StandInProcess(const StandInProcess&) = delete;
    StandInProcess& operator=(const StandInProcess&) = delete;

    // Starts `program` with the layout, the event file and further arguments,
    // and waits until it reports itself ready. False when it does not within `readyMs`.
    bool Launch(const std::string& program, const std::string& layout, const std::string& events,
                const std::string& arguments = std::string(), DWORD readyMs = 15000);
    HWND Main() const { return m_main; }
    bool Command(const std::string& command) const;
    std::vector<std::string> Events() const;
    // Waits until the event file holds `line`; false after `milliseconds`.
    bool WaitForEvent(const std::string& line, DWORD milliseconds) const;
    void ClearEvents() const;
    void Close();
    DWORD ExitCode() const;

private:
    PROCESS_INFORMATION m_process = {};
    std::string m_events;
    HWND m_main = nullptr;
};

}  // namespace carrierkit
