// The monitor typing a stable scale weight into the idle WorldShip stand-in
// through the real UPS connector, and never a failed reading.
#include "connectors/CMonitorPoller.h"
#include "connectors/CUps.h"
#include "tests/connectors_support/CarrierFixture.h"
#include "tests/monitor/MonitorFixture.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace monitortest;

namespace {

class MonitorCarrier : public ::testing::Test {
protected:
    void SetUp() override {
        scratch.Enter("monitor-carrier");
        connectortest::RemoveUpsInis();
        scratch.WriteSettings("[Setup]\nWeightCount=1\n[ScaleSetup]\nName=Scripted\n");
    }
    void TearDown() override {
        worldShip.Close();
        scratch.Leave();
    }
    std::vector<std::string> Typed() const {
        std::vector<std::string> typed;
        for (const std::string& line : worldShip.Events())
            if (line.compare(0, 8, "settext ") == 0) typed.push_back(line);
        return typed;
    }

    MonitorScratch scratch;
    ScreenStandIn screen;
    ScriptedScale scale;
    carrierkit::StandInProcess worldShip;
};

TEST_F(MonitorCarrier, AStableWeightReachesWorldShipAndAFailedReadingNever) {
    ASSERT_TRUE(connectortest::LaunchWorldShip(worldShip, scratch, "worldship-9"));
    CUps ups;
    CMonitorPoller poller(screen.Handle(), scale, {{&ups, &CSettings::GetConnectorUPS}});
    poller.ConfigureScale();

    // Each reading for three idle passes: announced, typed in the next pass,
    // and not typed again while it stays.
    const double kFails = NAN;
    for (double pounds : {2.5, kFails, 1.75, kFails}) {
        scale.readings = {std::isnan(pounds) ? ScaleReading::Failed() : ScaleReading::Weight(pounds)};
        for (int pass = 0; pass < 3; ++pass) poller.RunPass();
    }
    ASSERT_TRUE(worldShip.WaitForEvent("settext Weight 1.8", testsupport::kPatience));
    // Pounds rounded up to a tenth, as WorldShip takes them; nothing over
    // the weight in WorldShip while the scale fails.
    EXPECT_EQ((std::vector<std::string>{"settext Weight 2.5", "settext Weight 1.8"}), Typed());
    // Each weight announced, and each withdrawn again by the second failure in a row.
    EXPECT_EQ((std::vector<int>{696, 696, 696, 696}), screen.TakeCommands());
}

}  // namespace
