// The UPS WorldShip connector driving the stand-in: the clear after a USPS
// label (keys only while WorldShip is in front), the scale weight and the
// window rectangle.
#include "connectors/BringForward.h"
#include "connectors/CUps.h"
#include "connectors/ClearCarrierShipment.h"
#include "connectors/PendingCarrierClear.h"
#include "framework/Seams.h"
#include "tests/connectors_support/CarrierFixture.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>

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

// The UPS connector hands a shipment of WorldShip over to the screen, as the
// connector thread does when it reads one.
void HandOver(const ConnectorScratch& scratch, const std::string& name, const std::string& reference,
              const std::string& weight = "2.0") {
    ProbeConnector ups(CUps::Number);
    ups.Record().Name = name;
    ups.Record().PostalCode = "62701";
    ups.Record().ReferenceID = reference;
    ups.Record().Weight = weight;
    ASSERT_TRUE(ups.WriteRateRequest());
    scratch.TakeExchangeFile();
}

// A waiting clear is for the shipment printed: given up once WorldShip's
// connector hands over another one, or five minutes after the print, when
// the operator is told; the printed shipment read again, or with a new
// weight typed into it, still gets its clear.
TEST_F(UpsDriveTest, AWaitingClearIsGivenUpForAnotherShipmentAndAfterFiveMinutes) {
    ASSERT_TRUE(LaunchWorldShip(m_worldShip, m_scratch, "worldship-9"));
    OperatorWindow operatorWindow;
    std::time_t now = 1700000000;
    fw::SetClockHook([&now] { return now; });
    std::vector<std::string> boxes;
    fw::SetMessageBoxHook([&boxes](const std::string& text, const std::string& caption, UINT) {
        boxes.push_back(caption + "|" + text);
        return IDOK;
    });
    const struct Case {
        const char* what;
        std::function<void()> meanwhile;
        bool cleared;
        bool told;
    } cases[] = {
        {"the printed shipment handed over again", [&] { HandOver(m_scratch, "Jane Roe", "ORD-1"); }, true, false},
        {"a weight typed into it", [&] { HandOver(m_scratch, "Jane Roe", "ORD-1", "3.5"); }, true, false},
        {"another recipient", [&] { HandOver(m_scratch, "Lee Chan", "ORD-1"); }, false, false},
        {"another order", [&] { HandOver(m_scratch, "Jane Roe", "ORD-2"); }, false, false},
        {"4 minutes 59 seconds", [&] { now += kPendingClearLimitSeconds - 1; }, true, false},
        {"5 minutes", [&] { now += kPendingClearLimitSeconds; }, false, true},
        {"a clock set back", [&] { now -= 1; }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        HandOver(m_scratch, "Jane Roe", "ORD-1");  // the shipment then printed
        ASSERT_TRUE(operatorWindow.ToFront());
        // The system keeps WorldShip behind the screen where Print was pressed.
        SetBringForwardRefused(true);
        SetDeviceWaits(NoFrontWait());
        ClearCarrierShipment(CUps::Number);
        SetDeviceWaits(PatientWaits());
        SetBringForwardRefused(false);
        ASSERT_TRUE(HasPendingClear());

        c.meanwhile();
        ASSERT_TRUE(BringToFront(m_worldShip));
        std::vector<int> sent;
        RetryPendingClear([&sent](int connector) { sent.push_back(connector); });
        EXPECT_EQ(c.cleared ? std::vector<int>{CUps::Number} : std::vector<int>{}, sent);
        EXPECT_FALSE(HasPendingClear());
        if (c.told) {
            ASSERT_EQ(1u, boxes.size());
            EXPECT_EQ("Corvana Quenloft Shipper|UPS WorldShip may still hold the shipment printed with USPS: it was "
                      "to be cleared once UPS WorldShip came to the front, which did not happen within 5 minutes. "
                      "Clear it there yourself.",
                      boxes[0]);
        } else {
            EXPECT_TRUE(boxes.empty());
        }
    }
    EXPECT_TRUE(KeyEvents(m_worldShip).empty()) << "no key reached WorldShip";
    fw::SetMessageBoxHook(nullptr);
    fw::SetClockHook(nullptr);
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
