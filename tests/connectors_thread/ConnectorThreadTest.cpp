// The connector thread end to end: the stand-in carrier programs in front or
// behind, the switches of section Connectors, and the requests by event.
#include "connectors/CConnectorPoller.h"
#include "connectors/ConnectorThread.h"
#include "tests/connectors_support/CarrierFixture.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

using namespace connectortest;

namespace {

// The thread procedure on the test's desktop: Wine starts new threads on the
// "Default" desktop, not on the one the process was started on.
DWORD WINAPI ConnectorThreadOnThisDesktop(LPVOID desktop) {
    SetThreadDesktop(static_cast<HDESK>(desktop));
    return ConnectorThread(nullptr);
}

// Reference1 is the value to follow: the settings decide which exchange element it ends up in, so
// "CC-1" turns up in COSTCENTER or, after a reload, in DESCRIPTION.
const std::vector<std::pair<std::string, std::string>> kUpsShipment = {
    {"Company", "Acme"}, {"Name", "Jane Roe"}, {"Address1", "1 Main St"}, {"City", "Springfield"},
    {"State", "IL"},     {"Zip", "62701"},     {"Weight", "2"},           {"Reference1", "CC-1"},
};

const std::vector<std::pair<std::string, std::string>> kClippershipShipment = {
    {"Name", "Jane Roe"}, {"Address1", "1 Main St"}, {"CityLine", "Springfield IL 62701"},
    {"Zip", "62701"},     {"Charges", "Charges: 12.50"},
};

class ConnectorThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_scratch.Enter("connectors-thread");
        RemoveUpsInis();
        // The base settings hold no section Connectors, so the tests start with neither carrier
        // switched off.
        Settings("");
        // Manual-reset events, not signalled at first: a request stays set until someone resets
        // it, and a wait alone does not take it. That is why a later WAIT_TIMEOUT shows that the
        // poller reset the event itself. The order of the names gives the indexes that Event()
        // takes.
        for (const char* name : {kStopEventName, kConnectorEventName, kConnectorClearEventName})
            m_events.push_back(CreateEventA(nullptr, TRUE, FALSE, name));
    }
    void TearDown() override {
        for (HANDLE event : m_events) {
            // A named event lives on while another handle to it is open, so a signal left set here
            // could reach the next test.
            ResetEvent(event);
            CloseHandle(event);
        }
        m_worldShip.Close();
        m_clippership.Close();
        m_scratch.Leave();
    }
    // The text is appended inside section Connector-Ups, so settings for another section must
    // begin with their own header. The whole file is replaced on each call.
    void Settings(const std::string& more) {
        m_scratch.WriteSettings("[Connector-Ups]\nReference1=CostCenter\n" + more);
    }
    // A failed ASSERT returns from this helper only; the test that called it goes on to its next
    // line.
    void StartWorldShip() {
        ASSERT_TRUE(LaunchWorldShip(m_worldShip, m_scratch, "worldship-9"));
        Fill(m_worldShip, kUpsShipment);
        ASSERT_TRUE(BringToFront(m_worldShip, Ask::OnlyIfNotComing));
    }
    void StartClippership() {
        ASSERT_TRUE(LaunchClippership(m_clippership, m_scratch));
        Fill(m_clippership, kClippershipShipment);
        ASSERT_TRUE(BringToFront(m_clippership, Ask::OnlyIfNotComing));
    }
    // Reading also removes the file, so a second call gives "" until something has been handed
    // over again.
    std::string Exchange() { return m_scratch.TakeExchangeFile(); }
    HANDLE Event(int which) const { return m_events[static_cast<size_t>(which)]; }

    ConnectorScratch m_scratch;
    carrierkit::StandInProcess m_worldShip;
    carrierkit::StandInProcess m_clippership;
    std::vector<HANDLE> m_events;  // stop, connector, clear
};

TEST_F(ConnectorThreadTest, TheCarrierInFrontIsHandedOverWithinTwoPasses) {
    StartWorldShip();
    StartClippership();  // now in front, WorldShip behind it
    CConnectorPoller poller;
    poller.RunPass();
    poller.RunPass();
    // Clippership polls as number 3 and WorldShip as number 1; the same number stands in the
    // exchange file.
    EXPECT_EQ(3, poller.LastConnector());
    EXPECT_NE(std::string::npos, Exchange().find("<CONNECTOR>3</CONNECTOR>"));

    ASSERT_TRUE(BringToFront(m_worldShip));
    poller.RunPass();
    poller.RunPass();
    EXPECT_EQ(1, poller.LastConnector());
    const std::string text = Exchange();
    EXPECT_NE(std::string::npos, text.find("<CONNECTOR>1</CONNECTOR>"));
    EXPECT_NE(std::string::npos, text.find("<COSTCENTER>CC-1</COSTCENTER>"));

    // Back to Clippership: its unchanged shipment is handed over again.
    ASSERT_TRUE(BringToFront(m_clippership));
    poller.RunPass();
    poller.RunPass();
    EXPECT_EQ(3, poller.LastConnector());
    EXPECT_NE(std::string::npos, Exchange().find("<CONNECTOR>3</CONNECTOR>"));
}

