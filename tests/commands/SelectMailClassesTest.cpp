// "Select Mail Classes to Display": rows, prices from the rate stand-in,
// ticks, and exactly the listed rows' keys written on Save.
#include "setup/CSelectMailClasses.h"

#include "framework/ListView.h"
#include "resources/ScaleAndDisplayDialogIds.h"

#include <algorithm>
#include "tests/rating_support/EngineTestSupport.h"
#include "tests/setup_support/SetupTestSupport.h"
#include "tests/support/TextFit.h"

namespace {

class Classes : public SetupDialogTest {
protected:
    static void SetUpTestSuite() { s_bindError = enginetest::BindStandIns(); }
    void SetUp() override {
        SetupDialogTest::SetUp();
        ASSERT_EQ("", s_bindError);
        enginetest::SetMeterDefaults();
    }
    template <class Dialog>
    void Open(const std::string& zip, const std::string& country = "US") {
        shipTo.SetPostalCode(zip);
        shipTo.SetCountry(country);
        dialog = std::make_unique<Dialog>(&m_settings, &shipTo, 2, 0, "", "", "", nullptr, 0);
        ASSERT_TRUE(dialog->Create());
        hwnd = dialog->Handle();
    }
    std::vector<std::vector<std::string>> Rows() const { return ListRows(hwnd, IDC_DISPLAY_CLASSES); }
    const std::vector<std::string>* Row(const std::string& name) const {
        static std::vector<std::vector<std::string>> rows;
        rows = Rows();
        for (const auto& row : rows)
            if (row.size() > 1 && row[1] == name) return &row;
        return nullptr;
    }
    bool Ticked(int row) const {
        return fw::ListView(GetDlgItem(hwnd, IDC_DISPLAY_CLASSES)).GetCheck(row);
    }

    static std::string s_bindError;
    MailClassShipTo shipTo;
    std::unique_ptr<fw::Dialog> dialog;
    HWND hwnd = nullptr;
};
std::string Classes::s_bindError;

const char kIni[] =
    "[Setup]\nOriginZip=10001\nEnableConsolidator=0\n"
    "[DisplayDomestic]\nMedia Mail=0\nDHLGM SM BPM Ground=0\n";

}  // namespace

TEST_F(Classes, DomesticRowsArePricedForAZipOfThreeOrMore) {
    UseIni(kIni);
    Open<CSelectDomesticMailClasses>("30301");
    EXPECT_EQ("Select Mail Classes to Display", dialog->GetText());
    const auto rows = Rows();
    ASSERT_EQ(22u, rows.size());  // 21 classes and Mail Innovations
    EXPECT_EQ("Priority Mail Express", rows.front()[1]);
    EXPECT_EQ("Mail Innovations", rows.back()[1]);
    EXPECT_EQ("11.95", (*Row("Priority Mail"))[2]);
    EXPECT_EQ("4.16", (*Row("Media Mail"))[2]);
    EXPECT_EQ("10.80", (*Row("Parcel Select"))[2]);
    EXPECT_EQ("8.85", (*Row("Mail Innovations"))[2]);
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i][1] != "Media Mail", Ticked(static_cast<int>(i))) << rows[i][1];
}

TEST_F(Classes, DomesticRowsWithAShortZipShowADash) {
    UseIni(kIni);
    Open<CSelectDomesticMailClasses>("30");
    for (const auto& row : Rows()) EXPECT_EQ("-", row[2]) << row[1];
    EXPECT_FALSE(Ticked(static_cast<int>(std::find(DomesticDisplayClasses().begin(), DomesticDisplayClasses().end(),
                                                   "Media Mail") -
                                         DomesticDisplayClasses().begin())));
}

