// The UPS WorldShip connector driving the stand-in: the clear after a USPS
// label (keys only while WorldShip is in front), the scale weight and the
// window rectangle.
#include "connectors/CUps.h"
#include "connectors/PendingCarrierClear.h"
#include "tests/connectors_support/CarrierFixture.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace connectortest;

namespace {

class UpsDriveTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_scratch.Enter("connectors-ups-drive");
        m_scratch.WriteSettings("[Connector-Ups]\nClearDelay=150\nFocusDelay=0\n");
        RemoveUpsInis();
    }
    void TearDown() override {
        m_worldShip.Close();
        m_scratch.Leave();
    }
    ConnectorScratch m_scratch;
    carrierkit::StandInProcess m_worldShip;
};

// WorldShip as it is when the operator's program holds the foreground and
// the system refuses to hand it over (as Windows does for a background process).
class UpsWithoutFocus : public CUps {
public:
    HWND Activate() override { return nullptr; }
};

TEST_F(UpsDriveTest, ClearBringsWorldShipForwardAndConfirmsTheAbortQuestion) {
    ASSERT_TRUE(LaunchWorldShip(m_worldShip, m_scratch, "worldship-9"));
    Fill(m_worldShip, {{"Name", "Jane Roe"}, {"Zip", "62701"}});
    OperatorWindow operatorWindow;
    ASSERT_TRUE(operatorWindow.ToFront());

    CUps ups;
    // The clear delay lasts until WorldShip has asked its question.
    PauseUntil asked([this](int) { return HasEvent(m_worldShip, "popup-open abort"); });
    ups.ClearShipment();
    ASSERT_TRUE(m_worldShip.WaitForEvent("cleared", testsupport::kPatience));
    EXPECT_EQ((std::vector<std::string>{"key F5 front", "key F5 front", "key ENTER front"}), KeyEvents(m_worldShip));
    const std::vector<std::string> events = m_worldShip.Events();
    EXPECT_NE(events.end(), std::find(events.begin(), events.end(), "popup-open abort"));
    EXPECT_EQ(0, operatorWindow.TakeKeys());
}

TEST_F(UpsDriveTest, NoAbortQuestionNoEnter) {
    ASSERT_TRUE(LaunchWorldShip(m_worldShip, m_scratch, "worldship-9", "--no-abort-popup"));
    CUps ups;
    // The clear delay lasts until WorldShip has taken both keys and asked nothing.
    {
        PauseUntil taken([this](int) { return KeyEvents(m_worldShip).size() >= 2; });
        ups.ClearShipment();
    }
    // A key of the test's own, typed after the clear's: once it arrived, any
    // Enter of the clear would have arrived before it.
    TypeKeyOfOurOwn(VK_F11);
    ASSERT_TRUE(m_worldShip.WaitForEvent("key F11 front", testsupport::kPatience));
    EXPECT_EQ((std::vector<std::string>{"key F5 front", "key F5 front", "key F11 front"}), KeyEvents(m_worldShip));
}

TEST_F(UpsDriveTest, NoKeyReachesAnyWindowWhileWorldShipStaysBehind) {
    ASSERT_TRUE(LaunchWorldShip(m_worldShip, m_scratch, "worldship-9"));
    OperatorWindow operatorWindow;
    ASSERT_TRUE(operatorWindow.ToFront());
    UpsWithoutFocus ups;
    // WorldShip never comes forward here: the connector's own short wait for it.
    SetDeviceWaits(DeviceWaits());
    ups.ClearShipment();
    SetDeviceWaits(PatientWaits());
    testsupport::PumpWaiting();
    EXPECT_EQ(0, operatorWindow.TakeKeys());
    EXPECT_EQ(operatorWindow.Handle(), GetForegroundWindow());

    // Already in front, the same connector types its keys, and only those
    // reach WorldShip: a key typed before would have arrived first.
    ASSERT_TRUE(BringToFront(m_worldShip));
    PauseUntil asked([this](int) { return HasEvent(m_worldShip, "popup-open abort"); });
    ups.ClearShipment();
    ASSERT_TRUE(m_worldShip.WaitForEvent("cleared", testsupport::kPatience));
    EXPECT_EQ((std::vector<std::string>{"key F5 front", "key F5 front", "key ENTER front"}), KeyEvents(m_worldShip));
}

// A refused clear is not lost: it waits for that WorldShip window to be in
// front, and ends with the window.
TEST_F(UpsDriveTest, ARefusedClearWaitsForWorldShipInFrontAndEndsWithItsWindow) {
    ASSERT_TRUE(LaunchWorldShip(m_worldShip, m_scratch, "worldship-9"));
    OperatorWindow operatorWindow;
    ASSERT_TRUE(operatorWindow.ToFront());
    UpsWithoutFocus refused;
    refused.ClearShipment();
    EXPECT_EQ(m_worldShip.Main(), refused.GetRefusedWindow());
    HoldClearIfRefused(CUps::Number, refused);
    ASSERT_TRUE(HasPendingClear());

    std::vector<int> sent;
    auto clear = [&sent](int connector) {
        sent.push_back(connector);
        CUps ups;
        ups.ClearShipment();
    };
    RetryPendingClear(clear);
    EXPECT_TRUE(sent.empty()) << "the operator's window is in front";
    EXPECT_TRUE(HasPendingClear());
    EXPECT_TRUE(KeyEvents(m_worldShip).empty());

    ASSERT_TRUE(BringToFront(m_worldShip));
    RetryPendingClear(clear);
    EXPECT_EQ(std::vector<int>{CUps::Number}, sent);
    ASSERT_TRUE(m_worldShip.WaitForEvent("cleared", testsupport::kPatience));
    EXPECT_FALSE(HasPendingClear());

    // Held again, then WorldShip closes: the clear goes with its window.
    HoldPendingClear(CUps::Number, m_worldShip.Main());
    m_worldShip.Close();
    RetryPendingClear(clear);
    EXPECT_EQ(std::vector<int>{CUps::Number}, sent);
    EXPECT_FALSE(HasPendingClear());
}

TEST_F(UpsDriveTest, ScaleWeightIsTypedOnceInPoundsRoundedUp) {
    ASSERT_TRUE(LaunchWorldShip(m_worldShip, m_scratch, "worldship-9"));
    CUps ups;
    ups.WriteWeight(2.01);
    ups.WriteWeight(2.01);
    ups.WriteWeight(0.0);
    ASSERT_TRUE(m_worldShip.WaitForEvent("settext Weight 0.0", testsupport::kPatience));
    std::vector<std::string> typed;
    for (const std::string& line : m_worldShip.Events())
        if (line.compare(0, 8, "settext ") == 0) typed.push_back(line);
    EXPECT_EQ((std::vector<std::string>{"settext Weight 2.1", "settext Weight 0.0"}), typed);
}

TEST_F(UpsDriveTest, ProgramWindowRect) {
    ASSERT_TRUE(LaunchWorldShip(m_worldShip, m_scratch, "worldship-9"));
    RECT expected = {};
    GetWindowRect(m_worldShip.Main(), &expected);
    CUps ups;
    int left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_TRUE(ups.GetProgramWindowRect(left, top, right, bottom));
    EXPECT_EQ(expected.left, left);
    EXPECT_EQ(expected.top, top);
    EXPECT_EQ(expected.right, right);
    EXPECT_EQ(expected.bottom, bottom);
}

}  // namespace
