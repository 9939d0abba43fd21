// "Setup Rating" and "Select your insurance type".
#include "setup/CSetupInsuranceDlg.h"
#include "setup/CSetupRating.h"

#include "resources/SetupDialogIds.h"
#include "tests/setup_support/SetupTestSupport.h"

namespace {

// The expected items stand in the order the domestic list must show them. The test compares the
// whole vector, so a service added, dropped, renamed or moved in the dialog has to be changed here
// too.
const std::vector<std::string> kDomestic = {
    "Auto Select", "Lowest cost", "Priority Mail Express", "Priority Mail Express Flat Rate Env",
    "Priority Mail Express Flat Rate Legal Env", "Priority Mail Express Flat Rate Padded Env", "Priority Mail",
    "Priority Flat Rate Large Box", "Priority Flat Rate Medium Box", "Priority Flat Rate Small Box",
    "Priority Flat Rate Env", "Priority Flat Rate Legal Env", "Priority Flat Rate Padded Env",
    "Priority Flat Rate Game Board Box", "Priority Regional Box A", "Priority Regional Box B", "First Class Letter",
    "First Class Flats", "First Class Parcel", "Retail Ground", "Parcel Select", "Media Mail", "Library Mail",
    "Mail Innovations"};
const std::vector<std::string> kGlobal = {
    "Auto Select", "Lowest cost", "Priority Mail Intl", "Priority Mail Intl Large Box",
    "Priority Mail Intl Medium Box", "Priority Mail Intl Small Box", "Priority Mail Intl DVD Box",
    "Priority Mail Intl Large Video Box", "Priority Mail Intl Env", "Priority Mail Intl Padded Env",
    "Priority Mail Express Intl", "Priority Mail Express Intl Env", "Priority Mail Express Intl Flat Rate Padded Env",
    "First Class Mail Intl", "First Class Mail Intl Flats", "Mail Innovations Intl"};
// Both dialogs in these tests are held to this one list. These are the shown texts: the third is
// "UPIC" in the settings in memory, so GetInsuranceType cannot be compared with it directly.
const std::vector<std::string> kInsurance = {"USPS", "Corvana", "3rd Party Insurance"};

// The dialogs work on the fixture's m_settings. A test can thus compare three places after a
// click: the window, the settings in memory and the ini file. The ini text is set with UseIni
// before a dialog opens.
class Rating : public SetupDialogTest {
protected:
    // The caller's pointer owns the dialog object, which therefore outlives its window. That lets
    // a test read GetResult after OK or Cancel has destroyed the window.
    template <class Dialog>
    HWND Open(std::unique_ptr<Dialog>& dialog) {
        dialog = std::make_unique<Dialog>(&m_settings);
        // EXPECT is used because the ASSERT macros of GoogleTest return without a value and do not
        // compile in a function that returns a handle.
        EXPECT_TRUE(dialog->Create());
        return dialog->Handle();
    }
};

}  // namespace

TEST_F(Rating, ListsAndStoredChoices) {
    // Two stored values differ from the list items they must select: "media mail" in letter case,
    // and "RubberStamp7", which the list shows with blanks as "Rubber Stamp 7".
    UseIni(
        "[Setup]\nDefaultDomesticService=media mail\nDefaultGlobalService=Lowest cost\n"
        "DefaultOption=Signature Confirmation\nInsuranceType=3rd Party Insurance\nRestrictedDelivery=RubberStamp7\n");
    std::unique_ptr<CSetupRating> dialog;
    HWND hwnd = Open(dialog);
    EXPECT_EQ("Setup Rating", dialog->GetText());
    EXPECT_EQ(kDomestic, ListItems(hwnd, IDC_RATING_DOMESTIC));
    EXPECT_EQ(kGlobal, ListItems(hwnd, IDC_RATING_GLOBAL));
    EXPECT_EQ((std::vector<std::string>{"USPS Tracking/eDelCon", "Signature Confirmation"}),
              ListItems(hwnd, IDC_RATING_OPTION));
    EXPECT_EQ(kInsurance, ListItems(hwnd, IDC_RATING_INSURANCE));
    std::vector<std::string> stamps = ListItems(hwnd, IDC_RATING_RESTRICTED);
    // The count has to stop the test when it is wrong, because front() and back() are undefined on
    // an empty vector.
    ASSERT_EQ(100u, stamps.size());
    EXPECT_EQ("Rubber Stamp 1", stamps.front());
    EXPECT_EQ("Rubber Stamp 100", stamps.back());

    EXPECT_EQ("Media Mail", ChosenText(hwnd, IDC_RATING_DOMESTIC));
    EXPECT_EQ("Lowest cost", ChosenText(hwnd, IDC_RATING_GLOBAL));
    EXPECT_EQ("Signature Confirmation", ChosenText(hwnd, IDC_RATING_OPTION));
    EXPECT_EQ("3rd Party Insurance", ChosenText(hwnd, IDC_RATING_INSURANCE));
    EXPECT_EQ("Rubber Stamp 7", ChosenText(hwnd, IDC_RATING_RESTRICTED));
}

