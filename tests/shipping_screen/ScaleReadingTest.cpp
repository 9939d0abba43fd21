// A scale reading (WM_COMMAND 696) on the screen: one rating pass at the
// weight the scale gave, and a reading that arrives while a box of the
// screen is open waits until the box and its event are over, beside a
// hand-off (699) that waits with it.
#include "tests/screen_support/ScreenFixture.h"

#include "foundation/IdleGate.h"
#include "framework/Seams.h"
#include "resources/MainDialogIds.h"
#include "tests/support/TestFiles.h"
#include "tests/support/Waiting.h"

#include <functional>
#include <sstream>

namespace {

// The domestic rate engine's calls of a trace, whole lines: each carries the
// class, zone and weight rated.
std::vector<std::string> DomesticRateCalls(const std::string& trace) {
    std::vector<std::string> calls;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);)
        if (line.compare(0, 28, "ratekit:GetDomesticRate2015|") == 0) calls.push_back(line);
    return calls;
}

// The screen with one of its own boxes open.
class ScreenWithABox : public PlainScreen {
protected:
    // Types a bad ounces value, whose event opens "Invalid Value"; while that
    // box is up, as a box owned by the screen (the screen disabled, posted
    // messages dispatched), posts these commands and then calls `seen`.
    void WhileABoxIsOpen(std::initializer_list<int> commands, const std::function<void(const std::string& caption)>& seen) {
        HWND screen = m_dialog->Handle();
        fw::SetMessageBoxHook([&](const std::string&, const std::string& caption, UINT) {
            EnableWindow(screen, FALSE);
            for (int id : commands)
                PostMessageA(screen, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
            Pump();
            seen(caption);
            EnableWindow(screen, TRUE);
            return IDOK;
        });
        Type(IDC_OUNCES, "1x");
        RecordBoxes(&s_messages);
    }
};

}  // namespace

TEST_F(PlainScreen, AScaleReadingIsRatedOnceAtTheWeightTheScaleGave) {
    EnterDomestic("30301");
    const std::string weightFile = TemporaryFolder() + "jux_weight.ini";
    // 2 lb 8 oz priced in one pass: only the ounces typed over 2 lb 0 oz.
    TypeWeight("2", "0");
    const std::vector<std::string> onePass = DomesticRateCalls(EngineTrace([&] { Type(IDC_OUNCES, "8.00"); }));
    ASSERT_FALSE(onePass.empty());

    // From 1 lb 0 oz: pounds written alone would price 2 lb 0 oz first.
    TypeWeight("1", "0");
    WritePrivateProfileStringA("Scale", "Weight", "2.5", weightFile.c_str());
    const std::vector<std::string> reading = DomesticRateCalls(EngineTrace([&] { PostScaleWeight(); }));
    EXPECT_EQ("2", Text(IDC_POUNDS));
    EXPECT_EQ("8.00", Text(IDC_OUNCES));
    EXPECT_EQ(onePass, reading);

    // An empty scale under 1 lb 8 oz: 0 lb 8 oz was never on it, nothing is priced.
    TypeWeight("1", "8");
    WritePrivateProfileStringA("Scale", "Weight", "0.0000", weightFile.c_str());
    EXPECT_TRUE(DomesticRateCalls(EngineTrace([&] { PostScaleWeight(); })).empty());
    EXPECT_EQ("0", Text(IDC_POUNDS));
    EXPECT_EQ("0.00", Text(IDC_OUNCES));
    DeleteFileA(weightFile.c_str());
}

