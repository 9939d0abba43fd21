// The monitor thread in the running program: the stand-in scale's weight
// reaches the weight file and the screen, a stable weight is typed into the
// idle WorldShip stand-in, and the screen's idle label holds hand-offs back.
#include "standins/carrierkit/StandInProcess.h"
#include "tests/scale_support/ScaleSimulator.h"
#include "tests/support/ShipperRun.h"
#include "tests/support/TestFiles.h"
#include "tests/support/Waiting.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using testsupport::ShipperRun;

const char kTitle[] = "Corvana Quenloft Shipper";
const DWORD kLimit = 20000;  // generous: the machine is shared

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

bool WaitFor(const std::function<bool()>& condition, DWORD milliseconds) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start >= milliseconds) return false;
        Sleep(20);
    }
    return true;
}

std::string SettingsPath() {
    char folder[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder);
    return std::string(folder) + "\\Corvana\\QuenloftShipper.ini";
}

// The program's temporary folder: the user's, as this process has it.
std::string TempFile(const char* name) {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name;
}

class MonitorRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.IsReady()) << "no stand-in scale: " << sim.IniPath();
        RemoveExchangeFiles();
        for (const char* ini : {"upswship.ini", "wstdupswship.ini"}) WritePrivateProfileStringA(nullptr, nullptr, nullptr, ini);
    }
    void TearDown() override {
        worldShip.Close();
        RemoveExchangeFiles();
    }
    static void RemoveExchangeFiles() {
        for (const char* name : {"jux_input.xml", "wyv_jux_input.xml", "jux_weight.ini"})
            DeleteFileA(TempFile(name).c_str());
    }
    static std::string WeightFile() {
        char value[64] = {};
        GetPrivateProfileStringA("Scale", "Weight", "", value, sizeof value, TempFile("jux_weight.ini").c_str());
        return value;
    }
    bool Typed(const std::string& weight) { return worldShip.WaitForEvent("settext Weight " + weight, testsupport::kPatience); }

    ShipperRun run;
    testsupport::ScaleSimulator sim;
    carrierkit::StandInProcess worldShip;
};

TEST_F(MonitorRun, ScaleWeightsReachTheScreenAndWorldShipThroughTheIdleGate) {
    run.InstallLabelProgram();
    const std::string settings = SettingsPath();
    WritePrivateProfileStringA("ScaleSetup", "Name", "Toledo PS30", settings.c_str());
    WritePrivateProfileStringA("ScaleSetup", "Port", sim.Port().c_str(), settings.c_str());
    WritePrivateProfileStringA("Setup", "WeightCount", "1", settings.c_str());
    ASSERT_TRUE(sim.SetScale("5 2.5"));
    // On the program's desktop, where its worker threads look for it.
    ASSERT_TRUE(worldShip.Launch(ShipperRun::BinFolder() + "WorldShip.exe",
                                 testsupport::SourcePath("standins/worldship/layouts/worldship-9.layout"),
                                 run.root + "worldship-events.txt"));
    ASSERT_TRUE(run.Start());
    HWND screen = run.WaitForWindow(kTitle, kLimit);
    ASSERT_NE(nullptr, screen) << run.DebugLog();

    // The weight in the weight file, announced to the screen, typed into WorldShip.
    EXPECT_TRUE(WaitFor([] { return WeightFile() == "2.5000"; }, kLimit)) << WeightFile();
    EXPECT_TRUE(WaitFor([&] { return Contains(run.DebugLog(), "MonitorThread() - new weight 2.5000"); }, 5000))
        << run.DebugLog();
    EXPECT_TRUE(Typed("2.5"));

    // The screen busy: the file is still written, but nothing is handed over.
    HWND gate = GetDlgItem(screen, 499);
    ASSERT_NE(nullptr, gate);
    ASSERT_TRUE(SetWindowTextA(gate, "Busy"));
    const std::string exchange = "<QUENLOFTSHIPPERDATA><COMMAND>Rate</COMMAND></QUENLOFTSHIPPERDATA>";
    DeleteFileA(TempFile("wyv_jux_input.xml").c_str());  // whatever a connector may have handed over
    ASSERT_TRUE(testsupport::WriteFileText(TempFile("jux_input.xml"), exchange));
    ASSERT_TRUE(sim.SetScale("5 3.25"));
    EXPECT_TRUE(WaitFor([] { return WeightFile() == "3.2500"; }, 5000)) << WeightFile();
    Sleep(300);
    EXPECT_EQ(exchange, testsupport::ReadFileText(TempFile("jux_input.xml")));
    EXPECT_FALSE(Contains(run.DebugLog(), "new weight 3.2500"));

    // Clear again: the exchange file goes first, then the new weight.
    ASSERT_TRUE(SetWindowTextA(gate, "Clear"));
    EXPECT_TRUE(WaitFor([&] { return testsupport::ReadFileText(TempFile("wyv_jux_input.xml")) == exchange; }, 5000));
    EXPECT_TRUE(WaitFor([&] { return Contains(run.DebugLog(), "MonitorThread() - new weight 3.2500"); }, 5000));
    const std::string log = run.DebugLog();
    EXPECT_LT(log.rfind("MonitorThread() - exchange file handed over"), log.find("new weight 3.2500")) << log;
    EXPECT_TRUE(Typed("3.3")) << "rounded up to a tenth";

    EXPECT_TRUE(run.Messages().empty());
    PostMessageA(screen, WM_SYSCOMMAND, SC_CLOSE, 0);  // the close box
    EXPECT_EQ(0u, run.WaitForExit(kLimit));
    EXPECT_FALSE(Contains(run.DebugLog(), "JUX window is NULL"));
}

}  // namespace
