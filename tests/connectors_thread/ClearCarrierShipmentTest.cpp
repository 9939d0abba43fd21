// After a USPS label the shipment is cleared in the carrier program it came
// from, by the connector number of the exchange file.
#include "connectors/ClearCarrierShipment.h"
#include "tests/connectors_support/CarrierFixture.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

using namespace connectortest;

namespace {

class ClearCarrierShipmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_scratch.Enter("connectors-clear");
        m_scratch.WriteSettings("[Connector-Ups]\nClearDelay=150\nFocusDelay=50\n");
        RemoveUpsInis();
    }
    void TearDown() override {
        m_worldShip.Close();
        m_clippership.Close();
        m_scratch.Leave();
    }
    ConnectorScratch m_scratch;
    // The clear's pauses: the focus delay lasts until WorldShip is in front,
    // the clear delay until it has asked its question.
    std::function<bool(int)> WorldShipCaughtUp = [this](int pause) {
        return pause == 1 ? GetForegroundWindow() == m_worldShip.Main() : HasEvent(m_worldShip, "popup-open abort");
    };
    carrierkit::StandInProcess m_worldShip;
    carrierkit::StandInProcess m_clippership;
};

TEST_F(ClearCarrierShipmentTest, WorldShipIsClearedInFrontKeyByKey) {
    ASSERT_TRUE(LaunchWorldShip(m_worldShip, m_scratch, "worldship-9"));
    Fill(m_worldShip, {{"Name", "Jane Roe"}, {"Zip", "62701"}});
    OperatorWindow operatorWindow;  // the shipping screen, where Print was pressed
    ASSERT_TRUE(operatorWindow.ToFront());
    PauseUntil forward(WorldShipCaughtUp);
    ClearCarrierShipment(1);
    ASSERT_TRUE(m_worldShip.WaitForEvent("cleared", testsupport::kPatience));
    EXPECT_EQ((std::vector<std::string>{"key F5 front", "key F5 front", "key ENTER front"}), KeyEvents(m_worldShip));
    EXPECT_EQ(0, operatorWindow.TakeKeys());
    EXPECT_TRUE(m_worldShip.Command("set Name=Next"));  // still running, shipment gone
}

TEST_F(ClearCarrierShipmentTest, OtherNumbersClearNothing) {
    ASSERT_TRUE(LaunchWorldShip(m_worldShip, m_scratch, "worldship-9"));
    ASSERT_TRUE(LaunchClippership(m_clippership, m_scratch));
    OperatorWindow operatorWindow;
    ASSERT_TRUE(operatorWindow.ToFront());
    for (int number : {0, 2, 3, 4}) ClearCarrierShipment(number);
    EXPECT_EQ(operatorWindow.Handle(), GetForegroundWindow());
    // Then WorldShip's own clear: a key typed before would have arrived before its keys.
    PauseUntil forward(WorldShipCaughtUp);
    ClearCarrierShipment(1);
    ASSERT_TRUE(m_worldShip.WaitForEvent("cleared", testsupport::kPatience));
    EXPECT_EQ((std::vector<std::string>{"key F5 front", "key F5 front", "key ENTER front"}), KeyEvents(m_worldShip));
    EXPECT_TRUE(KeyEvents(m_clippership).empty());
}

}  // namespace
