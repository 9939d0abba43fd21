// The Clippership connector against its stand-in: one popup read and one
// exchange file per charges text, a bounded F9 when the popup does not come,
// and a shipment that could not be handed over handed over on the next poll.
#include "connectors/CClippership.h"
#include "tests/connectors_support/CarrierFixture.h"
#include "tests/support/TestFiles.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

using namespace connectortest;

namespace {

const std::vector<std::pair<std::string, std::string>> kRecipient = {
    {"Company", "Acme & Co"},  {"Attention", "Shipping desk"}, {"Name", "Ren\xE9" "e"},
    {"Address1", "1 Elm St"},  {"Address2", "Apt 2"},          {"Address3", "Rear"},
    {"CityLine", "Springfield IL 62701"}, {"Zip", "62701-1234"}, {"Phone", "555-0100"},
    {"Country", "USA"},
};

class ClippershipTest : public ::testing::Test {
protected:
    void SetUp() override { m_scratch.Enter("connectors-clippership"); }
    void TearDown() override {
        m_clippership.Close();
        m_scratch.Leave();
    }
    void Launch(const std::string& arguments = std::string()) {
        ASSERT_TRUE(LaunchClippership(m_clippership, m_scratch, arguments));
        ASSERT_TRUE(Fill(m_clippership, kRecipient).empty());
        ASSERT_TRUE(m_clippership.Command("set Charges=Charges: 12.50"));
        ASSERT_TRUE(BringToFront(m_clippership, Ask::OnlyIfNotComing));
    }
    // The popup is meant never to come: the connector's wait for it kept short.
    static void ShortPopupWait() { SetDeviceWaits({PatientWaits().frontMs, 0.05}); }
    // Every key typed so far has arrived once a key of the test's own has.
    void KeysArrived() {
        TypeKeyOfOurOwn(VK_F11);
        const int typed = ++m_ownKeys;
        ASSERT_TRUE(testsupport::WaitFor([&] { return Presses("key F11 front") == typed; }));
    }
    int Presses(const std::string& key) const {
        int presses = 0;
        for (const std::string& event : KeyEvents(m_clippership)) presses += event == key;
        return presses;
    }
    int F9Presses() const { return Presses("key F9 front"); }
    ConnectorScratch m_scratch;
    carrierkit::StandInProcess m_clippership;

private:
    int m_ownKeys = 0;
};

TEST_F(ClippershipTest, OneChargesTextGivesOneReadAndOneExchangeFile) {
    Launch();
    CClippership connector;
    EXPECT_EQ(3, connector.Poll(0));
    EXPECT_EQ(Golden("connectors_windows", "clippership.xml"), m_scratch.TakeExchangeFile());
    for (int poll = 0; poll < 3; ++poll) {
        EXPECT_EQ(3, connector.Poll(3));
        EXPECT_EQ("", m_scratch.TakeExchangeFile());
    }
    EXPECT_EQ(1, F9Presses());
    EXPECT_TRUE(m_clippership.WaitForEvent("popup-close shipto", testsupport::kPatience));  // closed by its button 701
    EXPECT_TRUE(m_clippership.WaitForEvent("button shipto 701", 0));

    // New charges: read and written again, though the address is the same.
    ASSERT_TRUE(m_clippership.Command("set Charges=Charges: 14.10"));
    EXPECT_EQ(3, connector.Poll(3));
    EXPECT_EQ(Golden("connectors_windows", "clippership.xml"), m_scratch.TakeExchangeFile());

    // Back from another carrier program: handed over again.
    EXPECT_EQ(3, connector.Poll(1));
    EXPECT_NE("", m_scratch.TakeExchangeFile());
    EXPECT_EQ(3, F9Presses());
}

TEST_F(ClippershipTest, NoRatedShipmentLeavesTheLastConnector) {
    Launch();
    ASSERT_TRUE(m_clippership.Command("set Charges=Total: 12.50"));
    CClippership connector;
    EXPECT_EQ(1, connector.Poll(1));
    EXPECT_EQ(0, connector.Poll(0));
    EXPECT_EQ(0, F9Presses());
    m_clippership.Close();
    EXPECT_EQ(4, connector.Poll(4));  // no window
}

TEST_F(ClippershipTest, APopupThatNeverComesIsAskedForAFewTimesOnly) {
    Launch("--no-popup");
    ShortPopupWait();
    CClippership connector;
    int last = connector.Poll(0);
    for (int poll = 0; poll < 5; ++poll) last = connector.Poll(last);
    EXPECT_EQ(3, last);
    KeysArrived();
    EXPECT_EQ(CClippership::MaxPopupAttempts, F9Presses());
    EXPECT_EQ("", m_scratch.TakeExchangeFile());

    // New charges on screen: the popup is asked for again.
    ASSERT_TRUE(m_clippership.Command("set Charges=Charges: 9.99"));
    connector.Poll(3);
    KeysArrived();
    EXPECT_EQ(CClippership::MaxPopupAttempts + 1, F9Presses());
}

TEST_F(ClippershipTest, ALatePopupIsReadOnTheNextPoll) {
    // The popup comes only after the connector stopped waiting for it.
    Launch("--no-popup");
    ShortPopupWait();
    CClippership connector;
    EXPECT_EQ(3, connector.Poll(0));
    EXPECT_EQ("", m_scratch.TakeExchangeFile());
    ASSERT_TRUE(m_clippership.Command("open shipto"));
    SetDeviceWaits(PatientWaits());
    EXPECT_EQ(3, connector.Poll(3));
    EXPECT_EQ(Golden("connectors_windows", "clippership.xml"), m_scratch.TakeExchangeFile());
}

TEST_F(ClippershipTest, AShipmentThatCouldNotBeHandedOverIsWrittenOnTheNextPoll) {
    Launch();
    testsupport::WriteFileText(m_scratch.ExchangePath(), "not yet taken");
    PauseUntil counted([](int) { return true; });  // the hand-off's retries, not sat out
    CClippership connector;
    EXPECT_EQ(3, connector.Poll(0));
    EXPECT_EQ("not yet taken", m_scratch.TakeExchangeFile());
    EXPECT_EQ(3, connector.Poll(3));
    EXPECT_EQ(Golden("connectors_windows", "clippership.xml"), m_scratch.TakeExchangeFile());
    EXPECT_EQ(1, F9Presses()) << "the shipment read before is written, the popup not asked for again";
    EXPECT_EQ(3, connector.Poll(3));
    EXPECT_EQ("", m_scratch.TakeExchangeFile());
}

TEST(ClippershipSplitTest, CityLineAndZipPlusFour) {
    ShipmentRecord record;
    record.PostalCode = "62701-1234";
    CClippership::SplitAddress("Springfield IL 62701", record);
    EXPECT_EQ("Springfield", record.City);
    EXPECT_EQ("IL", record.State);
    EXPECT_EQ("62701", record.PostalCode);
    EXPECT_EQ("1234", record.Zip4);
    ShipmentRecord foreign;
    foreign.PostalCode = "K1A 0B1";
    CClippership::SplitAddress("Ottawa Ontario", foreign);
    EXPECT_EQ("K1A 0B1", foreign.PostalCode);
    EXPECT_EQ("", foreign.Zip4);
}

}  // namespace