TEST_F(Rating, SaveWritesExactlyTheChoices) {
    // RestrictedDelivery is present but empty, while the other four keys are absent. The first
    // must leave its list without a choice; the absent ones fall back to defaults such as "Auto
    // Select" and "Corvana".
    UseIni("[Setup]\nOriginZip=98101\nRestrictedDelivery=\n");
    // The base is taken before the dialog opens, so that ExpectIni sees only what the dialog's own
    // save has changed against it.
    const IniContent base = SavedAsIs();
    std::unique_ptr<CSetupRating> dialog;
    HWND hwnd = Open(dialog);
    EXPECT_EQ("Auto Select", ChosenText(hwnd, IDC_RATING_DOMESTIC));
    EXPECT_EQ("Corvana", ChosenText(hwnd, IDC_RATING_INSURANCE));
    EXPECT_EQ("", ChosenText(hwnd, IDC_RATING_RESTRICTED));
    // Each choice is asserted, since a choice that was not made would surface only later, as a
    // puzzling difference in the file.
    ASSERT_TRUE(Choose(hwnd, IDC_RATING_DOMESTIC, "Priority Regional Box B"));
    ASSERT_TRUE(Choose(hwnd, IDC_RATING_GLOBAL, "First Class Mail Intl Flats"));
    ASSERT_TRUE(Choose(hwnd, IDC_RATING_OPTION, "Signature Confirmation"));
    ASSERT_TRUE(Choose(hwnd, IDC_RATING_INSURANCE, "3rd Party Insurance"));
    ASSERT_TRUE(Choose(hwnd, IDC_RATING_RESTRICTED, "Rubber Stamp 100"));
    Click(hwnd, IDOK);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(IDOK, dialog->GetResult());
    // The file has its own spelling for the stamps: the item "Rubber Stamp 100" is written as
    // "RubberStamp100", the form in which the first test's "RubberStamp7" is read.
    ExpectIni(base, {{"Setup",
                      {{"DefaultDomesticService", "Priority Regional Box B"},
                       {"DefaultGlobalService", "First Class Mail Intl Flats"},
                       {"DefaultOption", "Signature Confirmation"},
                       {"InsuranceType", "3rd Party Insurance"},
                       {"RestrictedDelivery", "RubberStamp100"}}}});
    // In memory the type is "UPIC", although both the list and the file call it "3rd Party
    // Insurance".
    EXPECT_EQ("UPIC", m_settings.GetInsuranceType());
}

TEST_F(Rating, StoredValuesNoListHoldsAreKept) {
    // None of these five values has an item in its list; RubberStamp101 is one past the last of
    // the 100 stamps.
    UseIni(
        "[Setup]\nDefaultDomesticService=Parcel Post\nDefaultGlobalService=Global Express Guaranteed\n"
        "DefaultOption=Insurance\nInsuranceType=Other\nRestrictedDelivery=RubberStamp101\n");
    const IniContent base = SavedAsIs();
    std::unique_ptr<CSetupRating> dialog;
    HWND hwnd = Open(dialog);
    // A value without an item must show as no choice, not as the first item or the default. The id
    // is streamed so that a failure tells which list it was.
    for (int id : {IDC_RATING_DOMESTIC, IDC_RATING_GLOBAL, IDC_RATING_OPTION, IDC_RATING_INSURANCE,
                   IDC_RATING_RESTRICTED})
        EXPECT_EQ("", ChosenText(hwnd, id)) << id;
    Click(hwnd, IDOK);
    EXPECT_FALSE(IsWindow(hwnd));
    // The empty change set is the point of the test: OK on a list without a choice must keep the
    // stored text and not write a blank or a default over it.
    ExpectIni(base, {});
    EXPECT_EQ("Parcel Post", Stored("Setup", "DefaultDomesticService"));
    EXPECT_EQ("RubberStamp101", Stored("Setup", "RestrictedDelivery"));
}