TEST_F(ConnectorThreadTest, ACarrierBehindAnotherWindowIsNeitherReadNorTyped) {
    StartWorldShip();
    StartClippership();
    OperatorWindow operatorWindow;
    ASSERT_TRUE(operatorWindow.ToFront());
    CConnectorPoller poller;
    // The poller starts with last connector 0, and with neither carrier in front no pass may
    // change that.
    for (int pass = 0; pass < 3; ++pass) poller.RunPass();
    EXPECT_EQ(0, poller.LastConnector());
    EXPECT_EQ("", Exchange());
    EXPECT_TRUE(KeyEvents(m_clippership).empty());
    EXPECT_TRUE(KeyEvents(m_worldShip).empty());
    EXPECT_EQ(0, operatorWindow.TakeKeys());
}

TEST_F(ConnectorThreadTest, ASwitchedOffCarrierIsNotLookedFor) {
    const struct {
        const char* settings;
        bool worldShip;
    } cases[] = {{"[Connectors]\nUPS=0\n", true}, {"[Connectors]\nCS=0\n", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        Settings(c.settings);
        if (c.worldShip)
            StartWorldShip();
        else
            StartClippership();
        CConnectorPoller poller;
        poller.RunPass();
        poller.RunPass();
        EXPECT_EQ(0, poller.LastConnector());
        EXPECT_EQ("", Exchange());
        m_worldShip.Close();
        m_clippership.Close();
    }
}

TEST_F(ConnectorThreadTest, AfterAClearRequestTheSameShipmentIsHandedOverAgain) {
    StartWorldShip();
    CConnectorPoller poller;
    poller.RunPass();
    ASSERT_NE("", Exchange());
    // The shipment is unchanged and still in front, so this pass writes nothing. The file was
    // taken away above, which means an empty result shows that no new one was written.
    poller.RunPass();
    EXPECT_EQ("", Exchange());
    SetEvent(Event(2));
    poller.RunPass();  // polls, then forgets the last connector
    EXPECT_EQ(0, poller.LastConnector());
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(Event(2), 0)) << "the request is taken";
    poller.RunPass();
    EXPECT_NE("", Exchange());
    EXPECT_EQ(1, poller.LastConnector());
}

TEST_F(ConnectorThreadTest, TheConnectorEventReloadsTheSettingsEvenWithNoCarrierActive) {
    StartWorldShip();
    CConnectorPoller poller;
    poller.RunPass();
    ASSERT_NE(std::string::npos, Exchange().find("<COSTCENTER>CC-1</COSTCENTER>"));

    OperatorWindow operatorWindow;
    ASSERT_TRUE(operatorWindow.ToFront());
    // The new file replaces the CostCenter mapping, so the same "CC-1" has to move to DESCRIPTION
    // and leave COSTCENTER empty.
    m_scratch.WriteSettings("[Connector-Ups]\nReference1=Description\n");
    SetEvent(Event(1));
    poller.RunPass();
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(Event(1), 0));

    ASSERT_TRUE(BringToFront(m_worldShip));
    poller.RunPass();
    const std::string text = Exchange();
    EXPECT_NE(std::string::npos, text.find("<COSTCENTER></COSTCENTER>"));
    EXPECT_NE(std::string::npos, text.find("<DESCRIPTION>CC-1</DESCRIPTION>"));

    // The switches are reloaded too.
    m_scratch.WriteSettings("[Connectors]\nUPS=0\n");
    SetEvent(Event(1));
    poller.RunPass();
    // A changed zip makes this a shipment not handed over before. With the old one an empty
    // exchange file would prove nothing, as an unchanged shipment is not written again anyway.
    Fill(m_worldShip, {{"Zip", "62702"}});
    poller.RunPass();
    EXPECT_EQ("", Exchange());
}

TEST_F(ConnectorThreadTest, TheThreadHandsOverAndEndsOnTheStopEvent) {
    StartWorldShip();
    HANDLE thread =
        CreateThread(nullptr, 0, ConnectorThreadOnThisDesktop, GetThreadDesktop(GetCurrentThreadId()), 0, nullptr);
    ASSERT_NE(nullptr, thread);
    std::string text;
    // The text is kept inside the condition because the call that finds the file also removes it;
    // reading again afterwards would give "".
    EXPECT_TRUE(testsupport::PumpUntil([&] { return !(text = Exchange()).empty(); }));
    EXPECT_NE(std::string::npos, text.find("<TONAME>Jane Roe</TONAME>"));
    SetEvent(Event(0));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, testsupport::kPatience));
    // Starts at 1 so that a failed GetExitCodeThread cannot pass for the expected 0.
    DWORD code = 1;
    GetExitCodeThread(thread, &code);
    EXPECT_EQ(0u, code);
    CloseHandle(thread);
}

}  // namespace
