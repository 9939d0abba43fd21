// The postmark-date and buy-postage dialogs created modeless from their real
// templates and driven as the operator would; a purchase chosen in the
// dialog is bought through the label job from the stand-in label program.
#include "labelbridge/CBuyPostage.h"
#include "labelbridge/CDateAdvance.h"

#include "tests/dialog_layout_support/DialogLayout.h"
#include "foundation/ZarvelRegistry.h"
#include "framework/Seams.h"
#include "labelbridge/CZarvel.h"
#include "tests/support/StandInLabelProgram.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/Waiting.h"

#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

const int kOk = 1, kCancel = 2;
// Both dialogs use the id 1007, here for the date list and below for the amount list, so each
// constant only makes sense with its own dialog.
const int kDates = 1007, kRemember = 1009;  // postmark date
const int kBalance = 1000, kAmount = 1007;  // buy postage

std::string TextOf(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// Reads the list back in index order. CB_GETLBTEXT is told no buffer size, so an entry has to fit
// in 256 characters with its terminator. A failed count is -1, which skips the loop and gives an
// empty list.
std::vector<std::string> Entries(HWND combo) {
    std::vector<std::string> entries;
    int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        entries.push_back(text);
    }
    return entries;
}

// Picks an entry as a user would. CB_SETCURSEL sends the parent no notification, so CBN_SELCHANGE
// is sent by hand afterwards. A missing entry fails the test and leaves only this helper; the
// caller runs on.
void Choose(HWND combo, const std::string& entry) {
    int index = static_cast<int>(SendMessageA(combo, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(entry.c_str())));
    ASSERT_NE(CB_ERR, index) << entry;
    SendMessageA(combo, CB_SETCURSEL, index, 0);
    SendMessageA(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
}

// SendMessage returns once the click has been handled, so a test can check straight away that the
// dialog has closed.
void Click(HWND button) { SendMessageA(button, BM_CLICK, 0, 0); }
bool Checked(HWND button) { return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }
int Selected(HWND combo) { return static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0)); }

using testsupport::WaitFor;

// Gives each test an empty label-program registry and a fixed clock, and clears both again
// afterwards, since they would otherwise reach into the next test. With no DaysAdvance value
// present, the date list has its default eight entries.
class PostageDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::RemoveTolvaneKeys();
        // Friday 13 March 2026, 9:15 in the morning.
        std::tm moment = {};
        moment.tm_year = 126;
        moment.tm_mon = 2;
        moment.tm_mday = 13;
        moment.tm_hour = 9;
        moment.tm_min = 15;
        moment.tm_isdst = -1;
        const std::time_t now = std::mktime(&moment);
        // The moment is captured by value because the hook is called long after SetUp has
        // returned.
        fw::SetClockHook([now] { return now; });
    }
    void TearDown() override {
        fw::SetClockHook(nullptr);
        testsupport::RemoveTolvaneKeys();
    }
};

// ---- Postmark date ----

TEST_F(PostageDialogs, TheDatesRunFromTodayAsFarAsTheMeterAllows) {
    // Index 7 is the last of the default eight entries, the furthest day that can still be
    // preselected.
    CDateAdvance dialog(7, true);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ("Date Advance", TextOf(dialog.Handle()));
    HWND dates = dialog.GetItem(kDates);
    const LONG style = GetWindowLongA(dates, GWL_STYLE);
    // The low two bits hold the kind of combo box, and CBS_DROPDOWNLIST is 3, both bits set. The
    // mask keeps the other style bits out of the comparison.
    EXPECT_EQ(CBS_DROPDOWNLIST, style & 3);
    // The selection is answered as an index that stands for days from today. Sorting by text would
    // break that at a year's end, where 01/01/27 sorts before 12/31/26.
    EXPECT_FALSE(style & CBS_SORT);
    EXPECT_EQ((std::vector<std::string>{"03/13/26 (Today)", "03/14/26 (Tomorrow)", "03/15/26 (Sunday)",
                                        "03/16/26 (Monday)", "03/17/26 (Tuesday)", "03/18/26 (Wednesday)",
                                        "03/19/26 (Thursday)", "03/20/26 (Friday)"}),
              Entries(dates));
    EXPECT_EQ(7, Selected(dates));
    EXPECT_TRUE(Checked(dialog.GetItem(kRemember)));
    for (const std::string& problem : layout::Problems(dialog.Handle())) ADD_FAILURE() << problem;
    for (const std::string& problem : layout::ListProblems(dates)) ADD_FAILURE() << problem;

    Choose(dates, "03/15/26 (Sunday)");
    // The box starts ticked, so this one click clears it.
    Click(dialog.GetItem(kRemember));
    Click(dialog.GetItem(kOk));
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_EQ(IDOK, dialog.GetResult());
    EXPECT_EQ(2, dialog.GetSelection());
    EXPECT_FALSE(dialog.GetRemember());
}

