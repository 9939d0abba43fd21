// "Setup General": origin ZIP, postage mode, printing, default ship-from,
// address validation and the extra label kinds.
#include "setup/CSetupGeneral.h"

#include "resources/SetupDialogIds.h"
#include "tests/setup_support/SetupTestSupport.h"

namespace {

// Expected from both OK and Cancel when they are refused for want of an origin ZIP.
const char kZipRequired[] = "An origin zip code is required to calculate correct rates.";

// The values are mixed on purpose of contrast: some flags are on and others off, and the ship-from
// is the last label, so a dialog that merely showed its first entry would fail.
const char kIni[] =
    "[Setup]\n"
    "OriginZip=98101\n"
    "TestMode=1\n"
    "CloseZarvel=1\n"
    "PrintAPOFPOCustomsForms=0\n"
    "ShipFrom=Dock\n"
    "ValidateAddress=TRUE\n"
    "IgnoreAddressResults=TRUE\n"
    "EnableConsolidator=1\n"
    "EnableSBRLabels=0\n"
    "[ShipFromLabels]\n"
    "Warehouse=\n"
    "Dock=\n";

// The window handle is kept beside the dialog object because the two end at different times: after
// OK or Cancel the window is gone, but the object remains and GetResult can still be read.
class General : public SetupDialogTest {
protected:
    // Opening again replaces the previous dialog object, which lets one test go through several
    // settings files. Call it after UseIni and InstallZarvel, since the controls are filled from
    // what those set up.
    void Open() {
        dialog = std::make_unique<CSetupGeneral>(&m_settings);
        ASSERT_TRUE(dialog->Create());
        hwnd = dialog->Handle();
    }
    bool IsOpen() const { return IsWindow(hwnd) != FALSE; }

    std::unique_ptr<CSetupGeneral> dialog;
    HWND hwnd = nullptr;
};

}  // namespace

TEST_F(General, ShowsTheStoredValues) {
    InstallZarvel(14);
    UseIni(kIni);
    Open();
    EXPECT_EQ("Setup General", dialog->GetText());
    EXPECT_EQ("98101", ItemText(hwnd, IDC_GENERAL_ORIGIN_ZIP));
    EXPECT_FALSE(IsChecked(hwnd, IDC_GENERAL_DEMO));
    EXPECT_TRUE(IsChecked(hwnd, IDC_GENERAL_TEST));
    EXPECT_FALSE(IsChecked(hwnd, IDC_GENERAL_PRODUCTION));
    EXPECT_TRUE(IsChecked(hwnd, IDC_GENERAL_CLOSE_ZARVEL));
    EXPECT_FALSE(IsChecked(hwnd, IDC_GENERAL_APOFPO_CUSTOMS));
    EXPECT_EQ((std::vector<std::string>{"Use label layout address", "Warehouse", "Dock"}),
              ListItems(hwnd, IDC_GENERAL_SHIP_FROM));
    EXPECT_EQ("Dock", ChosenText(hwnd, IDC_GENERAL_SHIP_FROM));
    EXPECT_TRUE(IsChecked(hwnd, IDC_GENERAL_VALIDATE));
    EXPECT_TRUE(IsChecked(hwnd, IDC_GENERAL_IGNORE_RESULTS));
    EXPECT_TRUE(IsEnabled(hwnd, IDC_GENERAL_IGNORE_RESULTS));
    EXPECT_TRUE(IsEnabled(hwnd, IDC_GENERAL_CONSOLIDATOR));
    EXPECT_TRUE(IsChecked(hwnd, IDC_GENERAL_CONSOLIDATOR));
    // Whether the box is enabled depends on the installed label program, here version 14, and its
    // tick on the stored value. With EnableSBRLabels=0 it is therefore enabled but unticked.
    EXPECT_TRUE(IsEnabled(hwnd, IDC_GENERAL_SBR_LABELS));
    EXPECT_FALSE(IsChecked(hwnd, IDC_GENERAL_SBR_LABELS));
}

