// The monitor thread in the running program: the stand-in scale's weight
// reaches the weight file and the screen, a stable weight is typed into the
// idle WorldShip stand-in, and the screen's idle label holds hand-offs back.
#include "standins/carrierkit/StandInProcess.h"
#include "tests/scale_support/ScaleSimulator.h"
#include "tests/support/ShipperRun.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TextSearch.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using testsupport::Contains;
using testsupport::Occurrences;
using testsupport::ShipperRun;

const char kTitle[] = "Corvana Quenloft Shipper";
using testsupport::kPatience;
using testsupport::SettingsPath;
using testsupport::TempPath;  // the program's temporary folder is the user's, as this process has it
using testsupport::WaitFor;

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
            DeleteFileA(TempPath(name).c_str());
    }
    static std::string WeightFile() {
        char value[64] = {};
        GetPrivateProfileStringA("Scale", "Weight", "", value, sizeof value, TempPath("jux_weight.ini").c_str());
        return value;
    }
    // The scale's requests since the last scale was set.
    size_t Requests() {
        const std::string received = sim.Received();
        return static_cast<size_t>(std::count(received.begin(), received.end(), 'W'));
    }
    bool Typed(const std::string& weight) { return worldShip.WaitForEvent("settext Weight " + weight, kPatience); }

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
                                 run.root + "worldship-events.txt", std::string(), kPatience));
    ASSERT_TRUE(run.Start());
    HWND screen = run.WaitForWindow(kTitle);
    ASSERT_NE(nullptr, screen) << run.DebugLog();

    // The weight in the weight file, announced to the screen, typed into WorldShip.
    EXPECT_TRUE(WaitFor([] { return WeightFile() == "2.5000"; })) << WeightFile();
    EXPECT_TRUE(WaitFor([&] { return Contains(run.DebugLog(), "MonitorThread() - new weight 2.5000"); }))
        << run.DebugLog();
    EXPECT_TRUE(Typed("2.5"));

    // The screen busy: the file is still written, but nothing is handed over.
    HWND gate = GetDlgItem(screen, 499);
    ASSERT_NE(nullptr, gate);
    ASSERT_TRUE(SetWindowTextA(gate, "Busy"));
    const std::string exchange = "<QUENLOFTSHIPPERDATA><COMMAND>Rate</COMMAND></QUENLOFTSHIPPERDATA>";
    DeleteFileA(TempPath("wyv_jux_input.xml").c_str());  // whatever a connector may have handed over
    ASSERT_TRUE(testsupport::WriteFileText(TempPath("jux_input.xml"), exchange));
    ASSERT_TRUE(sim.SetScale("5 3.25"));
    EXPECT_TRUE(WaitFor([] { return WeightFile() == "3.2500"; })) << WeightFile();
    // The scale asked again: the pass that wrote that weight has met the busy gate.
    const size_t asked = Requests();
    EXPECT_TRUE(WaitFor([&] { return Requests() > asked; })) << sim.Received();
    EXPECT_EQ(exchange, testsupport::ReadFileText(TempPath("jux_input.xml")));
    EXPECT_FALSE(Contains(run.DebugLog(), "new weight 3.2500"));

    // Clear again: the exchange file goes first, then the new weight. The
    // screen takes the file it was handed as it reads it, so the log and the
    // file's old name tell the hand-over, not the new name.
    const auto handOvers = [&] { return Occurrences(run.DebugLog(), "MonitorThread() - exchange file handed over"); };
    const size_t handedBefore = handOvers();
    ASSERT_TRUE(SetWindowTextA(gate, "Clear"));
    EXPECT_TRUE(WaitFor([&] { return handOvers() > handedBefore; })) << run.DebugLog();
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(TempPath("jux_input.xml").c_str()));
    EXPECT_TRUE(WaitFor([&] { return Contains(run.DebugLog(), "MonitorThread() - new weight 3.2500"); }));
    const std::string log = run.DebugLog();
    EXPECT_LT(log.rfind("MonitorThread() - exchange file handed over"), log.find("new weight 3.2500")) << log;
    EXPECT_TRUE(Typed("3.3")) << "rounded up to a tenth";

    EXPECT_TRUE(run.Messages().empty());
    PostMessageA(screen, WM_SYSCOMMAND, SC_CLOSE, 0);  // the close box
    EXPECT_EQ(0u, run.WaitForExit());
    EXPECT_FALSE(Contains(run.DebugLog(), "JUX window is NULL"));
}

// The scale unplugged after a weight: the weight file and the screen soon
// hold no weight, the log says why, and nothing more is typed into WorldShip.
TEST_F(MonitorRun, AScaleThatFallsSilentLeavesNoWeightBehind) {
    run.InstallLabelProgram();
    const std::string settings = SettingsPath();
    WritePrivateProfileStringA("ScaleSetup", "Name", "Toledo PS30", settings.c_str());
    WritePrivateProfileStringA("ScaleSetup", "Port", sim.Port().c_str(), settings.c_str());
    WritePrivateProfileStringA("Setup", "WeightCount", "1", settings.c_str());
    ASSERT_TRUE(sim.SetScale("5 3"));
    ASSERT_TRUE(worldShip.Launch(ShipperRun::BinFolder() + "WorldShip.exe",
                                 testsupport::SourcePath("standins/worldship/layouts/worldship-9.layout"),
                                 run.root + "worldship-events.txt"));
    ASSERT_TRUE(run.Start());
    HWND screen = run.WaitForWindow(kTitle, kPatience);
    ASSERT_NE(nullptr, screen) << run.DebugLog();
    auto field = [screen](int id) {
        char text[64] = {};
        SendMessageA(GetDlgItem(screen, id), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        return std::string(text);
    };
    const int kPounds = 1003, kOunces = 1004;
    ASSERT_TRUE(WaitFor([&] { return field(kPounds) == "3" && field(kOunces) == "0.00"; }, kPatience))
        << field(kPounds) << " lb " << field(kOunces) << " oz";
    ASSERT_TRUE(Typed("3.0"));
    auto typedCount = [this] {
        int count = 0;
        for (const std::string& line : worldShip.Events()) count += line.compare(0, 15, "settext Weight ") == 0;
        return count;
    };
    const int typedBefore = typedCount();

    ASSERT_TRUE(sim.SetScale("5 3 silent"));
    EXPECT_TRUE(WaitFor([&] { return Contains(run.DebugLog(), "the scale gave no weight twice in a row"); }, kPatience))
        << run.DebugLog();
    EXPECT_TRUE(WaitFor([] { return WeightFile().empty(); })) << WeightFile();
    EXPECT_TRUE(WaitFor([&] { return field(kPounds) == "0" && field(kOunces) == "0.00"; }))
        << field(kPounds) << " lb " << field(kOunces) << " oz";
    // The scale was asked again: a whole pass went by with nothing to type.
    const size_t asked = Requests();
    EXPECT_TRUE(WaitFor([&] { return Requests() > asked; })) << sim.Received();
    EXPECT_EQ(typedBefore, typedCount()) << "typed while the scale was silent";

    // Back at the same weight: a new weight, on the screen again.
    ASSERT_TRUE(sim.SetScale("5 3"));
    EXPECT_TRUE(WaitFor([&] { return field(kPounds) == "3"; }, kPatience)) << field(kPounds);
    PostMessageA(screen, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(0u, run.WaitForExit(kPatience));
}

}  // namespace
