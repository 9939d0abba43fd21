// The window automation base on the stand-ins' real windows: finding the
// target and controls, reading and setting them, popups, and key scripts that
// stop as soon as the target is no longer in front.
#include "connectors/CWYVdevice.h"
#include "connectors/FindTopLevelWindow.h"
#include "tests/connectors_support/CarrierFixture.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

using namespace connectortest;

namespace {

// WaitForPopupTitle counts in seconds, while the tests' patience is in milliseconds.
const double kPatienceSeconds = testsupport::kPatience / 1000.0;

// Gives the tests a way to fill in what the base looks for. Match type 0 wants the whole title, 1
// is content with a part of it; an empty class leaves the title to decide.
class Device : public CWYVdevice {
public:
    Device(const std::string& title, const std::string& windowClass, int matchType) {
        m_WindowTitle = title;
        m_WindowClass = windowClass;
        m_TitleMatchType = matchType;
    }
    void SetKeyDelay(int ms) { m_KeyDelay = ms; }
};

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { m_scratch.Enter("connectors-device"); }
    void TearDown() override {
        m_standIn.Close();
        m_scratch.Leave();
    }
    ConnectorScratch m_scratch;
    carrierkit::StandInProcess m_standIn;
};

TEST_F(DeviceTest, FindsControlsByIdentifierAndByPosition) {
    ASSERT_TRUE(LaunchWorldShip(m_standIn, m_scratch, "worldship-9"));
    Fill(m_standIn, {{"Name", "Jane Roe"}, {"PackageCount", "1"}});
    Device device("UPS WorldShip", "UOFUPSOnlineOffice32", 1);
    ASSERT_TRUE(device.Start());
    EXPECT_EQ(m_standIn.Main(), device.GetTarget());

    // A path has one number for each level of nesting, counted from 1: "3;1;2" goes down three
    // levels to control 13105, "1;2" two levels to 14450. A zero, an empty path, a position past
    // the last child and an empty last number all give null.
    EXPECT_EQ(13105, GetDlgCtrlID(device.FindControl("3;1;2")));
    EXPECT_EQ(14450, GetDlgCtrlID(device.FindControl("1;2")));
    EXPECT_EQ(nullptr, device.FindControl("0;1"));
    EXPECT_EQ(nullptr, device.FindControl(""));
    EXPECT_EQ(nullptr, device.FindControl("3;1;99"));
    EXPECT_EQ(nullptr, FindControlByPath(m_standIn.Main(), "2;"));

    // The text is set to a known word before the reads that must fail, since a failed read has to
    // leave the caller's string as it was.
    std::string text = "unchanged";
    EXPECT_TRUE(device.ReadControl(text, "Edit13105"));  // nested two panels deep
    EXPECT_EQ("Jane Roe", text);
    // With "#" the rest is a path of positions, without it a control identifier. "Edit#1;2"
    // therefore reads control 14450, the package count.
    EXPECT_TRUE(device.ReadControl(text, "Edit#1;2"));
    EXPECT_EQ("1", text);
    text = "unchanged";
    EXPECT_FALSE(device.ReadControl(text, "Edit99999"));
    EXPECT_FALSE(device.ReadControl(text, "Edit"));
    EXPECT_EQ("unchanged", text);
}

TEST_F(DeviceTest, CheckBoxesReadAsCheckedOrEmptyAndSetByWord) {
    ASSERT_TRUE(LaunchWorldShip(m_standIn, m_scratch, "worldship-9"));
    Device device("UPS WorldShip", "UOFUPSOnlineOffice32", 1);
    ASSERT_TRUE(device.Start());
    // Not empty at first, so that "" afterwards shows the read wrote it: an unchecked box is a
    // successful read with an empty text.
    std::string text = "x";
    EXPECT_TRUE(device.ReadControl(text, "Check13083"));
    EXPECT_EQ("", text);
    EXPECT_TRUE(device.SetControl("Check13083", "CHECK"));
    EXPECT_TRUE(device.ReadControl(text, "Check13083"));
    EXPECT_EQ("checked", text);
    // A word other than CHECK takes the tick away again; it is not refused as a wrong value.
    EXPECT_TRUE(device.SetControl("Check13083", "anything"));
    EXPECT_TRUE(device.ReadControl(text, "Check13083"));
    EXPECT_EQ("", text);

    EXPECT_TRUE(device.SetControl("Edit13105", "Typed"));
    EXPECT_TRUE(device.ReadControl(text, "Edit13105"));
    EXPECT_EQ("Typed", text);
    EXPECT_FALSE(device.SetControl("Edit13105"));  // no value
}