TEST_F(General, PostageModeShownAndStored) {
    struct Case {
        const char* stored;
        int shown;
        int chosen;
        const char* written;
        int demo, test;
    };
    // Each row shows one mode and switches to another: 0 to 2, 1 to 0 and 2 to 1. Over the three
    // rows every mode is shown once and written once.
    const Case cases[] = {
        {"0", IDC_GENERAL_PRODUCTION, IDC_GENERAL_DEMO, "2", 1, 0},
        {"1", IDC_GENERAL_TEST, IDC_GENERAL_PRODUCTION, "0", 0, 0},
        {"2", IDC_GENERAL_DEMO, IDC_GENERAL_TEST, "1", 0, 1},
    };
    InstallZarvel(14);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        UseIni(std::string("[Setup]\nOriginZip=98101\nTestMode=") + c.stored + "\n");
        Open();
        // All three buttons are looked at, so a second ticked one would fail too.
        for (int radio : {IDC_GENERAL_DEMO, IDC_GENERAL_TEST, IDC_GENERAL_PRODUCTION})
            EXPECT_EQ(radio == c.shown, IsChecked(hwnd, radio)) << radio;
        Click(hwnd, c.chosen);
        Click(hwnd, IDOK);
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(IDOK, dialog->GetResult());
        EXPECT_EQ(c.written, Stored("Setup", "TestMode"));
        // The live settings must agree with the file. Production is the mode in which both flags
        // are 0.
        EXPECT_EQ(c.demo, m_settings.IsDemoMode());
        EXPECT_EQ(c.test, m_settings.IsTestMode());
    }
}

TEST_F(General, SaveWritesExactlyWhatChanged) {
    InstallZarvel(14);
    UseIni(kIni);
    // Taken before the dialog opens, so that whatever a plain load and save does to the file is
    // not counted as a change made by the dialog.
    const IniContent base = SavedAsIs();
    Open();
    Paste(hwnd, IDC_GENERAL_ORIGIN_ZIP, "  12345 ");
    Click(hwnd, IDC_GENERAL_PRODUCTION);
    // A click flips the stored state, so this box goes from 1 to 0 and the customs box below from
    // 0 to 1.
    Click(hwnd, IDC_GENERAL_CLOSE_ZARVEL);
    Click(hwnd, IDC_GENERAL_APOFPO_CUSTOMS);
    ASSERT_TRUE(Choose(hwnd, IDC_GENERAL_SHIP_FROM, "Warehouse"));
    Click(hwnd, IDC_GENERAL_IGNORE_RESULTS);
    Click(hwnd, IDC_GENERAL_CONSOLIDATOR);
    Click(hwnd, IDC_GENERAL_SBR_LABELS);
    Click(hwnd, IDOK);
    ASSERT_FALSE(IsOpen());
    EXPECT_TRUE(m_messages.empty());
    // The whole file is compared, so a key written without need fails as well. ValidateAddress is
    // missing from the list because its box was not clicked.
    ExpectIni(base, {{"Setup",
                      {{"OriginZip", "12345"},
                       {"TestMode", "0"},
                       {"CloseZarvel", "0"},
                       {"PrintAPOFPOCustomsForms", "1"},
                       {"ShipFrom", "Warehouse"},
                       {"IgnoreAddressResults", "FALSE"},
                       {"EnableConsolidator", "0"},
                       {"EnableSBRLabels", "1"}}}});
    EXPECT_EQ("12345", m_settings.GetOriginZip());
}

TEST_F(General, OriginZipOfTwoCharactersIsRefused) {
    InstallZarvel(14);
    // The length counts after trimming: " 12 " has four characters but only two that matter, and
    // the blank text has none.
    for (const char* typed : {"12", " 12 ", "", "   "}) {
        SCOPED_TRACE(typed);
        UseIni(kIni);
        const std::string before = IniText();
        m_messages.clear();
        Open();
        Paste(hwnd, IDC_GENERAL_ORIGIN_ZIP, typed);
        // A second, valid change is made along with the bad ZIP, to prove that a refused OK stores
        // none of it: the mode is still 1 at the end of the pass.
        Click(hwnd, IDC_GENERAL_PRODUCTION);
        Click(hwnd, IDOK);
        EXPECT_TRUE(IsOpen());
        ASSERT_EQ(1u, m_messages.size());
        EXPECT_EQ(kZipRequired, m_messages[0].text);
        EXPECT_EQ("Corvana Quenloft Shipper", m_messages[0].caption);
        // The type also carries the button bits, so the mask leaves just the icon to compare.
        EXPECT_EQ(UINT(MB_ICONINFORMATION), m_messages[0].type & MB_ICONMASK);
        EXPECT_EQ(GetDlgItem(hwnd, IDC_GENERAL_ORIGIN_ZIP), GetFocus());
        EXPECT_EQ(before, IniText());
        EXPECT_EQ(1, m_settings.IsTestMode());
    }
    // Three characters pass, stored without the blanks.
    Paste(hwnd, IDC_GENERAL_ORIGIN_ZIP, " 123 ");
    // This still works on the dialog that the last pass of the loop left open: a refused OK can be
    // followed by a corrected one.
    Click(hwnd, IDOK);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ("123", Stored("Setup", "OriginZip"));
}

