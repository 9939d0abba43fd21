// Where the screen opens and how it remembers where it was left.
#include "tests/main_dialog_support/MainDialogFixture.h"

#include "app/MainWindowPlacement.h"

namespace {

// The default sizes decide the numbers expected in the table below: a centred dialog lands at
// (1280 - 500) / 2 = 390 and (1024 - 600) / 2 = 212.
MainWindowPlacementInput Input(bool found, RECT worldShip, POINT stored, SIZE screen = {1280, 1024},
                               SIZE dialog = {500, 600}) {
    MainWindowPlacementInput input;
    input.worldShipFound = found;
    input.worldShip = worldShip;
    input.screen = screen;
    input.dialog = dialog;
    input.stored = stored;
    return input;
}

// Flattens a placement into one string, so a single comparison covers the kind, the position and
// what is stored, and a failure prints them together. The saved mark appears only as part of the
// store text.
std::string Describe(const MainWindowPlacement& p) {
    // Indexed by p.kind, so the order here has to follow the numeric values of the kinds.
    const char* kinds[] = {"beside", "centred", "stored"};
    std::string text = std::string(kinds[p.kind]) + " at " + std::to_string(p.position.x) + "," +
                       std::to_string(p.position.y);
    if (p.store)
        text += " store " + std::to_string(p.toStore.x) + "," + std::to_string(p.toStore.y) + (p.save ? " saved" : "");
    return text;
}

// A window the screen takes for UPS WorldShip's (shown, as WorldShip's is).
class WorldShipWindow {
public:
    explicit WorldShipWindow(const RECT& rect, const char* title = "UPS WorldShip") {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "UOFUPSOnlineOffice32";
        // The class stays registered after the first window is destroyed. Registering it again
        // then fails, and the window below is made from the class already there.
        RegisterClassA(&windowClass);
        // A plain WS_POPUP window has no frame, so its outer rectangle is exactly the one given.
        // The call takes a width and a height, hence the subtractions.
        m_window = CreateWindowExA(0, windowClass.lpszClassName, title, WS_POPUP | WS_VISIBLE, rect.left, rect.top,
                                   rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
    }
    ~WorldShipWindow() { DestroyWindow(m_window); }

private:
    HWND m_window;
};

}  // namespace

// A place beside WorldShip needs room for 500 x 600: 600 + 500 = 1100 fits in 1280, while a right
// edge at 1280 leaves only the left side, 900 - 500 = 400. Vertically 424 + 600 = 1024 just fits
// and 500 + 600 = 1100 does not. A stored place is pulled back until 50 pixels remain: 1280 - 50 =
// 1230, 1024 - 50 = 974.
TEST(MainWindowPlacement, Decisions) {
    // With this marker in both coordinates the dialog is centred, and the result is to be stored
    // but not saved at once.
    const POINT never = {kNeverPlaced, kNeverPlaced};
    struct Case {
        const char* name;
        MainWindowPlacementInput input;
        const char* expected;
    } cases[] = {
        {"fits right of WorldShip", Input(true, {0, 20, 600, 700}, {5, 5}), "beside at 600,20 store 600,21 saved"},
        {"left of WorldShip", Input(true, {900, 20, 1280, 700}, {5, 5}), "beside at 400,21 store 400,21 saved"},
        {"room on neither side", Input(true, {300, 20, 1000, 700}, {5, 5}), "stored at 5,5"},
        {"screen narrower than 1024", Input(true, {0, 20, 400, 700}, {5, 5}, {1000, 1024}), "stored at 5,5"},
        {"WorldShip above the screen", Input(true, {0, -5, 400, 700}, {5, 5}), "stored at 5,5"},
        {"too low to fit", Input(true, {0, 500, 400, 700}, {5, 5}), "stored at 5,5"},
        {"just fits below", Input(true, {0, 424, 400, 700}, {5, 5}), "beside at 400,424 store 400,425 saved"},
        {"no WorldShip", Input(false, {0, 20, 600, 700}, {70, 80}), "stored at 70,80"},
        {"never placed", Input(false, {}, never), "centred at 390,212 store 390,212"},
        {"top-left corner", Input(false, {}, {0, 0}), "stored at 1,1"},
        {"negative", Input(false, {}, {-30, -2}), "stored at 1,1"},
        {"negative left only", Input(false, {}, {-30, 40}), "stored at 0,40"},
        {"beyond the right edge", Input(false, {}, {5000, 40}), "stored at 1230,40"},
        {"beyond the bottom", Input(false, {}, {40, 2000}), "stored at 40,974"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, Describe(DecideMainWindowPlacement(c.input))) << c.name;
}

TEST_F(MainDialogTest, NeverPlacedOpensCentredAndStoresOnlyOnTheNextMove) {
    Open();
    RECT rect = m_dialog->GetWindowRect();
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    EXPECT_EQ((GetSystemMetrics(SM_CXSCREEN) - width) / 2, rect.left);
    EXPECT_EQ((GetSystemMetrics(SM_CYSCREEN) - height) / 2, rect.top);
    // Either form counts as never placed; the check after the hidden move compares with whichever
    // was found here.
    const std::string before = StoredKey("Setup", "LeftPosition");
    EXPECT_TRUE(before == "<absent>" || before == "10000") << before;

    // Moves before the window shows and while it is minimised write nothing.
    m_dialog->Move(30, 40, width, height);
    EXPECT_EQ(before, StoredKey("Setup", "LeftPosition"));
    m_dialog->Show(SW_SHOWNOACTIVATE);
    // Differs from the 30,40 above, so a stored 50,60 can only come from this move, made while the
    // window is visible.
    m_dialog->Move(50, 60, width, height);
    EXPECT_EQ("50", StoredKey("Setup", "LeftPosition"));
    EXPECT_EQ("60", StoredKey("Setup", "TopPosition"));
    // Windows parks a minimised window far off the screen, and that position must not replace
    // 50,60.
    m_dialog->Show(SW_MINIMIZE);
    EXPECT_EQ("50", StoredKey("Setup", "LeftPosition"));
    EXPECT_EQ("60", StoredKey("Setup", "TopPosition"));
}

TEST_F(MainDialogTest, StoredPositionIsKeptOnTheScreen) {
    // The last row is worked out from the real screen, since the machine decides its width: on
    // 1920 pixels a stored 5000 opens at 1870.
    const struct {
        const char* left;
        const char* top;
        POINT expected;
    } cases[] = {
        {"120", "80", {120, 80}},
        {"0", "0", {1, 1}},
        {"5000", "80", {GetSystemMetrics(SM_CXSCREEN) - 50, 80}},
    };
    for (const auto& c : cases) {
        // Both keys have to be in the file before Open, which is when the position is read.
        SetKey("Setup", "LeftPosition", c.left);
        SetKey("Setup", "TopPosition", c.top);
        Open();
        RECT rect = m_dialog->GetWindowRect();
        EXPECT_EQ(c.expected.x, rect.left) << c.left;
        EXPECT_EQ(c.expected.y, rect.top) << c.top;
        // Opening corrects the place on the screen but not the file: a stored 5000 stays 5000.
        EXPECT_EQ(c.left, StoredKey("Setup", "LeftPosition"));
        m_dialog.reset();
    }
}

TEST_F(MainDialogTest, OpensBesideWorldShipAndSavesThatPlace) {
    // A usable stored position, so opening beside WorldShip proves that WorldShip's window takes
    // precedence over it.
    SetKey("Setup", "LeftPosition", "120");
    SetKey("Setup", "TopPosition", "80");
    const int screen = GetSystemMetrics(SM_CXSCREEN);
    // On a narrower screen the dialog is not placed beside WorldShip, as the 1000 pixel row of the
    // table shows.
    ASSERT_GE(screen, 1024);
    {
        // Made before Open, which looks for it, and destroyed at the end of the block, so the next
        // block finds only its own window.
        WorldShipWindow worldShip({0, 30, 600, 330});
        Open();
        RECT rect = m_dialog->GetWindowRect();
        EXPECT_EQ(600, rect.left);
        EXPECT_EQ(30, rect.top);
        EXPECT_EQ("600", StoredKey("Setup", "LeftPosition"));
        // On the right side the dialog opens level with WorldShip but the stored top is one pixel
        // lower; on the left side both are 31.
        EXPECT_EQ("31", StoredKey("Setup", "TopPosition"));
        m_dialog.reset();
    }
    {
        // Touches the right edge, so only the left side has room: on a 1280 pixel screen a dialog
        // 500 wide opens at 900 - 500 = 400.
        WorldShipWindow worldShip({screen - 380, 30, screen, 330});
        Open();
        RECT rect = m_dialog->GetWindowRect();
        EXPECT_EQ(screen - 380 - (rect.right - rect.left), rect.left);
        EXPECT_EQ(31, rect.top);
        EXPECT_EQ(std::to_string(rect.left), StoredKey("Setup", "LeftPosition"));
        EXPECT_EQ("31", StoredKey("Setup", "TopPosition"));
        m_dialog.reset();
    }
    // The older versions' title, and a title of none of them: the window class finds it.
    for (const char* title : {"UPS OnLine\xAE WorldShip\xAE", "WorldShip - Shipping History"}) {
        SCOPED_TRACE(title);
        WorldShipWindow worldShip({0, 40, 500, 340}, title);
        Open();
        EXPECT_EQ(500, m_dialog->GetWindowRect().left);
        m_dialog.reset();
    }
}