TEST_F(PostageDialogs, TheMetersDaysOfAdvanceSetTheListsLength) {
    // A usable number gives that many entries plus today and tomorrow: "10" makes 12, and "-1"
    // makes only those two. Zero and an empty value fall back to eight.
    const struct {
        const char* daysAdvance;
        size_t entries;
        const char* last;
    } cases[] = {
        {"2", 4, "03/16/26 (Monday)"},
        {"-1", 2, "03/14/26 (Tomorrow)"},
        {"0", 8, "03/20/26 (Friday)"},
        {"", 8, "03/20/26 (Friday)"},
        {"10", 12, "03/24/26 (Tuesday)"},
    };
    for (const auto& c : cases) {
        testsupport::SetQrb("DaysAdvance", c.daysAdvance);
        CDateAdvance dialog(0, false);
        ASSERT_TRUE(dialog.Create());
        const std::vector<std::string> entries = Entries(dialog.GetItem(kDates));
        ASSERT_EQ(c.entries, entries.size()) << c.daysAdvance;
        EXPECT_EQ(c.last, entries.back()) << c.daysAdvance;
        EXPECT_EQ(0, Selected(dialog.GetItem(kDates)));
        EXPECT_FALSE(Checked(dialog.GetItem(kRemember)));
    }
}

TEST_F(PostageDialogs, ARememberedDayBeyondTheListSelectsNothingAndOkAnswersMinusOne) {
    // Two days of advance make four entries, indexes 0 to 3, so the remembered 7 has nothing to
    // select. OK then answers the empty selection, -1, and not the 7 it was given.
    testsupport::SetQrb("DaysAdvance", "2");
    CDateAdvance dialog(7, true);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(CB_ERR, Selected(dialog.GetItem(kDates)));
    Click(dialog.GetItem(kOk));
    EXPECT_EQ(-1, dialog.GetSelection());
    EXPECT_TRUE(dialog.GetRemember());
}

TEST_F(PostageDialogs, ClosingTheDateDialogOtherwiseKeepsWhatItWasGiven) {
    CDateAdvance dialog(3, true);
    ASSERT_TRUE(dialog.Create());
    // Both the day and the box are changed first, so the checks below show that cancelling drops
    // the changes.
    Choose(dialog.GetItem(kDates), "03/13/26 (Today)");
    Click(dialog.GetItem(kRemember));
    SendMessageA(dialog.Handle(), WM_COMMAND, IDCANCEL, 0);  // Esc: the dialog has no Cancel button
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_EQ(IDCANCEL, dialog.GetResult());
    EXPECT_EQ(3, dialog.GetSelection());
    EXPECT_TRUE(dialog.GetRemember());
}

// ---- Buy postage ----

TEST_F(PostageDialogs, TheBalanceShowsAndTheChosenAmountIsBought) {
    // The stored balance counts thousandths of a dollar and is shown rounded to cents: 123456 is
    // 123.456, shown as $123.46. Hexadecimal is read too: 0x3E8 is 1000, or $1.00.
    const struct {
        const char* descending;  // null: absent
        const char* shown;
    } balances[] = {{nullptr, "$0.00"}, {"123456", "$123.46"}, {"0x3E8", "$1.00"}};
    for (const auto& b : balances) {
        // Cleared in each round, so that a null case really finds no value.
        testsupport::RemoveTolvaneKeys();
        if (b.descending) testsupport::SetQrb("Descending", b.descending);
        CBuyPostage dialog;
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(b.shown, TextOf(dialog.GetItem(kBalance)));
    }

    CBuyPostage dialog;
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ("Buy Postage", TextOf(dialog.Handle()));
    EXPECT_EQ("Buy Now", TextOf(dialog.GetItem(kOk)));
    EXPECT_TRUE(GetWindowLongA(dialog.GetItem(kBalance), GWL_STYLE) & ES_READONLY);
    HWND amounts = dialog.GetItem(kAmount);
    EXPECT_EQ(CBS_DROPDOWNLIST, GetWindowLongA(amounts, GWL_STYLE) & 3);
    EXPECT_EQ((std::vector<std::string>{"$ 10.00", "$ 25.00", "$ 50.00", "$ 75.00", "$ 100.00", "$ 200.00",
                                        "$ 300.00", "$ 400.00", "$ 500.00", "$ 1000.00", "$ 2500.00",
                                        "$ 5000.00"}),
              Entries(amounts));
    EXPECT_EQ(0, Selected(amounts));
    // The amount is already 10 before anything is chosen, matching the first entry.
    EXPECT_EQ(10, dialog.GetAmount());
    for (const std::string& problem : layout::Problems(dialog.Handle())) ADD_FAILURE() << problem;
    for (const std::string& problem : layout::ListProblems(amounts)) ADD_FAILURE() << problem;

    Choose(amounts, "$ 2500.00");
    Click(dialog.GetItem(kOk));
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_EQ(IDOK, dialog.GetResult());
    EXPECT_EQ(2500, dialog.GetAmount());
}

