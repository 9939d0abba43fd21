// One pass of the monitor thread at a time, against a window of the test's
// own for the shipping screen and a scale that answers a script: the weight
// file, the commands posted, the weights typed into the carrier programs, the
// exchange-file hand-off, the scale set-up and the two scale requests.
#include "connectors/CMonitorPoller.h"
#include "connectors/WorkerEventNames.h"
#include "framework/Seams.h"
#include "tests/monitor/MonitorFixture.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace monitortest;

namespace {

const double kFails = NAN;  // a reading that gave no weight
const int k699 = CMonitorPoller::CommandHandOffId;
const int k696 = CMonitorPoller::WeightHandOffId;

ScaleReading Reading(double pounds) {
    return std::isnan(pounds) ? ScaleReading::Failed() : ScaleReading::Weight(pounds);
}

struct ShownBox {
    std::string text;
    std::string caption;
    UINT type;
};

class MonitorPass : public ::testing::Test {
protected:
    void SetUp() override {
        scratch.Enter("monitor-pass");
        Settings("WeightCount=2\n");
        for (const char* name : {kScaleEventName, kConnectorScaleEventName})
            events.push_back(CreateEventA(nullptr, TRUE, FALSE, name));
        fw::SetMessageBoxHook([this](const std::string& text, const std::string& caption, UINT type) {
            boxes.push_back({text, caption, type});
            return IDOK;
        });
    }
    void TearDown() override {
        poller.reset();
        fw::SetMessageBoxHook(nullptr);
        for (HANDLE event : events) {
            ResetEvent(event);
            CloseHandle(event);
        }
        scratch.Leave();
    }

    // Section Setup's lines, then the scale and the carrier switches.
    void Settings(const std::string& setup, const std::string& model = ScriptedScale::kModel,
                  const std::string& port = "COM1", const std::string& connectors = "") {
        scratch.WriteSettings("[Setup]\n" + setup + "[ScaleSetup]\nName=" + model + "\nPort=" + port + "\n" +
                              "[Connectors]\n" + connectors);
    }
    CMonitorPoller& Start() {
        poller.reset(new CMonitorPoller(screen.Handle(), scale,
                                        {{&ups, &CSettings::GetConnectorUPS}, {&fedEx, &CSettings::GetConnectorFDX}}));
        poller->ConfigureScale();
        return *poller;
    }
    // One pass on this reading; answers the commands it posted.
    std::vector<int> Pass(double pounds) {
        scale.readings = {Reading(pounds)};
        poller->RunPass();
        return screen.TakeCommands();
    }
    std::vector<std::string> TakeTyped() {
        std::vector<std::string> taken;
        taken.swap(typed);
        return taken;
    }