TEST_F(Classes, SaveWritesEveryListedRowAndKeepsTheRest) {
    UseIni(kIni);
    const IniContent base = ParseIni(IniText());
    Open<CSelectDomesticMailClasses>("30");
    fw::ListView(GetDlgItem(hwnd, IDC_DISPLAY_CLASSES)).SetCheck(21, false);  // Mail Innovations
    Click(hwnd, IDOK);
    ASSERT_FALSE(IsWindow(hwnd));
    std::map<std::string, std::string> expected;
    for (const std::string& name : DomesticDisplayClasses()) expected[name] = name == "Media Mail" ? "0" : "1";
    expected["Mail Innovations"] = "0";
    ExpectIni(base, {{"DisplayDomestic", expected}});  // the consolidator key keeps its value
    dialog.reset();
    Open<CSelectDomesticMailClasses>("30");
    EXPECT_EQ(21u, Rows().size());  // a hidden Mail Innovations is no longer offered
}

TEST_F(Classes, ConsolidatorRowsAreListedUnpricedWhileOn) {
    UseIni("[Setup]\nOriginZip=10001\nEnableConsolidator=1\n[DisplayDomestic]\nDHLGM SM BPM Ground=0\n");
    Open<CSelectDomesticMailClasses>("30301");
    const auto rows = Rows();
    ASSERT_EQ(37u, rows.size());
    EXPECT_EQ("DHLGM SM BPM Ground", rows[22][1]);
    EXPECT_EQ("0.00", rows[22][2]);
    EXPECT_FALSE(Ticked(22));
    EXPECT_EQ("Consolidator Parcel Select", rows.back()[1]);
}

TEST_F(Classes, CancelWritesNothing) {
    UseIni(kIni);
    const std::string before = IniText();
    Open<CSelectGlobalMailClasses>("", "Canada");
    fw::ListView(GetDlgItem(hwnd, IDC_DISPLAY_CLASSES)).SetCheck(0, false);
    Click(hwnd, IDCANCEL);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(before, IniText());
}

TEST_F(Classes, GlobalRowsAndSave) {
    UseIni("[Setup]\nOriginZip=10001\nEnableConsolidator=1\n[DisplayGlobal]\nMail Innovations Intl=0\n");
    const IniContent base = ParseIni(IniText());
    Open<CSelectGlobalMailClasses>("", "Canada");
    const auto rows = Rows();
    ASSERT_EQ(17u, rows.size());  // 14, no Mail Innovations Intl, 3 consolidator
    EXPECT_EQ("Priority Mail Intl", rows[0][1]);
    EXPECT_EQ("Consolidator Intl Priority Airmail", rows[14][1]);
    EXPECT_EQ("0.00", rows[14][2]);
    Click(hwnd, IDOK);
    std::map<std::string, std::string> expected;
    for (const auto& row : rows) expected[row[1]] = "1";
    ExpectIni(base, {{"DisplayGlobal", expected}});
}

// Names that differ only at their end are told apart: every name, and the
// price beside it, shows whole in the list without scrolling.
TEST_F(Classes, EveryClassNameAndItsPriceShowWhole) {
    const int kLabelMargins = 12;  // the list view's own room around a column's text
    UseIni(kIni);
    for (int global = 0; global < 2; ++global) {
        SCOPED_TRACE(global ? "global" : "domestic");
        if (global)
            Open<CSelectGlobalMailClasses>("", "Canada");
        else
            Open<CSelectDomesticMailClasses>("30301");
        HWND list = GetDlgItem(hwnd, IDC_DISPLAY_CLASSES);
        const fw::ListView view(list);
        RECT client = {};
        GetClientRect(list, &client);
        EXPECT_LE(view.GetColumnWidth(0) + view.GetColumnWidth(1) + view.GetColumnWidth(2), client.right);
        bool sawLongName = false;
        for (const auto& row : Rows()) {
            EXPECT_GE(view.GetColumnWidth(1), testsupport::TextWidthIn(list, row[1]) + kLabelMargins) << row[1];
            EXPECT_GE(view.GetColumnWidth(2), testsupport::TextWidthIn(list, row[2]) + kLabelMargins) << row[1];
            sawLongName = sawLongName || row[1].size() >= 40;
        }
        EXPECT_TRUE(sawLongName);
        dialog.reset();
    }
}
