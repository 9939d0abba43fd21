// The FedEx connector driving the Ship Manager stand-in: clearing through
// the automation object or by keys, the multiple-piece weight, the messages
// of failed reads, the default country and what is written when.
#include "connectors/BringForward.h"
#include "connectors/CFedEx.h"
#include "connectors/ClearCarrierShipment.h"
#include "connectors/PendingCarrierClear.h"
#include "tests/connectors_fedex/ShipManagerFixture.h"
#include "tests/connectors_support/CarrierFixture.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

using namespace connectortest;
using namespace fedextest;

namespace {

class FedExDriveTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_scratch.Enter("connectors-fedex-drive");
        m_scratch.WriteSettings(ReferenceSettings());
    }
    void TearDown() override {
        m_shipManager.Close();
        m_scratch.Leave();
    }
    void Start(const char* layout, int version, bool cafe) {
        ASSERT_TRUE(LaunchShipManager(m_shipManager, m_scratch, layout, version, cafe));
        FillScreen(m_shipManager, "D");
        FillCafe(m_shipManager, "D");
    }
    Elements Take() { return ReadElements(m_scratch.TakeExchangeFile()); }

    ConnectorScratch m_scratch;
    carrierkit::StandInProcess m_shipManager;
    MessageBoxes m_boxes;
};

TEST_F(FedExDriveTest, ClearGoesThroughTheObjectWhileItRunsAndByKeysOtherwise) {
    Start("shipmanager-2700", 2700, true);
    OperatorWindow operatorWindow;  // the shipping screen, where Print was pressed
    ASSERT_TRUE(operatorWindow.ToFront());

    // Legacy integration forbids reading through the object, not clearing.
    m_scratch.WriteSettings(ReferenceSettings("UseLegacyIntegration=1\n"));
    ClearCarrierShipment(4);
    EXPECT_TRUE(HasEvent(m_shipManager, "cafe-clear"));
    EXPECT_TRUE(KeyEvents(m_shipManager).empty());
    EXPECT_TRUE(WaitForFront(m_shipManager.Main())) << "brought to the front";
    EXPECT_EQ(4, CFedEx().Poll(0));
    EXPECT_EQ("", Take()["TONAME"]) << "the shipment is gone";

    // A clear that fails is not followed by keys.
    FillScreen(m_shipManager, "D");
    ASSERT_TRUE(m_shipManager.Command("cafe clear-fails"));
    m_shipManager.ClearEvents();
    ASSERT_TRUE(operatorWindow.ToFront());
    ClearCarrierShipment(4);
    EXPECT_TRUE(HasEvent(m_shipManager, "cafe-clear"));
    EXPECT_TRUE(KeyEvents(m_shipManager).empty());
    EXPECT_TRUE(m_boxes.Shown().empty());

    // Without the object: Alt+C, typed into Ship Manager in front.
    ASSERT_TRUE(m_shipManager.Command("cafe off"));
    m_shipManager.ClearEvents();
    ASSERT_TRUE(operatorWindow.ToFront());
    ClearCarrierShipment(4);
    ASSERT_TRUE(m_shipManager.WaitForEvent("cleared", testsupport::kPatience));
    EXPECT_EQ((std::vector<std::string>{"key ALT front", "key C front"}), KeyEvents(m_shipManager));
    EXPECT_FALSE(HasEvent(m_shipManager, "cafe-clear"));
    EXPECT_EQ(0, operatorWindow.TakeKeys());
}

// Alt+C refused because Ship Manager stays behind the screen where Print was
// pressed: the clear is not lost but waits, and is typed once Ship Manager
// is in front.
TEST_F(FedExDriveTest, ARefusedClearWaitsForShipManagerInFront) {
    Start("shipmanager-2700", 2700, false);
    OperatorWindow operatorWindow;
    ASSERT_TRUE(operatorWindow.ToFront());
    SetBringForwardRefused(true);
    SetDeviceWaits(NoFrontWait());
    ClearCarrierShipment(4);
    SetDeviceWaits(PatientWaits());
    SetBringForwardRefused(false);
    EXPECT_TRUE(KeyEvents(m_shipManager).empty());
    ASSERT_TRUE(HasPendingClear());

    RetryPendingClear(ClearCarrierShipment);
    EXPECT_TRUE(HasPendingClear()) << "the operator's window is still in front";
    ASSERT_TRUE(BringToFront(m_shipManager));
    RetryPendingClear(ClearCarrierShipment);
    ASSERT_TRUE(m_shipManager.WaitForEvent("cleared", testsupport::kPatience));
    EXPECT_EQ((std::vector<std::string>{"key ALT front", "key C front"}), KeyEvents(m_shipManager));
    EXPECT_FALSE(HasPendingClear());
    EXPECT_EQ(0, operatorWindow.TakeKeys());
}

TEST_F(FedExDriveTest, NoShipManagerLeavesTheLastConnectorAndClearsNothing) {
    CFedEx fedex;
    EXPECT_EQ(1, fedex.Poll(1));
    EXPECT_EQ("", m_scratch.TakeExchangeFile());
    fedex.WriteWeight(3.0);
    fedex.ClearShipment();  // neither object nor window: nothing happens
}