    MonitorScratch scratch;
    ScreenStandIn screen;
    ScriptedScale scale;
    std::vector<std::string> typed;
    RecordingCarrier ups{"UPS", typed};
    RecordingCarrier fedEx{"FDX", typed};
    std::unique_ptr<CMonitorPoller> poller;
    std::vector<HANDLE> events;  // scale, connector-scale
    std::vector<ShownBox> boxes;
};

struct PassCase {
    double reading;
    const char* gate;
    std::vector<int> posted;
    const char* weightFile;  // "" while never written
    std::vector<std::string> typed;
    const char* why;
};

// WeightCount 2, both carriers switched on. A failed reading is no weight:
// two in a row withdraw the last one from the file and the screen; one alone:
// the weight file keeps the last weight read, nothing is announced, nothing
// typed, and the run of equal readings starts over.
const PassCase kWeightPasses[] = {
    {kFails, "Clear", {}, "", {}, "no reading yet: nothing written"},
    {2.5, "Clear", {k696}, "2.5000", {}, "a new weight is announced"},
    {2.5, "Clear", {}, "2.5000", {}, "first pass after the announcement"},
    {2.5, "Clear", {}, "2.5000", {"UPS 2.5000", "FDX 2.5000"}, "second: typed, WorldShip first"},
    {2.5, "Busy", {}, "2.5000", {}, "busy: only the file is written"},
    {2.5, "Clear", {}, "2.5000", {}, "count 1"},
    {kFails, "Clear", {}, "2.5000", {}, "a failure is neither written nor announced"},
    {2.5, "Clear", {}, "2.5000", {}, "the same weight again is not new; count 1"},
    {2.5, "Clear", {}, "2.5000", {}, "count 2"},
    {2.5, "Clear", {}, "2.5000", {"UPS 2.5000", "FDX 2.5000"}, "typed again (the carriers skip an equal weight)"},
    {3.25, "Busy", {}, "3.2500", {}, "a change while busy waits"},
    {3.25, "Clear", {k696}, "3.2500", {}, "announced at the first idle pass"},
    {kFails, "Busy", {}, "3.2500", {}, "failure while busy"},
    {0.0, "Clear", {k696}, "0.0000", {}, "an empty scale reads 0 and is a weight"},
    {0.0, "Clear", {}, "0.0000", {}, ""},
    {0.0, "Clear", {}, "0.0000", {"UPS 0.0000", "FDX 0.0000"}, "an empty scale is typed"},
    {kFails, "Clear", {}, "0.0000", {}, "one failure: the weight stays"},
    {kFails, "Busy", {}, "", {}, "the second in a row withdraws it from the file; the busy screen is told later"},
    {kFails, "Clear", {k696}, "", {}, "told at the first idle pass, nothing typed"},
    {kFails, "Clear", {}, "", {}, "told once"},
    {0.0, "Clear", {k696}, "0.0000", {}, "the scale back at the same weight: a new weight"},
    {0.0, "Clear", {}, "0.0000", {}, ""},
    {0.0, "Clear", {}, "0.0000", {"UPS 0.0000", "FDX 0.0000"}, "typed only after a new run"},
};

TEST_F(MonitorPass, WeightFileAnnouncementsAndTypingPassByPass) {
    Start();
    ASSERT_TRUE(poller->ScaleConfigured());
    int row = 0;
    for (const PassCase& c : kWeightPasses) {
        SCOPED_TRACE("pass " + std::to_string(++row) + ": " + c.why);
        screen.SetGate(c.gate);
        EXPECT_EQ(c.posted, Pass(c.reading));
        EXPECT_EQ(c.weightFile, scratch.WeightFileValue());
        EXPECT_EQ(c.typed, TakeTyped());
    }
    EXPECT_TRUE(boxes.empty());
}

// A weight read while the screen was busy, or left in the file when a
// request started the announcements over, is withdrawn after two failed
// readings in a row like any other; a good reading taken while the screen is
// busy ends a run of failures.
struct WithdrawalPass {
    int request;  // set before the pass: -1 none, 0 the scale request, 1 the weight-settings request
    double reading;
    const char* gate;
    std::vector<int> posted;
    const char* weightFile;
    const char* why;
};

const WithdrawalPass kWithdrawals[] = {
    {-1, 2.5, "Busy", {}, "2.5000", "read while busy: only the file is written"},
    {-1, kFails, "Clear", {}, "2.5000", "one failure"},
    {-1, kFails, "Clear", {}, "", "the second withdraws it; the screen never had it, so nothing is posted"},
    {-1, kFails, "Clear", {}, "", ""},
    {-1, 1.0, "Clear", {k696}, "1.0000", "announced"},
    {-1, kFails, "Clear", {}, "1.0000", "one failure"},
    {-1, 1.0, "Busy", {}, "1.0000", "a good reading while busy ends the run"},
    {-1, kFails, "Clear", {}, "1.0000", "so this failure is the first again"},
    {-1, 1.0, "Clear", {}, "1.0000", "the same weight, not new"},
    {0, 1.0, "Clear", {}, "1.0000", "the scale request, taken at the pass's end"},
    {-1, kFails, "Clear", {}, "1.0000", ""},
    {-1, kFails, "Clear", {k696}, "", "the file's weight is withdrawn all the same, the screen that shows it told"},
    {-1, kFails, "Clear", {}, "", "told once"},
    {-1, 3.0, "Clear", {k696}, "3.0000", ""},
    {1, kFails, "Busy", {}, "3.0000", "the weight-settings request"},
    {-1, kFails, "Busy", {}, "", "withdrawn while busy"},
    {-1, kFails, "Clear", {k696}, "", "told at the first idle pass"},
};

TEST_F(MonitorPass, AWeightIsWithdrawnHoweverItCameIntoTheFile) {
    Start();
    int row = 0;
    for (const WithdrawalPass& c : kWithdrawals) {
        SCOPED_TRACE("pass " + std::to_string(++row) + ": " + c.why);
        if (c.request >= 0) SetEvent(events[c.request]);
        screen.SetGate(c.gate);
        EXPECT_EQ(c.posted, Pass(c.reading));
        EXPECT_EQ(c.weightFile, scratch.WeightFileValue());
    }
    EXPECT_EQ(2, scale.configured);
    EXPECT_TRUE(TakeTyped().empty());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MonitorPass, StableLimitAndCarrierSwitches) {
    const struct {
        const char* setup;
        const char* connectors;
        std::vector<std::vector<std::string>> typedPerPass;  // three idle passes on 1.5 lb
    } cases[] = {
        {"WeightCount=0\n", "", {{"UPS 1.5000", "FDX 1.5000"}, {"UPS 1.5000", "FDX 1.5000"}, {"UPS 1.5000", "FDX 1.5000"}}},
        {"WeightCount=1\n", "UPS=0\n", {{}, {"FDX 1.5000"}, {}}},
        {"", "FDX=0\n", {{}, {}, {}}},  // 5 by default
        {"WeightCount=1\n", "UPS=0\nFDX=0\n", {{}, {}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setup) + c.connectors);
        Settings(c.setup, ScriptedScale::kModel, "COM1", c.connectors);
        Start();
        for (size_t pass = 0; pass < c.typedPerPass.size(); ++pass) {
            EXPECT_EQ(pass == 0 ? std::vector<int>{k696} : std::vector<int>{}, Pass(1.5));
            EXPECT_EQ(c.typedPerPass[pass], TakeTyped()) << "pass " << pass + 1;
        }
    }
}

// The exchange file in the temporary folder, as another program leaves it.
struct HandOffCase {
    const char* gate;
    bool handOffFileThere;  // the screen has not finished with the previous one
    bool writerHoldsIt;     // its writer still has it open for writing
    bool taken;
    const char* why;
};

const HandOffCase kHandOffs[] = {
    {"Clear", false, false, true, "idle: moved and announced"},
    {"Busy", false, false, false, "busy: left in place"},
    {"clear", false, false, false, "the gate must read \"Clear\" exactly"},
    {"Clear", true, false, false, "the previous hand-off file is never replaced"},
    {"Clear", false, true, false, "a file still being written is not taken"},
};

TEST_F(MonitorPass, ExchangeFileHandOff) {
    Start();
    for (const HandOffCase& c : kHandOffs) {
        SCOPED_TRACE(c.why);
        const std::string text = std::string("<QUENLOFTSHIPPERDATA>") + c.why + "</QUENLOFTSHIPPERDATA>";
        scratch.DropExchangeFile(text);
        if (c.handOffFileThere) testsupport::WriteFileText(scratch.HandOffPath(), "previous");
        // The most lenient writer: it lets others read, write and even rename.
        HANDLE writer = c.writerHoldsIt ? CreateFileA(scratch.ExchangePath().c_str(), GENERIC_WRITE,
                                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                                        : INVALID_HANDLE_VALUE;
        screen.SetGate(c.gate);
        for (int pass = 0; pass < 3; ++pass) {
            EXPECT_EQ(c.taken && pass == 0 ? std::vector<int>{k699} : std::vector<int>{}, Pass(kFails));
        }
        if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
        EXPECT_EQ(c.taken ? text : c.handOffFileThere ? "previous" : "",
                  testsupport::ReadFileText(scratch.HandOffPath()));
        EXPECT_EQ(!c.taken, MonitorScratch::Exists(scratch.ExchangePath()));

        if (!c.taken) {
            // Once the obstacle is gone the next idle pass takes it.
            DeleteFileA(scratch.HandOffPath().c_str());
            screen.SetGate("Clear");
            EXPECT_EQ(std::vector<int>{k699}, Pass(kFails));
            EXPECT_EQ(text, testsupport::ReadFileText(scratch.HandOffPath()));
        }
        DeleteFileA(scratch.HandOffPath().c_str());
    }
}

TEST_F(MonitorPass, AWaitingExchangeFileHoldsTheWeightBack) {
    Start();
    EXPECT_EQ(std::vector<int>{k696}, Pass(2.0));
    testsupport::WriteFileText(scratch.HandOffPath(), "previous");
    scratch.DropExchangeFile();
    // WeightCount 2: without the file 3.0 would be announced and then typed.
    for (int pass = 0; pass < 4; ++pass) EXPECT_EQ(std::vector<int>{}, Pass(3.0));
    EXPECT_EQ("3.0000", scratch.WeightFileValue()) << "the file is written all the same";
    EXPECT_TRUE(TakeTyped().empty());

    DeleteFileA(scratch.HandOffPath().c_str());
    EXPECT_EQ(std::vector<int>{k699}, Pass(3.0)) << "the file goes first";
    DeleteFileA(scratch.HandOffPath().c_str());
    EXPECT_EQ(std::vector<int>{k696}, Pass(3.0)) << "then the weight that changed meanwhile";
}

struct ScaleSetupCase {
    const char* model;
    const char* port;
    const char* box;  // the message shown, or null for none
};

// A scale that cannot be configured leaves the program without one: no
// weight file, no announcement, but exchange files still handed over.
const ScaleSetupCase kUnusableScales[] = {
    {"Toledo PS60", "COM88", "Unable to open the scale port."},
    {"Toledo PS60", "C:\\windows\\win.ini", "Unable to open the scale port."},  // not a COM port
    {"Toledo PS60", "\\\\.\\COM1", "Unable to open the scale port."},
    {"", "COM1", nullptr},
    {"No Such Scale 9000", "COM1", nullptr},
};

TEST_F(MonitorPass, AScaleThatCannotBeUsed) {
    for (const ScaleSetupCase& c : kUnusableScales) {
        SCOPED_TRACE(std::string(c.model) + " on " + c.port);
        boxes.clear();
        Settings("", c.model, c.port);
        Start();
        EXPECT_FALSE(poller->ScaleConfigured());
        if (c.box) {
            ASSERT_EQ(1u, boxes.size());
            EXPECT_EQ(c.box, boxes[0].text);
            EXPECT_EQ("Corvana Quenloft Shipper", boxes[0].caption);
            EXPECT_EQ(static_cast<UINT>(MB_ICONSTOP), boxes[0].type & MB_ICONMASK);
        } else {
            EXPECT_TRUE(boxes.empty());
        }
        EXPECT_EQ(std::vector<int>{}, Pass(2.5));
        EXPECT_EQ("", scratch.WeightFileValue());
        scratch.DropExchangeFile();
        EXPECT_EQ(std::vector<int>{k699}, Pass(2.5));
        DeleteFileA(scratch.HandOffPath().c_str());
    }
}

TEST_F(MonitorPass, TheScaleRequestConfiguresTheScaleAnew) {
    Settings("", "");
    Start();
    EXPECT_FALSE(poller->ScaleConfigured());
    EXPECT_EQ(1, scale.configured);

    Settings("WeightCount=0\n");
    SetEvent(events[0]);
    EXPECT_EQ(std::vector<int>{}, Pass(1.0)) << "taken at the end of the pass";
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(events[0], 0)) << "the request is taken";
    EXPECT_EQ(2, scale.configured);
    EXPECT_TRUE(poller->ScaleConfigured());
    EXPECT_EQ(std::vector<int>{k696}, Pass(1.0));
    EXPECT_EQ((std::vector<std::string>{"UPS 1.0000", "FDX 1.0000"}), TakeTyped()) << "the new limit holds";

    // Back to no scale: the file is no longer written.
    Settings("", "");
    SetEvent(events[0]);
    Pass(1.0);
    EXPECT_FALSE(poller->ScaleConfigured());
    DeleteFileA(scratch.WeightFilePath().c_str());
    EXPECT_EQ(std::vector<int>{}, Pass(4.0));
    EXPECT_EQ("", scratch.WeightFileValue());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MonitorPass, TheWeightSettingsRequestAnnouncesTheWeightAgain) {
    Start();
    EXPECT_EQ(std::vector<int>{k696}, Pass(2.0));
    EXPECT_EQ(std::vector<int>{}, Pass(2.0));  // count 2: typed next pass

    Settings("WeightCount=3\n", ScriptedScale::kModel, "COM1", "FDX=0\n");
    SetEvent(events[1]);
    Pass(2.0);  // typed under the old settings, then reloaded
    EXPECT_EQ((std::vector<std::string>{"UPS 2.0000", "FDX 2.0000"}), TakeTyped());
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(events[1], 0));
    EXPECT_EQ(1, scale.configured) << "the scale itself is not touched";

    EXPECT_EQ(std::vector<int>{k696}, Pass(2.0)) << "the same weight is announced again";
    for (int pass = 0; pass < 2; ++pass) EXPECT_EQ(std::vector<int>{}, Pass(2.0));
    EXPECT_TRUE(TakeTyped().empty());
    Pass(2.0);
    EXPECT_EQ(std::vector<std::string>{"UPS 2.0000"}, TakeTyped()) << "new limit and switches";
}

}  // namespace