TEST_F(DeviceTest, TitleMatchTypeAndWindowClass) {
    ASSERT_TRUE(LaunchClippership(m_standIn, m_scratch));
    ASSERT_TRUE(m_standIn.Command("title Clippership - Order 12"));
    // The title is now "Clippership - Order 12", so the whole-title match fails and the match on a
    // part succeeds.
    Device exact("Clippership", "", 0);
    EXPECT_FALSE(exact.Start());
    Device part("Clippership", "", 1);
    EXPECT_TRUE(part.Start());
    EXPECT_EQ(m_standIn.Main(), part.GetTarget());
    // The last argument decides whether upper and lower case must agree: "CLIPPERSHIP" finds the
    // window with false and gives null with true.
    EXPECT_EQ(m_standIn.Main(), FindTopLevelWindow("CLIPPERSHIP", 0, false));
    EXPECT_EQ(nullptr, FindTopLevelWindow("CLIPPERSHIP", 0, true));
    EXPECT_EQ(nullptr, FindTopLevelWindow(std::string(512, 'C'), 0, false));
    // With a class, a window of that class is taken whatever its title.
    Device byClass("Some other title", "ClippershipShipWindow", 0);
    EXPECT_TRUE(byClass.Start());
    EXPECT_EQ(m_standIn.Main(), byClass.GetTarget());
}

TEST_F(DeviceTest, WaitsForAPopupByTheBeginningOfItsTitle) {
    ASSERT_TRUE(LaunchClippership(m_standIn, m_scratch));
    Device device("Clippership", "", 0);
    ASSERT_TRUE(device.Start());
    // The popup is not open yet, so the full wait would be sat out; 0.05 seconds keeps the
    // expected failure short.
    EXPECT_FALSE(device.WaitForPopupTitle("Ship To Name & Address", 0.05));
    ASSERT_TRUE(m_standIn.Command("open shipto"));
    EXPECT_TRUE(device.WaitForPopupTitle("Ship To Name & Address", kPatienceSeconds));
    EXPECT_TRUE(device.WaitForPopupTitle("Ship To", kPatienceSeconds));  // a longer title that begins with it
    // Shares "Ship " with the open popup but is not the beginning of its title. This failed wait
    // does not undo the earlier match: the reads below still go to the popup.
    EXPECT_FALSE(device.WaitForPopupTitle("Ship From", 0.05));
    // Controls are now read from the popup.
    ASSERT_TRUE(m_standIn.Command("set Phone=555-0100"));
    std::string text;
    EXPECT_TRUE(device.ReadControl(text, "Edit509"));
    EXPECT_EQ("555-0100", text);
    // A button needs no value: setting it presses it, whereas an edit control without a value is
    // refused.
    EXPECT_TRUE(device.SetControl("Button701"));
    EXPECT_TRUE(m_standIn.WaitForEvent("button shipto 701", testsupport::kPatience));
}

TEST_F(DeviceTest, KeysStopWhenTheOperatorSwitchesAway) {
    ASSERT_TRUE(LaunchClippership(m_standIn, m_scratch));
    ASSERT_TRUE(m_standIn.Command("steal B"));
    Device device("Clippership", "", 0);
    device.SetKeyDelay(150);
    // Each key's delay lasts until the stand-in has taken that key, and after
    // B until the other program is in front: a key typed after that would be
    // taken before the next delay ends.
    PauseUntil taken([this](int pause) {
        const size_t keys = KeyEvents(m_standIn).size();
        // Pauses count from 1, one after each key. Pause 1 ends when one key has arrived; pause 2
        // needs two keys, the "stolen" event and another window in front. SendKeys thus meets the
        // lost foreground before it comes to {f9}, and returns false with F9, C and D untyped.
        if (keys < static_cast<size_t>(pause)) return false;
        return pause < 2 || (HasEvent(m_standIn, "stolen") && GetForegroundWindow() != m_standIn.Main());
    });
    ASSERT_TRUE(device.Start());
    EXPECT_FALSE(device.SendKeys("ab{f9}cd"));
    EXPECT_EQ((std::vector<std::string>{"key A front", "key B front"}), KeyEvents(m_standIn));
}

TEST_F(DeviceTest, ScriptsTypeTheirKeysInOrder) {
    ASSERT_TRUE(LaunchClippership(m_standIn, m_scratch));
    Device device("Clippership", "", 0);
    ASSERT_TRUE(device.Start());
    // An unknown name in braces is skipped and the rest still typed, which counts as success. A
    // script that leaves no key to type, or an empty one, returns false.
    EXPECT_TRUE(device.SendKeys("{F9}12.5{nosuchkey}x"));
    EXPECT_FALSE(device.SendKeys("{nosuchkey}"));
    EXPECT_FALSE(device.SendKeys(""));
    // X is the last key of the script, so once it has arrived the earlier ones have too and the
    // list can be compared whole.
    ASSERT_TRUE(m_standIn.WaitForEvent("key X front", testsupport::kPatience));
    EXPECT_EQ((std::vector<std::string>{"key F9 front", "key 1 front", "key 2 front", "key PERIOD front",
                                        "key 5 front", "key X front"}),
              KeyEvents(m_standIn));
}

}  // namespace