TEST_F(Rating, CancelWritesNothing) {
    UseIni("[Setup]\nOriginZip=98101\nInsuranceType=USPS\n");
    // The whole text is kept rather than single keys, so that even a rewrite with the same values
    // but another layout would be noticed.
    const std::string before = IniText();
    std::unique_ptr<CSetupRating> dialog;
    HWND hwnd = Open(dialog);
    Choose(hwnd, IDC_RATING_DOMESTIC, "Media Mail");
    Choose(hwnd, IDC_RATING_INSURANCE, "Corvana");
    Click(hwnd, IDCANCEL);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(IDCANCEL, dialog->GetResult());
    EXPECT_EQ(before, IniText());
    // The settings in memory must be as untouched as the file. The domestic service has no key
    // here, so it still reads as its default and not as the "Media Mail" chosen before Cancel.
    EXPECT_EQ("USPS", m_settings.GetInsuranceType());
    EXPECT_EQ("Auto Select", m_settings.GetDefaultDomesticService());
}

TEST_F(Rating, AFailedSaveIsToldAndNothingChanges) {
    UseIni("[Setup]\nOriginZip=98101\n");
    std::unique_ptr<CSetupRating> dialog;
    HWND hwnd = Open(dialog);
    Choose(hwnd, IDC_RATING_DOMESTIC, "Media Mail");
    // The file is locked only after the dialog has opened, so that the failure falls on the save
    // and not on loading.
    LockIni(true);
    Click(hwnd, IDOK);
    // After a failed save the window stays and one message is shown. The settings in memory must
    // still hold the old service, or they would be ahead of the file.
    EXPECT_TRUE(IsWindow(hwnd));
    ASSERT_EQ(1u, m_messages.size());
    EXPECT_EQ("Setup Rating", m_messages[0].caption);
    EXPECT_EQ("Auto Select", m_settings.GetDefaultDomesticService());
}

// The insurance type changes in the screen's settings only: the file keeps
// its text until a setup dialog saves the whole settings, so a restart
// without one keeps the old type.
TEST_F(Rating, InsuranceTypeChangesTheSettingsInMemoryOnly) {
    // One type can have different texts in the file, in the list and in memory, so a case names
    // the text expected at each stage.
    struct Case {
        const char* stored;
        const char* shown;
        const char* chosen;
        const char* held;
        const char* written;  // by the next whole save
    };
    // The first row shows that "UPIC" is also accepted from the file and shown as "3rd Party
    // Insurance". The second goes the other way: that choice is held as "UPIC" but written as "3rd
    // Party Insurance".
    const Case cases[] = {
        {"UPIC", "3rd Party Insurance", "USPS", "USPS", "USPS"},
        {"Corvana", "Corvana", "3rd Party Insurance", "UPIC", "3rd Party Insurance"},
        {"USPS", "USPS", "Corvana", "Corvana", "Corvana"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        UseIni(std::string("[Setup]\nOriginZip=98101\nDefaultOption=Signature Confirmation\nInsuranceType=") +
               c.stored + "\n");
        const std::string before = IniText();
        std::unique_ptr<CSetupInsuranceDlg> dialog;
        HWND hwnd = Open(dialog);
        EXPECT_EQ("Select your insurance type", dialog->GetText());
        EXPECT_EQ(kInsurance, ListItems(hwnd, IDC_INSURANCE_TYPE));
        EXPECT_EQ(c.shown, ChosenText(hwnd, IDC_INSURANCE_TYPE));
        ASSERT_TRUE(Choose(hwnd, IDC_INSURANCE_TYPE, c.chosen));
        Click(hwnd, IDOK);
        EXPECT_FALSE(IsWindow(hwnd));
        EXPECT_EQ(IDOK, dialog->GetResult());
        EXPECT_EQ(c.held, m_settings.GetInsuranceType());
        EXPECT_EQ(before, IniText());
        // A second settings object reads the file as a new start of the program would. In the
        // second case it still gets "Corvana" while m_settings already holds "UPIC". It must load
        // before the Save below, which rewrites the file.
        CSettings restarted;
        restarted.Load();
        EXPECT_EQ(std::string(c.stored), restarted.GetInsuranceType());
        // Only this save carries the type to the file, in the file's spelling.
        ASSERT_EQ(1, m_settings.Save());
        EXPECT_EQ(c.written, Stored("Setup", "InsuranceType"));
    }
}

TEST_F(Rating, InsuranceCancelKeepsTheType) {
    UseIni("[Setup]\nInsuranceType=USPS\n");
    const std::string before = IniText();
    std::unique_ptr<CSetupInsuranceDlg> dialog;
    HWND hwnd = Open(dialog);
    // The choice differs from the stored "USPS", so a Cancel that took it over would show in the
    // settings.
    Choose(hwnd, IDC_INSURANCE_TYPE, "Corvana");
    Click(hwnd, IDCANCEL);
    EXPECT_EQ(IDCANCEL, dialog->GetResult());
    EXPECT_EQ("USPS", m_settings.GetInsuranceType());
    EXPECT_EQ(before, IniText());
}
