// Times one pass of the connector thread (CConnectorPoller::RunPass): with no
// carrier program running, and with a WorldShip or Clippership stand-in in
// front whose shipment was already handed over (the idle case). Our own work
// is the polling thread's processor time; the rest of a pass is waiting for
// the carrier program to answer its window messages.
#include "bench/BenchClock.h"
#include "connectors/CConnectorPoller.h"
#include "framework/Seams.h"
#include "standins/carrierkit/OwnDesktop.h"
#include "standins/carrierkit/StandInProcess.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kPasses = 300;

// The polling thread's processor time in user mode (our code) and in the
// system (mostly round trips to the window server), in milliseconds.
void ThreadCpuMilliseconds(double& user, double& system) {
    FILETIME created, exited, kernel, userTime;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &userTime);
    const auto value = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
    };
    user = value(userTime) / 10000.0;
    system = value(kernel) / 10000.0;
}

void Measure(const char* label, CConnectorPoller& poller) {
    std::vector<double> passes;
    double userBefore = 0, systemBefore = 0, userAfter = 0, systemAfter = 0;
    ThreadCpuMilliseconds(userBefore, systemBefore);
    for (int i = 0; i < kPasses; ++i) {
        const double start = bench::Milliseconds();
        poller.RunPass();
        passes.push_back(bench::Milliseconds() - start);
    }
    ThreadCpuMilliseconds(userAfter, systemAfter);
    std::printf("%-26s pass median %.3f ms, 95th %.3f ms; our own work %.3f ms (goal < 1 ms), "
                "system calls %.3f ms per pass\n",
                label, bench::Median(passes), bench::Percentile(passes, 0.95),
                (userAfter - userBefore) / kPasses, (systemAfter - systemBefore) / kPasses);
}

std::string BinFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string text = path;
    return text.substr(0, text.find_last_of('\\') + 1);
}

bool InFront(HWND window) {
    SetForegroundWindow(window);
    for (int i = 0; i < 200 && GetForegroundWindow() != window; ++i) Sleep(5);
    return GetForegroundWindow() == window;
}

void FillAll(const carrierkit::StandInProcess& process, const std::vector<std::string>& commands) {
    for (const std::string& command : commands) process.Command(command);
}

}  // namespace

int main(int argc, char** argv) {
    const int outer = carrierkit::RunOnOwnDesktop(argc, argv);
    if (outer >= 0) return outer;

    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string scratch = std::string(temp) + "qs-bench-connectors\\";
    CreateDirectoryA(scratch.c_str(), nullptr);
    fw::SetFolderOverride(fw::Folder::Temporary, scratch);
    fw::SetFolderOverride(fw::Folder::CommonAppData, scratch);
    fw::SetFolderOverride(fw::Folder::Program, scratch);
    const std::string exchange = scratch + "jux_input.xml";
    const std::string events = scratch + "events.txt";

    {
        CConnectorPoller poller;
        Measure("no carrier program", poller);
    }
    {
        carrierkit::StandInProcess worldShip;
        if (!worldShip.Launch(BinFolder() + "WorldShip.exe", QS_LAYOUT_DIR "/worldship/layouts/worldship-9.layout",
                              events) ||
            !InFront(worldShip.Main())) {
            std::printf("WorldShip stand-in did not start\n");
            return 1;
        }
        FillAll(worldShip, {"set Name=Jane Roe", "set Address1=1 Main St", "set City=Springfield", "set State=IL",
                            "set Zip=62701", "set Weight=2"});
        CConnectorPoller poller;
        poller.RunPass();  // hands the shipment over once
        DeleteFileA(exchange.c_str());
        Measure("idle WorldShip in front", poller);
    }
    {
        carrierkit::StandInProcess clippership;
        if (!clippership.Launch(BinFolder() + "Clippership.exe", QS_LAYOUT_DIR "/clippership/clippership.layout",
                                events) ||
            !InFront(clippership.Main())) {
            std::printf("Clippership stand-in did not start\n");
            return 1;
        }
        FillAll(clippership, {"set Name=Jane Roe", "set CityLine=Springfield IL 62701", "set Zip=62701",
                              "set Charges=Charges: 12.50"});
        CConnectorPoller poller;
        poller.RunPass();
        DeleteFileA(exchange.c_str());
        Sleep(100);  // the popup closes
        Measure("idle Clippership in front", poller);
    }
    DeleteFileA(exchange.c_str());
    DeleteFileA(events.c_str());
    DeleteFileA((scratch + "Corvana\\QuenloftShipper.ini").c_str());
    RemoveDirectoryA((scratch + "Corvana").c_str());  // made by the settings object
    RemoveDirectoryA(scratch.c_str());
    return 0;
}
