// FedEx Ship Manager end to end through the connector thread: in front, it
// is polled and its shipment handed over as the exchange file.
#include "connectors/CConnectorPoller.h"
#include "connectors/ConnectorThread.h"
#include "tests/connectors_fedex/ShipManagerFixture.h"
#include "tests/connectors_support/CarrierFixture.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

using namespace connectortest;
using namespace fedextest;

namespace {

DWORD WINAPI ConnectorThreadOnThisDesktop(LPVOID desktop) {
    SetThreadDesktop(static_cast<HDESK>(desktop));
    return ConnectorThread(nullptr);
}

class FedExThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_scratch.Enter("connectors-fedex-thread");
        m_scratch.WriteSettings(ReferenceSettings());
        m_stop = CreateEventA(nullptr, TRUE, FALSE, kStopEventName);
    }
    void TearDown() override {
        ResetEvent(m_stop);
        CloseHandle(m_stop);
        m_shipManager.Close();
        m_scratch.Leave();
    }
    ConnectorScratch m_scratch;
    carrierkit::StandInProcess m_shipManager;
    HANDLE m_stop = nullptr;
};

TEST_F(FedExThreadTest, ThePollerReadsShipManagerOnlyInFrontAndNotWhenSwitchedOff) {
    ASSERT_TRUE(LaunchShipManager(m_shipManager, m_scratch, "shipmanager-3208", 3208, false));
    FillScreen(m_shipManager, "T");
    ASSERT_TRUE(BringToFront(m_shipManager, Ask::OnlyIfNotComing));
    {
        CConnectorPoller poller;
        poller.RunPass();
        EXPECT_EQ(4, poller.LastConnector());
        EXPECT_EQ("", Differences(ScreenShipment("T"), ReadElements(m_scratch.TakeExchangeFile())));

        OperatorWindow operatorWindow;
        ASSERT_TRUE(operatorWindow.ToFront());
        Fill(m_shipManager, {{"Zip", "62702"}});
        poller.RunPass();
        EXPECT_EQ("", m_scratch.TakeExchangeFile()) << "behind another window";
    }
    m_scratch.WriteSettings(ReferenceSettings("[Connectors]\nFDX=0\n"));
    ASSERT_TRUE(BringToFront(m_shipManager));
    CConnectorPoller poller;
    poller.RunPass();
    EXPECT_EQ(0, poller.LastConnector());
    EXPECT_EQ("", m_scratch.TakeExchangeFile());
}

TEST_F(FedExThreadTest, TheThreadHandsOverTheObjectsShipment) {
    ASSERT_TRUE(LaunchShipManager(m_shipManager, m_scratch, "shipmanager-3407", 3407, true));
    FillScreen(m_shipManager, "T");
    FillCafe(m_shipManager, "T");
    ASSERT_TRUE(BringToFront(m_shipManager, Ask::OnlyIfNotComing));
    HANDLE thread =
        CreateThread(nullptr, 0, ConnectorThreadOnThisDesktop, GetThreadDesktop(GetCurrentThreadId()), 0, nullptr);
    ASSERT_NE(nullptr, thread);
    std::string text;
    EXPECT_TRUE(testsupport::PumpUntil([&] { return !(text = m_scratch.TakeExchangeFile()).empty(); }));
    EXPECT_EQ("", Differences(CafeShipment("T"), ReadElements(text)));
    SetEvent(m_stop);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, testsupport::kPatience));
    CloseHandle(thread);
}

}  // namespace