TEST_F(General, TheZipBoxTakesDigitsOnly) {
    UseIni(kIni);
    Open();
    // The letters, the dash and the blank are dropped one by one as they are typed, leaving 9, 8,
    // 1, 0 and 1.
    Type(hwnd, IDC_GENERAL_ORIGIN_ZIP, "9a8-1 0x1");
    EXPECT_EQ("98101", ItemText(hwnd, IDC_GENERAL_ORIGIN_ZIP));
}

TEST_F(General, CancelIsRefusedWhileNoOriginZipIsStored) {
    InstallZarvel(14);
    UseIni("[Setup]\nTestMode=1\n");
    ASSERT_EQ("", m_settings.GetOriginZip());
    const std::string before = IniText();
    Open();
    Type(hwnd, IDC_GENERAL_ORIGIN_ZIP, "98101");  // typed, not yet stored
    // Three ways out are tried, the button, the command and the window's close message, and each
    // must be refused with one message, which makes the count of 3 below.
    Click(hwnd, IDCANCEL);
    dialog->Send(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);  // Esc
    dialog->Send(WM_CLOSE);
    EXPECT_TRUE(IsOpen());
    for (const ShownMessage& message : m_messages) {
        EXPECT_EQ(kZipRequired, message.text);
        EXPECT_EQ("Corvana Quenloft Shipper", message.caption);
    }
    EXPECT_EQ(3u, m_messages.size());
    EXPECT_EQ(before, IniText());
}

TEST_F(General, CancelWritesNothing) {
    InstallZarvel(14);
    UseIni(kIni);
    const std::string before = IniText();
    // Needed for the last check, where m_settings itself is saved and compared with this base.
    const IniContent base = SavedAsIs();
    Open();
    Paste(hwnd, IDC_GENERAL_ORIGIN_ZIP, "12345");
    Click(hwnd, IDC_GENERAL_DEMO);
    Click(hwnd, IDC_GENERAL_CONSOLIDATOR);
    Click(hwnd, IDC_GENERAL_SBR_LABELS);
    Choose(hwnd, IDC_GENERAL_SHIP_FROM, "Warehouse");
    Click(hwnd, IDCANCEL);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(IDCANCEL, dialog->GetResult());
    EXPECT_TRUE(m_messages.empty());
    // Compared before the save below, which writes the file itself and would hide a write made by
    // Cancel.
    EXPECT_EQ(before, IniText());
    // The settings object is untouched too: saving it gives the file as it was.
    m_settings.Save();
    ExpectIni(base, {});
}

TEST_F(General, ExtraLabelKindsFollowTheLabelProgram) {
    struct Case {
        int version;
        bool consolidator, payOnUse;
    };
    // Without the label program neither kind is offered, version 13 brings the consolidator, and
    // version 14 brings pay-on-use labels too.
    for (const Case& c : {Case{0, false, false}, Case{13, true, false}, Case{14, true, true}}) {
        SCOPED_TRACE(c.version);
        InstallZarvel(c.version);
        UseIni("[Setup]\nOriginZip=98101\nEnableConsolidator=1\nEnableSBRLabels=1\n");
        Open();
        EXPECT_EQ(c.consolidator, IsEnabled(hwnd, IDC_GENERAL_CONSOLIDATOR));
        EXPECT_EQ(c.consolidator, IsChecked(hwnd, IDC_GENERAL_CONSOLIDATOR));
        EXPECT_EQ(c.payOnUse, IsEnabled(hwnd, IDC_GENERAL_SBR_LABELS));
        EXPECT_EQ(c.payOnUse, IsChecked(hwnd, IDC_GENERAL_SBR_LABELS));
        Click(hwnd, IDOK);
        EXPECT_FALSE(IsOpen());
        // A kind that is not offered is shown unticked although the file says 1, and OK stores
        // what is shown. With version 13, EnableConsolidator stays 1 while EnableSBRLabels becomes
        // 0.
        EXPECT_EQ(c.consolidator ? "1" : "0", Stored("Setup", "EnableConsolidator"));
        EXPECT_EQ(c.payOnUse ? "1" : "0", Stored("Setup", "EnableSBRLabels"));
    }
}

