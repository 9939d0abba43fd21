// The ship-to address typed in its dialog, the address status beside it, the
// scale's weight from the weight file and the checks of the typed weight.
#include "tests/screen_support/ScreenFixture.h"

#include "foundation/IdleGate.h"
#include "resources/MainDialogIds.h"
#include "resources/ShipToDialogIds.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"

namespace {

using Names = std::vector<std::string>;


}  // namespace

// The city and the country are typed with blanks at both ends, so the stored values show the
// trimming. The test follows one entry from Save to the stored address, to the ship-to text on the
// screen and back into a second visit.
TEST_F(PlainScreen, TheDialogStoresWhatIsTypedTrimmedAndShowsItAgain) {
    CountryFiles({});
    EditAddressAnswer answer;
    answer.typed = {{IDC_EDIT_COMPANY, "Acme"},        {IDC_EDIT_NAME, "Pat Smith"},
                    {IDC_EDIT_ADDRESS1, "1 Main St"},  {IDC_EDIT_ADDRESS4, "Dock 4"},
                    {IDC_EDIT_CITY, "  Atlanta  "},    {IDC_EDIT_STATE, "GA"},
                    {IDC_EDIT_POSTAL_CODE, "30301"},   {IDC_EDIT_ZIP4, "1234"},
                    {IDC_EDIT_COUNTRY, "  canada "},   {IDC_EDIT_PHONE, "404-555-0100"},
                    {IDC_EDIT_EMAIL, "pat@example.com"}};
    answer.save = true;
    WithEditAddressAnswer(answer, [this] {
        SendMessageA(m_dialog->Handle(), WM_COMMAND, MAKEWPARAM(ID_TOOLS_EDIT_ADDRESS, 0), 0);
    });
    // Stops the test here if the dialog never opened, because back() on an empty list is
    // undefined.
    ASSERT_FALSE(EditAddressVisits().empty());
    EXPECT_EQ("UNITED STATES", EditAddressVisits().back().shown.at(IDC_EDIT_COUNTRY));  // an empty country

    const CAddress& to = m_dialog->GetShipTo();
    EXPECT_EQ("Atlanta", to.GetCity());
    EXPECT_EQ("Dock 4", to.GetAddress4());
    EXPECT_EQ("CANADA", to.GetCountryEntered());  // the box takes its letters upper-case, trimmed on Save
    EXPECT_EQ("CANADA", to.GetRateCountry());
    EXPECT_TRUE(to.IsInternational());
    // Country, phone and e-mail stay out of the block. The ZIP+4 still joins the postal code with
    // a hyphen although the country is now CANADA.
    EXPECT_EQ("Acme\r\nPat Smith\r\n1 Main St\r\nDock 4\r\nAtlanta, GA 30301-1234", Text(IDC_SHIP_TO));

    // Unlike at() above, the [] lookups below give an empty text for a control that was not
    // recorded, so a missing one fails its comparison instead of throwing.
    EditAddressVisit again = Reopen();
    EXPECT_EQ("Acme", again.shown[IDC_EDIT_COMPANY]);
    EXPECT_EQ("Atlanta", again.shown[IDC_EDIT_CITY]);
    EXPECT_EQ("1234", again.shown[IDC_EDIT_ZIP4]);
    EXPECT_EQ("pat@example.com", again.shown[IDC_EDIT_EMAIL]);
    EXPECT_EQ("CANADA", again.shown[IDC_EDIT_COUNTRY]);  // the list shows it upper-case
    // No country files are in place, and the "no file" case of the next test lists UNITED STATES
    // alone, so CANADA comes from the address just saved.
    EXPECT_EQ(Names({"CANADA", "UNITED STATES"}), again.countries);
}