TEST_F(PostageDialogs, EveryAmountOfTheListIsReadAsWholeDollars) {
    // Same order as the entries in the list, because the loop uses one index for both.
    const int dollars[] = {10, 25, 50, 75, 100, 200, 300, 400, 500, 1000, 2500, 5000};
    for (int index = 0; index < 12; ++index) {
        CBuyPostage dialog;
        ASSERT_TRUE(dialog.Create());
        // No CBN_SELCHANGE follows here, unlike in Choose, so the amount has to be taken from the
        // list when OK is pressed.
        SendMessageA(dialog.GetItem(kAmount), CB_SETCURSEL, index, 0);
        Click(dialog.GetItem(kOk));
        EXPECT_EQ(dollars[index], dialog.GetAmount());
    }
}

TEST_F(PostageDialogs, CancelBuysNothingAndLeavesTheAmountAtTen) {
    CBuyPostage dialog;
    ASSERT_TRUE(dialog.Create());
    Choose(dialog.GetItem(kAmount), "$ 500.00");
    Click(dialog.GetItem(kCancel));
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_EQ(IDCANCEL, dialog.GetResult());
    EXPECT_EQ(10, dialog.GetAmount());
}

TEST_F(PostageDialogs, TheAmountChosenIsBoughtThroughTheLabelProgram) {
    // The stand-in label program, installed as its registry names it.
    const std::string base = testsupport::MakeTempFolder("qs buy postage " + std::to_string(GetCurrentProcessId()));
    const std::string archive = base + "jobs\\";
    ASSERT_TRUE(testsupport::InstallStandInLabelProgram(base, archive));
    testsupport::SetQrb("Descending", "1000");
    fw::SetFolderOverride(fw::Folder::Temporary, base);

    CBuyPostage dialog;
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ("$1.00", TextOf(dialog.GetItem(kBalance)));
    Choose(dialog.GetItem(kAmount), "$ 25.00");
    Click(dialog.GetItem(kOk));
    ASSERT_EQ(IDOK, dialog.GetResult());

    CoInitialize(nullptr);  // the job builds its elements through the XML document, as the program does
    CZarvel job;
    // The result is kept and checked only after CoUninitialize, because a failing ASSERT leaves
    // the test at once and would skip it.
    const bool bought = job.BuyPostage(dialog.GetAmount());
    CoUninitialize();
    ASSERT_TRUE(bought);
    const std::string written = testsupport::ReadFileText(job.GetJobPath());
    EXPECT_NE(std::string::npos, written.find("<Amount>25.00</Amount>")) << written;
    // The label program updates the balance in its own time, so the test waits for it: 1.00 held
    // plus 25.00 bought is 26.00.
    EXPECT_TRUE(WaitFor([] { return ReadQrbDescending() == "$26.00"; })) << ReadQrbDescending();

    CBuyPostage again;
    ASSERT_TRUE(again.Create());
    EXPECT_EQ("$26.00", TextOf(again.GetItem(kBalance)));

    testsupport::StopArchivingLabelJobs();
    fw::SetFolderOverride(fw::Folder::Temporary, std::string());
    WaitFor([&] { return DeleteFileA((base + "Zarvel.exe").c_str()) != FALSE; });
    testsupport::RemoveFolder(base);
}

}  // namespace