TEST_F(General, IgnoreResultsFollowsAddressValidation) {
    InstallZarvel(14);
    UseIni(kIni);
    Open();
    Click(hwnd, IDC_GENERAL_VALIDATE);
    EXPECT_FALSE(IsEnabled(hwnd, IDC_GENERAL_IGNORE_RESULTS));
    EXPECT_TRUE(IsChecked(hwnd, IDC_GENERAL_IGNORE_RESULTS));  // the tick stays
    Click(hwnd, IDOK);
    EXPECT_EQ("FALSE", Stored("Setup", "ValidateAddress"));
    // The tick is still there, but a disabled box counts as off when saved, so results are never
    // stored as ignored while validation is off.
    EXPECT_EQ("FALSE", Stored("Setup", "IgnoreAddressResults"));

    UseIni("[Setup]\nOriginZip=98101\nValidateAddress=FALSE\nIgnoreAddressResults=FALSE\n");
    Open();
    EXPECT_FALSE(IsEnabled(hwnd, IDC_GENERAL_IGNORE_RESULTS));
    Click(hwnd, IDC_GENERAL_VALIDATE);
    // Turning validation on frees the box at once, without saving first, so both can be set in one
    // visit.
    EXPECT_TRUE(IsEnabled(hwnd, IDC_GENERAL_IGNORE_RESULTS));
    Click(hwnd, IDC_GENERAL_IGNORE_RESULTS);
    Click(hwnd, IDOK);
    EXPECT_EQ("TRUE", Stored("Setup", "ValidateAddress"));
    EXPECT_EQ("TRUE", Stored("Setup", "IgnoreAddressResults"));
}

TEST_F(General, DefaultShipFrom) {
    InstallZarvel(14);
    // Chosen "Use label layout address" is stored as that text.
    UseIni(kIni);
    Open();
    ASSERT_TRUE(Choose(hwnd, IDC_GENERAL_SHIP_FROM, "Use label layout address"));
    Click(hwnd, IDOK);
    // The fixed first entry is written as its text, not as an empty value or a missing key.
    EXPECT_EQ("Use label layout address", Stored("Setup", "ShipFrom"));

    // Nothing stored: the first entry.
    UseIni("[Setup]\nOriginZip=98101\n[ShipFromLabels]\nDock=\n");
    Open();
    EXPECT_EQ("Use label layout address", ChosenText(hwnd, IDC_GENERAL_SHIP_FROM));

    // Matched without regard to case.
    UseIni("[Setup]\nOriginZip=98101\nShipFrom=DOCK\n[ShipFromLabels]\nDock=\n");
    Open();
    // This differs from ShipFromSelection in the main dialog, which wants the exact text: here the
    // stored DOCK selects Dock.
    EXPECT_EQ("Dock", ChosenText(hwnd, IDC_GENERAL_SHIP_FROM));

    // A stored id the list does not hold is shown unselected and kept.
    UseIni("[Setup]\nOriginZip=98101\nShipFrom=Gone\n[ShipFromLabels]\nDock=\n");
    Open();
    EXPECT_EQ("", ChosenText(hwnd, IDC_GENERAL_SHIP_FROM));
    // With no entry selected, OK must leave the stored id alone and not replace it with an empty
    // text.
    Click(hwnd, IDOK);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ("Gone", Stored("Setup", "ShipFrom"));
}

TEST_F(General, AFailedSaveIsToldAndTheDialogStaysOpen) {
    InstallZarvel(14);
    UseIni(kIni);
    Open();
    Paste(hwnd, IDC_GENERAL_ORIGIN_ZIP, "12345");
    Click(hwnd, IDC_GENERAL_DEMO);
    // Locked once the dialog is open, so that loading succeeds and it is the save that fails.
    LockIni(true);
    Click(hwnd, IDOK);
    EXPECT_TRUE(IsOpen());
    ASSERT_EQ(1u, m_messages.size());
    // The caption is the dialog's title, unlike the ZIP messages, which carry the program's name.
    // The text has to include the path of the file that could not be written.
    EXPECT_EQ("Setup General", m_messages[0].caption);
    EXPECT_NE(std::string::npos, m_messages[0].text.find(IniPath()));
    // The object is as it was, so the main dialog goes on with what the file holds.
    EXPECT_EQ("98101", m_settings.GetOriginZip());
    // Demo was clicked before the failed save, so 0 shows that the new mode was not left behind in
    // the settings.
    EXPECT_EQ(0, m_settings.IsDemoMode());
    LockIni(false);
    // Nothing is entered again: the controls kept the ZIP and the mode, so a second OK is enough
    // once the file can be written.
    Click(hwnd, IDOK);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ("12345", Stored("Setup", "OriginZip"));
    EXPECT_EQ("2", Stored("Setup", "TestMode"));
}