TEST_F(ScreenWithABox, AScaleReadingWaitsForTheBoxAndTheEventItArrivedIn) {
    EnterDomestic("30301");
    TypeWeight("1", "0");
    const std::string weightFile = TemporaryFolder() + "jux_weight.ini";
    WritePrivateProfileStringA("Scale", "Weight", "2.5", weightFile.c_str());
    std::vector<std::string> inTheBox;  // caption, pounds, gate while it was open
    WhileABoxIsOpen({IDC_WEIGHT_HANDOFF}, [&](const std::string& caption) {
        inTheBox = {caption, Text(IDC_POUNDS), Text(IDC_IDLE_GATE)};
    });
    EXPECT_EQ((std::vector<std::string>{"Invalid Value", "1", kIdleGateBusy}), inTheBox)
        << "taken in the box, or not waiting";
    EXPECT_EQ("1", Text(IDC_POUNDS)) << "nor at the end of the event";

    ASSERT_TRUE(testsupport::PumpUntil([&] { return Text(IDC_POUNDS) == "2"; }));
    EXPECT_EQ("8.00", Text(IDC_OUNCES));
    EXPECT_EQ("13.70", RateOf("Retail Ground")) << "priced at 2 lb 8 oz";
    EXPECT_EQ(kIdleGateClear, Text(IDC_IDLE_GATE));
    DeleteFileA(weightFile.c_str());
}

// A hand-off and a reading that both come while the box is open wait side by
// side, each holding the gate: once the box and its event are over, each
// wait must see the other's hold as a waiter's, not as a busy screen, or
// neither (or only one) ever ends. Each order of arrival, so neither command
// may drop the later one. The hand-off chooses a class and leaves the weight
// alone, so both results show whichever runs first.
TEST_F(ScreenWithABox, AHandOffAndAScaleReadingWaitingAtOnceBothRunOnceIdle) {
    const struct Order {
        const char* name;
        int first, second;
    } orders[] = {{"hand-off first", IDC_COMMAND_HANDOFF, IDC_WEIGHT_HANDOFF},
                  {"reading first", IDC_WEIGHT_HANDOFF, IDC_COMMAND_HANDOFF}};
    const std::string weightFile = TemporaryFolder() + "jux_weight.ini";
    const std::string exchangeFile = TemporaryFolder() + "wyv_jux_input.xml";
    const std::string handedClass = "Retail Ground";
    const auto exists = [&] { return GetFileAttributesA(exchangeFile.c_str()) != INVALID_FILE_ATTRIBUTES; };
    EnterDomestic("30301");
    for (const Order& order : orders) {
        SCOPED_TRACE(order.name);
        TypeWeight("1", "0");
        if (Selected() == handedClass) ClickClass("Priority Mail");
        ASSERT_NE(handedClass, Selected());
        WritePrivateProfileStringA("Scale", "Weight", "2.5", weightFile.c_str());
        struct Seen {
            std::string pounds, selected, gate;
            bool exchangeFileWaits = false;
        } inTheBox;
        ASSERT_TRUE(testsupport::WriteFileText(
            exchangeFile, "<?xml version=\"1.0\" encoding=\"utf-8\"?><QUENLOFTSHIPPERDATA VERSION=\"2\">"
                          "<COMMAND>UI</COMMAND><SERVICE>" + handedClass + "</SERVICE></QUENLOFTSHIPPERDATA>"));
        WhileABoxIsOpen({order.first, order.second}, [&](const std::string&) {
            inTheBox = {Text(IDC_POUNDS), Selected(), Text(IDC_IDLE_GATE), exists()};
        });
        EXPECT_EQ("1", inTheBox.pounds) << "the reading was taken in the box";
        EXPECT_NE(handedClass, inTheBox.selected) << "the hand-off was imported in the box";
        EXPECT_TRUE(inTheBox.exchangeFileWaits);
        EXPECT_EQ(kIdleGateBusy, inTheBox.gate);

        const auto readingTaken = [&] { return Text(IDC_POUNDS) == "2" && Text(IDC_OUNCES) == "8.00"; };
        const auto handOffImported = [&] { return !exists() && Selected() == handedClass; };
        testsupport::PumpUntil([&] { return readingTaken() && handOffImported(); });
        EXPECT_TRUE(readingTaken()) << "the reading's wait never ended: " << Text(IDC_POUNDS) << " lb";
        EXPECT_TRUE(handOffImported()) << "the hand-off's wait never ended: " << Selected();
        EXPECT_EQ("13.70", RateOf(handedClass)) << "priced at 2 lb 8 oz";
        EXPECT_EQ(kIdleGateClear, Text(IDC_IDLE_GATE));
        DeleteFileA(exchangeFile.c_str());
        if (HasFailure()) break;  // a wait left hanging spoils the next round
    }
    DeleteFileA(weightFile.c_str());
}