TEST_F(FedExDriveTest, TheWeightGoesIntoTheOpenMultiplePieceWindowAndIsNotTypedTwice) {
    Start("shipmanager-2500-0", 2500, false);
    ASSERT_TRUE(m_shipManager.Command("open multipiece"));
    CFedEx fedex;
    fedex.WriteWeight(2.01);
    EXPECT_TRUE(HasEvent(m_shipManager, "settext PieceWeight 2.1"));
    EXPECT_EQ("", TypedInto(m_shipManager, "Weight"));

    ASSERT_TRUE(m_shipManager.Command("close multipiece"));
    m_shipManager.ClearEvents();
    fedex.WriteWeight(2.01);
    EXPECT_EQ("", TypedInto(m_shipManager, "Weight")) << "the same weight again";
    fedex.WriteWeight(12.25);
    EXPECT_EQ("12.3", TypedInto(m_shipManager, "Weight"));
}

TEST_F(FedExDriveTest, AScreenWithoutItsPackageLabelGetsNoWeight) {
    Start("shipmanager-2700", 2800, false);  // a 2700 screen where 2800 looks elsewhere
    CFedEx fedex;
    fedex.WriteWeight(4.0);
    for (const std::string& line : m_shipManager.Events()) EXPECT_NE(0u, line.find("char ")) << line;
}

TEST_F(FedExDriveTest, WithoutAnAddressPage3007ToldOnceWhileItLastsAndHandsNothingOver) {
    Start("shipmanager-2700", 3007, false);  // no page of 3007's screens
    CFedEx fedex;
    fedex.Poll(0);
    fedex.Poll(4);
    EXPECT_EQ(std::vector<std::string>{"Corvana Quenloft Shipper|Error reading data from Ship Manager!"},
              m_boxes.Shown());
    EXPECT_EQ("", m_scratch.TakeExchangeFile());

    // A good read in between: a new failure is told again.
    ASSERT_TRUE(m_shipManager.Command("title FedEx Ship Manager v.2700"));
    fedex.Poll(4);
    EXPECT_EQ("Jane D", Take()["TONAME"]);
    ASSERT_TRUE(m_shipManager.Command("title FedEx Ship Manager v.3007"));
    fedex.Poll(4);
    EXPECT_EQ(2u, m_boxes.Shown().size());
}

TEST_F(FedExDriveTest, FailuresOfTheObjectAreToldByKindAndEachNewOneAgain) {
    Start("shipmanager-3208", 3208, true);
    CFedEx fedex;
    ASSERT_TRUE(m_shipManager.Command("cafe field-object 21"));
    fedex.Poll(0);
    fedex.Poll(4);
    ASSERT_TRUE(m_shipManager.Command("cafe ok"));
    ASSERT_TRUE(m_shipManager.Command("cafe field-fails 3059"));
    fedex.Poll(4);
    EXPECT_EQ((std::vector<std::string>{
                  "Quenloft Shipper Error|General error trying to get active Cafe object.",
                  "Quenloft Shipper Error|COM error trying to get active Cafe object.\nField 3059 could not be read."}),
              m_boxes.Shown());
    EXPECT_EQ("", m_scratch.TakeExchangeFile()) << "no shipment read in part";

    ASSERT_TRUE(m_shipManager.Command("cafe ok"));
    fedex.Poll(4);
    EXPECT_EQ("", Differences(CafeShipment("D"), Take()));
    EXPECT_EQ(2u, m_boxes.Shown().size());
}

TEST_F(FedExDriveTest, ADefaultCountryReplacesTheScreensOnEveryRoute) {
    m_scratch.WriteSettings(ReferenceSettings("DefaultCountry=Canada\n"));
    Start("shipmanager-3407", 3407, true);
    CFedEx fedex;
    fedex.Poll(0);
    Elements read = Take();
    EXPECT_EQ("Canada", read["TOCOUNTRY"]);
    EXPECT_EQ("FedEx International Priority", read["CONNECTORSERVICE"]) << "the code named for abroad";
    ASSERT_TRUE(m_shipManager.Command("cafe off"));
    fedex.Poll(0);
    read = Take();
    EXPECT_EQ("Canada", read["TOCOUNTRY"]);
    EXPECT_EQ("Jane D", read["TONAME"]);
}

TEST_F(FedExDriveTest, AnUnchangedShipmentIsNotWrittenAgainButANewWeightIsAtOnce) {
    Start("shipmanager-3208", 3208, false);
    CFedEx fedex;
    fedex.Poll(0);
    ASSERT_EQ("checked", Take()["TORESIDENTIAL"]);
    fedex.Poll(4);
    EXPECT_EQ("", m_scratch.TakeExchangeFile());
    Fill(m_shipManager, {{"Weight", "3.25"}});
    fedex.Poll(4);
    EXPECT_EQ("3.2500", Take()["WEIGHT"]);
    Fill(m_shipManager, {{"Residential", ""}});
    fedex.Poll(4);
    EXPECT_EQ("", Take()["TORESIDENTIAL"]) << "read through accessibility";
}

}  // namespace
