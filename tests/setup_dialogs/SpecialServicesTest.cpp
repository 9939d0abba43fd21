// "Select Services to Display": one key per listed service, written at once.
#include "setup/CSelectSpecialServicesDlg.h"

#include "framework/ListView.h"
#include "resources/SetupDialogIds.h"
#include "tests/setup_support/SetupTestSupport.h"

namespace {

// Drives the service selection dialog against a settings file: a test writes the ini, opens the
// dialog through the fixture, ticks rows by number, presses a button and compares the file with
// what it held before. Rows are addressed by their index in this table, so its order must match
// the dialog's list. HazMat is row 16, and the pay-on-use label, kept out of the table, comes last
// as row 20 when it is listed.
const std::vector<std::string> kServices = {
    "USPS Tracking/eDelCon", "Signature Confirmation", "Registered Mail", "Return Receipt", "Certified Mail",
    "Non Machinable", "Restricted Delivery", "Adult Signature Required", "Adult Signature Restricted Delivery",
    "Signature Required", "Saturday Delivery", "Sunday Delivery", "Holiday Delivery",
    "Priority Mail Express 10:30 Delivery", "Live Animals", "Live Animals, Day Old Poultry", "HazMat",
    "Cremated Remains", "Perishable Items", "Fragile Items"};
const char kPayOnUse[] = "Pay-on-Use Returns Label";

class SpecialServices : public SetupDialogTest {
protected:
    // A failed Create is recorded but does not stop the test. The dialog works on the fixture's
    // own settings object, so a test can also ask that object what was saved.
    HWND Open() {
        dialog = std::make_unique<CSelectSpecialServicesDlg>(&m_settings);
        EXPECT_TRUE(dialog->Create());
        return dialog->Handle();
    }
    std::vector<std::string> Names(HWND hwnd) {
        std::vector<std::string> names;
        for (const auto& row : ListRows(hwnd, IDC_SERVICES_LIST)) names.push_back(row[0]);
        return names;
    }
    fw::ListView List() const { return fw::ListView(dialog->GetItem(IDC_SERVICES_LIST)); }
    // Ticks or unticks a row as a click on its box would.
    void Tick(int row, bool on) { List().SetCheck(row, on); }

    std::unique_ptr<CSelectSpecialServicesDlg> dialog;
};

}  // namespace

TEST_F(SpecialServices, WithoutTheSectionEveryServiceIsListedTicked) {
    UseIni("[Setup]\nOriginZip=98101\n");
    HWND hwnd = Open();
    char caption[64] = {};
    GetWindowTextA(hwnd, caption, sizeof caption);
    EXPECT_STREQ("Select Services to Display", caption);
    EXPECT_EQ(kServices, Names(hwnd));
    // With no stored section, a service without a key counts as displayed.
    for (int row = 0; row < static_cast<int>(kServices.size()); ++row) EXPECT_TRUE(List().GetCheck(row)) << row;
    EXPECT_NE(0u, List().GetExtendedStyle() & LVS_EX_CHECKBOXES);
    EXPECT_NE(0, GetWindowLongA(List().Handle(), GWL_STYLE) & LVS_NOCOLUMNHEADER);
}

TEST_F(SpecialServices, SaveWritesEveryListedServiceAtOnce) {
    UseIni("[Setup]\nEnableSBRLabels=0\n[DisplaySpecialService]\nHazMat=0\nPay-on-Use Returns Label=0\n");
    const std::string before = IniText();
    HWND hwnd = Open();
    EXPECT_EQ(kServices, Names(hwnd));  // pay-on-use returns are off: its row is not listed
    EXPECT_FALSE(List().GetCheck(16));  // HazMat
    // One row is switched on and another off, so the save has to carry changes in both directions.
    Tick(16, true);
    Tick(0, false);
    Click(hwnd, IDOK);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(IDOK, dialog->GetResult());
    // The unlisted label keeps its stored 0, while the 20 listed services are all expected, even
    // those that had no key before.
    std::string section = "[DisplaySpecialService]\nPay-on-Use Returns Label=0\n";
    for (const std::string& service : kServices) section += service + (service == "USPS Tracking/eDelCon" ? "=0\n" : "=1\n");
    // Starting from the old content and replacing one section makes a stray change in [Setup] show
    // up as a difference.
    IniContent expected = ParseIni(before);
    expected["displayspecialservice"] = ParseIni(section)["displayspecialservice"];
    EXPECT_EQ("", DescribeDifferences(expected, ParseIni(IniText())));
    EXPECT_EQ("0", Stored("DisplaySpecialService", kPayOnUse));
    EXPECT_EQ(0, m_settings.IsSpecialServiceDisplayed("USPS Tracking/eDelCon"));
}

TEST_F(SpecialServices, PayOnUseReturnsAreListedWhileTheyAreOn) {
    for (const char* stored : {"", "0"}) {
        SCOPED_TRACE(stored);
        std::string ini = "[Setup]\nEnableSBRLabels=1\n";
        // The empty case leaves the key out altogether, which must show as ticked; "0" must show
        // as unticked.
        if (*stored) ini += std::string("[DisplaySpecialService]\n") + kPayOnUse + "=" + stored + "\n";
        UseIni(ini);
        HWND hwnd = Open();
        std::vector<std::string> names = Names(hwnd);
        // Fatal on purpose: the checks below use the last name and row 20, the 21st row.
        ASSERT_EQ(21u, names.size());
        EXPECT_EQ(kPayOnUse, names.back());
        EXPECT_EQ(*stored == '\0', List().GetCheck(20));
        Tick(20, true);
        Click(hwnd, IDOK);
        EXPECT_EQ("1", Stored("DisplaySpecialService", kPayOnUse));
    }
}

TEST_F(SpecialServices, CancelWritesNothing) {
    UseIni("[DisplaySpecialService]\nHazMat=0\n");
    const std::string before = IniText();
    HWND hwnd = Open();
    // A pending change is needed here, or an unchanged file would prove nothing.
    Tick(3, false);
    Click(hwnd, IDCANCEL);
    EXPECT_EQ(IDCANCEL, dialog->GetResult());
    EXPECT_EQ(before, IniText());
}

TEST_F(SpecialServices, AFailedSaveIsToldAndTheDialogStaysOpen) {
    UseIni("[DisplaySpecialService]\nHazMat=0\n");
    HWND hwnd = Open();
    // The lock covers the first OK alone. The second OK, on the same window, must then succeed and
    // store HazMat as 0 and the never stored Fragile Items as 1.
    LockIni(true);
    Click(hwnd, IDOK);
    LockIni(false);
    EXPECT_TRUE(IsWindow(hwnd));
    ASSERT_EQ(1u, m_messages.size());
    EXPECT_EQ("Select Services to Display", m_messages[0].caption);
    Click(hwnd, IDOK);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ("0", Stored("DisplaySpecialService", "HazMat"));
    EXPECT_EQ("1", Stored("DisplaySpecialService", "Fragile Items"));
}