TEST_F(PlainScreen, TheCountryListComesFromTheLabelProgramsCountryFile) {
    // By the first-tab rule the header line would give CODE, so its absence from the expected list
    // shows that the % line is passed over. The second Canada is dropped, the line without a tab
    // gives no name and france becomes FRANCE.
    const std::string current = "%\tcode\tname\r\nCA\tCanada\tNA\r\nCA\tCanada\tNA\r\nDE\tGermany\r\nno tab here\r\n"
                                "FR\tfrance\tEU\r\n";
    const std::string older = "% Copyright (c) 1992-2002 Tolvane Software, all rights reserved\r\nJP\tJapan\r\n";
    const struct Case {
        const char* label;
        // Name and content of each country file for the case. UNITED STATES is expected in every
        // case although none of the files names it. In the empty-file case MEXICO must stay out:
        // an empty country.dat still keeps country2013.dat from being read.
        std::vector<std::pair<std::string, std::string>> files;
        Names countries;
    } cases[] = {
        {"names after the first tab, sorted, each once", {{"country.dat", current}},
         {"CANADA", "FRANCE", "GERMANY", "UNITED STATES"}},
        {"an older file gives way to the 2013 one",
         {{"country.dat", older}, {"country2013.dat", "MX\tMexico\r\n"}}, {"MEXICO", "UNITED STATES"}},
        {"an empty file counts as read", {{"country.dat", ""}, {"country2013.dat", "MX\tMexico\r\n"}},
         {"UNITED STATES"}},
        {"no file", {}, {"UNITED STATES"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CountryFiles(c.files);
        EXPECT_EQ(c.countries, Reopen().countries);
    }
}

TEST_F(PlainScreen, CancelKeepsTheAddressButShowsItsStatusAndRatesAgain) {
    EnterDomestic("30301");
    TypeWeight("2", "0");
    // Blanked by hand, so the address found there afterwards must have been written again by the
    // cancelled visit.
    m_dialog->SetItemText(IDC_SHIP_TO, "");
    // Covers the cancelled visit alone, which keeps the rating done by the entries above out of
    // the counts.
    const std::string trace = EngineTrace([&] {
        EnterAddress({"Lee Chan", "", "9 Elm St", "Boston", "MA", "02108", "", ""}, false);
    });
    EXPECT_EQ("Pat Smith", m_dialog->GetShipTo().GetName());
    EXPECT_EQ("Pat Smith\r\n1 Main St\r\nAtlanta, GA 30301", Text(IDC_SHIP_TO));
    EXPECT_EQ(0, Calls(trace, "GetDomesticRate2015"));  // the same shipment
    EXPECT_GT(Calls(trace, "GetOptionalServiceFee2015"), 0);
    EXPECT_EQ("", Text(IDC_ADDRESS_STATUS));
    EXPECT_EQ("", Text(IDC_ADDRESS_MESSAGE));
}

TEST_F(PlainScreen, ADoubleClickOnTheShipToOpensTheDialog) {
    EditAddressAnswer answer;
    answer.typed = {{IDC_EDIT_NAME, "Pat Smith"}, {IDC_EDIT_POSTAL_CODE, "30301"}};
    answer.save = true;
    // The list may already hold visits, so the test compares against the count before the click.
    const size_t before = EditAddressVisits().size();
    WithEditAddressAnswer(answer, [this] {
        // Goes to the ship-to control itself, not to the dialog, as a real double click would.
        SendMessageA(Item(IDC_SHIP_TO), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    });
    EXPECT_EQ(before + 1, EditAddressVisits().size());
    EXPECT_EQ("30301", m_dialog->GetShipTo().GetPostalCode());
    EXPECT_EQ(kIdleGateClear, Text(IDC_IDLE_GATE));
}

TEST_F(PlainScreen, TheScaleWeightComesFromTheWeightFile) {
    EnterDomestic("30301");
    const std::string weightFile = TemporaryFolder() + "jux_weight.ini";
    const struct Case {
        const char* weight;  // null: no weight file
        const char* pounds;
        // For example 2.5 lb is 2 lb and 0.5 * 16 = 8.00 oz. 0.0001 lb is 0.0016 oz, which plain
        // rounding would show as 0.00, yet 0.01 is expected. A text that is no number gives the
        // same zeros as a missing file.
        const char* ounces;
    } cases[] = {
        {"2.5", "2", "8.00"},
        {"0.0001", "0", "0.01"},
        {"-1", "-1", "0.00"},
        {"scale", "0", "0.00"},
        {nullptr, "0", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight ? c.weight : "no file");
        // Removes the previous row's weight, so that the null row really runs without a file.
        DeleteFileA(weightFile.c_str());
        if (c.weight) WritePrivateProfileStringA("Scale", "Weight", c.weight, weightFile.c_str());
        PostScaleWeight();
        EXPECT_EQ(c.pounds, Text(IDC_POUNDS));
        EXPECT_EQ(c.ounces, Text(IDC_OUNCES));
        EXPECT_EQ(kIdleGateClear, Text(IDC_IDLE_GATE));
    }
    // The last row left no weight file, so one is written again for the rating.
    WritePrivateProfileStringA("Scale", "Weight", "2.5", weightFile.c_str());
    PostScaleWeight();
    EXPECT_EQ("13.70", RateOf("Retail Ground"));  // 2 lb 8 oz rated as 3 lb
    DeleteFileA(weightFile.c_str());
}

TEST_F(PlainScreen, WeightAndDimensionsThatAreNotNumbersAreReportedAndStillRated) {
    EnterDomestic("30301");
    TypeWeight("2", "1x");
    EXPECT_EQ(Names({"Invalid Value|Ounces must be numeric."}), Messages());
    Type(IDC_OUNCES, "0");
    Type(IDC_LENGTH, "a");
    // Drops what the ounces and the length have reported so far. Typing the height must then
    // report the length again as well as the height, so one change checks the other dimension too.
    s_messages.clear();
    Type(IDC_HEIGHT, "b");
    EXPECT_EQ(Names({"Invalid Dimension|Length must be numeric.", "Invalid Dimension|Height must be numeric."}),
              Messages());
    EXPECT_EQ("11.95", RateOf("Priority Mail"));  // the texts read as 0: rated as 12 by 12 by 12 inches
}
