// The three layout dialogs ("Setup Domestic", "Setup International",
// "Setup Consolidator Labels"): one row per layout key, a Browse button per
// row, Save through the settings object; and the class lists of the first
// two with their rules switch and rule editors.
#include "setup/CSetupConsolidator.h"
#include "setup/CSetupDomestic.h"
#include "setup/CSetupGlobal.h"

#include "framework/ListView.h"
#include "framework/Seams.h"
#include "rating/CDomesticRules.h"
#include "rating/CGlobalRules.h"
#include "resources/SetupDialogIds.h"
#include "tests/setup_support/SetupTestSupport.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"

namespace {

// Selects which dialog Open builds and so which rules object goes with it: the domestic and
// international dialogs take one, the consolidator dialog takes none.
enum Kind { Domestic, Global, Consolidator };

// Ties one row's label to its two control ids and its key. Control ids repeat between the dialogs
// (1000 is the first edit box in two of them), so a Row has meaning only together with the dialog
// it belongs to.
struct Row {
    const char* label;
    int edit;
    int browse;
    const char* key;  // of section Layouts
};

const std::vector<Row> kDomesticRows = {
    {"Priority Mail Express:", 1000, 1001, "Priority Mail Express"},
    {"Priority Mail:", 1002, 1003, "PriorityMail"},
    {"First Class Letter:", 1014, 1015, "FirstClassLetter"},
    {"First Class Flats:", 1004, 1005, "FirstClassFlats"},
    {"First Class Parcel:", 1016, 1017, "FirstClassParcel"},
    {"Retail Ground:", 1006, 1007, "Retail Ground"},
    {"Parcel Select:", 1022, 1023, "Parcel Select"},
    {"Media Mail:", 1010, 1011, "MediaMail"},
    {"Library Mail:", 1012, 1013, "LibraryMail"},
    {"APO/FPO:", 1008, 1009, "APOFPO"},
};

// The keys do not follow the labels: Medium Box is stored under "Global Priority - Large" and
// Envelope under "Global Priority - Small", while Large Box has a key of its own. Renaming a key
// to match its label would make the row read and write a different setting.
const std::vector<Row> kGlobalRows = {
    {"Priority Mail:", 1000, 1001, "Global Priority - Var."},
    {"Priority Mail Large Box:", 1014, 1015, "Global Priority - Large Box"},
    {"Priority Mail Small Box:", 1016, 1017, "Global Priority - Small Box"},
    {"Priority Mail Medium Box:", 1002, 1003, "Global Priority - Large"},
    {"Priority Mail Envelope:", 1004, 1005, "Global Priority - Small"},
    {"Priority Mail Express:", 1006, 1007, "Global Priority Mail Express"},
    {"Priority Mail Express Env:", 1008, 1009, "Global Priority Mail Express Envelope"},
    {"First Class Mail:", 1010, 1011, "Global First Class"},
};

// Labels are compared character for character, so the leading space before "DHLGM SM Media Mail
// Ground:" counts. The Browse ids are not one run either: the two Catalog rows use 1025 and 1027,
// so an id cannot be computed from its neighbour.
const std::vector<Row> kConsolidatorRows = {
    {"DHLGM SM BPM Ground:", 1117, 1131, "DHL Global Mail Bound Printed Matter Ground"},
    {"DHLGM SM BPM Expedited:", 1118, 1132, "DHL Global Mail Bound Printed Matter Expedited"},
    {"DHLGM SM Catalog BPM Ground:", 1119, 1025, "DHL Global Mail Catalog Bound Printed Matter Ground"},
    {"DHLGM SM Catalog BPM Expedited:", 1120, 1027, "DHL Global Mail Catalog Bound Printed Matter Expedited"},
    {"DHLGM SM Marketing Parcel Ground:", 1121, 1133, "DHL Global Mail Marketing Parcel Ground"},
    {"DHLGM SM Marketing Parcel Expedited:", 1122, 1134, "DHL Global Mail Marketing Parcel Expedited"},
    {" DHLGM SM Media Mail Ground:", 1123, 1135, "DHL Global Mail Media Mail"},
    {"DHLGM SM Parcels Ground:", 1124, 1136, "DHL Global Mail Parcels Ground"},
    {"DHLGM SM Parcels Expedited:", 1125, 1137, "DHL Global Mail Parcels Expedited"},
    {"DHLGM SM Parcel Plus Ground:", 1126, 1138, "DHL Global Mail Parcel Plus Ground"},
    {"DHLGM SM Parcel Plus Expedited:", 1127, 1139, "DHL Global Mail Parcel Plus Expedited"},
    {"DHLGM SM Priority Mail:", 1128, 1140, "DHL Global Mail Priority"},
    {"DHLGM SM First Class Product:", 1129, 1141, "DHL Global Mail First Class Product"},
    {"DHLGM SM First Class Parcels:", 1130, 1142, "DHL Global Mail First Class Parcels"},
    {"International Priority Airmail:", 1143, 1144, "Consolidated Intl Priority Airmail M-Bags"},
    {"International Surface Air Lift:", 1145, 1146, "Consolidated Intl Surface Air Lift M-Bags"},
    {"International Generic CN22:", 1147, 1148, "Consolidated Intl CN22"},
    {"Domestic Parcel Select:", 1149, 1150, "Consolidated Parcel Select"},
};

// The order is part of the expectation, because the list is compared row by row with this vector.
// Tests also select by position: "Media Mail" is index 19.
const std::vector<std::string> kDomesticClasses = {
    "Priority Mail Express", "Priority Mail Express Flat Rate Env", "Priority Mail Express Flat Rate Legal Env",
    "Priority Mail Express Flat Rate Padded Env", "Priority Mail", "Priority Flat Rate Large Box",
    "Priority Flat Rate Medium Box", "Priority Flat Rate Small Box", "Priority Flat Rate Env",
    "Priority Flat Rate Legal Env", "Priority Flat Rate Padded Env", "Priority Flat Rate Game Board Box",
    "Priority Regional Box A", "Priority Regional Box B", "First Class Letter", "First Class Flats",
    "First Class Parcel", "Retail Ground", "Parcel Select", "Media Mail", "Library Mail"};
// Compared by position like the domestic list; "Priority Mail Intl Env" is index 6, which the
// international rules test selects.
const std::vector<std::string> kGlobalClasses = {
    "Priority Mail Intl", "Priority Mail Intl Large Box", "Priority Mail Intl Medium Box",
    "Priority Mail Intl Small Box", "Priority Mail Intl DVD Box", "Priority Mail Intl Large Video Box",
    "Priority Mail Intl Env", "Priority Mail Intl Padded Env", "Priority Mail Express Intl",
    "Priority Mail Express Intl Env", "Priority Mail Express Intl Flat Rate Padded Env", "First Class Mail Intl",
    "First Class Mail Intl Flats"};

struct Case {
    Kind kind;
    const char* caption;
    const std::vector<Row>* rows;
};
// The entries point at the vectors above rather than copying them, so the tests that loop over
// this table run the same steps on the three dialogs, and a row added to a vector is covered by
// those loops without further change.
const Case kCases[] = {{Domestic, "Setup Domestic", &kDomesticRows},
                       {Global, "Setup International", &kGlobalRows},
                       {Consolidator, "Setup Consolidator Labels", &kConsolidatorRows}};

// Returns at most 511 characters, which is enough for the longest path used here (260). The buffer
// starts zeroed, so a window without text gives an empty string.
std::string WindowText(HWND window) {
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// The file dialog: types a path into its file name box and presses Open.
void ChooseFile(HWND fileDialog, const std::string& path) {
    HWND box = GetDlgItem(fileDialog, 1148);
    // The edit box may sit inside a combo box that is itself nested in the file name control. If
    // there is no inner combo box, the edit box is looked for directly under the control.
    HWND combo = FindWindowExA(box, nullptr, "ComboBox", nullptr);
    HWND edit = FindWindowExA(combo ? combo : box, nullptr, "Edit", nullptr);
    // A fatal assertion returns from this helper only, not from the calling test, and it needs a
    // function returning void.
    ASSERT_NE(nullptr, edit);
    SetWindowTextA(edit, path.c_str());
    // The text has to be in the box before this message, since pressing Open makes the dialog read
    // it. The command is built the way a real button click reports itself: id and BN_CLICKED in
    // one parameter, the button's handle in the other.
    SendMessageA(fileDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(fileDialog, IDOK)));
}

// Holds one dialog at a time together with the two rules objects that the dialogs are given by
// address, so a test can look at the rules after an editor has changed them.
class Layouts : public SetupDialogTest {
protected:
    // Opening a second dialog replaces the first object, so a handle from an earlier call must not
    // be used afterwards. The object outlives its window, which lets tests read GetResult once the
    // window is gone.
    HWND Open(Kind kind) {
        switch (kind) {
        case Domestic: dialog = std::make_unique<CSetupDomestic>(&m_settings, &domesticRules); break;
        case Global: dialog = std::make_unique<CSetupGlobal>(&m_settings, &globalRules); break;
        case Consolidator: dialog = std::make_unique<CSetupConsolidator>(&m_settings); break;
        }
        EXPECT_TRUE(dialog->Create());
        return dialog->Handle();
    }
    // Call it after UseIni, whose file it reads, and before Open, so that the list can show the
    // counts. Assigning fresh objects first drops rules left from an earlier file, while the
    // addresses handed to dialogs stay the same.
    void LoadRules() {
        domesticRules = CDomesticRules();
        globalRules = CGlobalRules();
        domesticRules.Load(IniPath());
        globalRules.Load(IniPath());
    }

    std::unique_ptr<fw::Dialog> dialog;
    CDomesticRules domesticRules;
    CGlobalRules globalRules;
};

}  // namespace

TEST_F(Layouts, EachRowShowsAndSavesItsOwnKey) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.caption);
        std::string ini = "[Setup]\nOriginZip=98101\n[Layouts]\n";
        // The value is made from the edit id, for example C:\Old\1000.lyt for the first domestic
        // row, so two rows with swapped keys cannot pass by chance.
        for (const Row& row : *c.rows) ini += std::string(row.key) + "=C:\\Old\\" + std::to_string(row.edit) + ".lyt\n";
        UseIni(ini);
        // Taken before the dialog opens. The loop collects the expected changes separately, and
        // the final comparison gets both, so an unexpected change elsewhere in the settings shows
        // up too.
        const IniContent base = SavedAsIs();
        HWND hwnd = Open(c.kind);
        EXPECT_EQ(c.caption, WindowText(hwnd));
        IniContent changes;
        for (const Row& row : *c.rows) {
            SCOPED_TRACE(row.label);
            HWND edit = GetDlgItem(hwnd, row.edit);
            EXPECT_EQ("C:\\Old\\" + std::to_string(row.edit) + ".lyt", WindowText(edit));
            // Label, edit box and Browse stand together in this order.
            EXPECT_EQ(row.label, WindowText(GetWindow(edit, GW_HWNDPREV)));
            EXPECT_EQ(GetDlgItem(hwnd, row.browse), GetWindow(edit, GW_HWNDNEXT));
            EXPECT_EQ("Browse", WindowText(GetDlgItem(hwnd, row.browse)));
            // The blank and the upper-case extension must come back unchanged, which shows that
            // the text is neither trimmed at the blank nor normalised.
            const std::string typed = "D:\\New " + std::to_string(row.edit) + ".LYT";
            Type(hwnd, row.edit, typed);
            changes["Layouts"][row.key] = typed;
        }
        // Overwrites the first row after the loop, so its expected change has to be replaced as
        // well. The key is expected to remain with an empty value.
        Type(hwnd, c.rows->front().edit, "");  // an empty box stores an empty value
        changes["Layouts"][c.rows->front().key] = "";
        Click(hwnd, IDOK);
        // The window is destroyed by Save, but the dialog object remains and still knows its
        // result.
        EXPECT_FALSE(IsWindow(hwnd));
        EXPECT_EQ(IDOK, dialog->GetResult());
        EXPECT_TRUE(m_messages.empty());
        ExpectIni(base, changes);
    }
}

TEST_F(Layouts, EachBrowseButtonFillsItsOwnRow) {
    const std::string folder = Root() + "Layouts Here\\";
    // These two values make the Browse dialog start in the given folder. The test that does not
    // set them expects a null initial folder instead.
    testsupport::SetZarvelMachine("VistaCompliant", "YES");
    testsupport::SetZarvelMachine("UserDataDirectory", folder);
    std::string chosen;  // what the file dialog answers; empty: cancelled
    int asked = 0;
    HWND hwnd = nullptr;
    // The hook replaces the system dialog and captures local variables by reference, so it must be
    // removed before the test ends. It reads hwnd at the time of the call, which is why one hook
    // serves the three dialogs in turn.
    fw::SetOpenFileHook([&](OPENFILENAMEA& files) {
        ++asked;
        EXPECT_EQ(hwnd, files.hwndOwner);
        EXPECT_STREQ("Select Layout File", files.lpstrTitle);
        // The filter contains null characters, so the length is given explicitly; a plain string
        // comparison would stop after the first part. The parts add up as 20+1+5+1+15+1+3+2 = 48.
        EXPECT_EQ(std::string("Layout Files (*.LYT)\0*.LYT\0All Files (*.*)\0*.*\0\0", 48),
                  std::string(files.lpstrFilter, 48));
        // Filter numbers start at 1, so this preselects the *.LYT entry.
        EXPECT_EQ(1u, files.nFilterIndex);
        EXPECT_STREQ(folder.c_str(), files.lpstrInitialDir);
        // The mask includes the multiple selection flag without expecting it, so the check fails
        // if that flag is set. Other flags are left open.
        EXPECT_EQ(DWORD(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY),
                  files.Flags & (OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT));
        EXPECT_EQ(nullptr, files.lpstrDefExt);
        // The name box starts empty even when the row already holds a path: during the cancelled
        // call below the row contains "typed.lyt".
        EXPECT_EQ("", std::string(files.lpstrFile));
        if (chosen.empty()) return false;
        // Strictly less, because the buffer must also hold the terminating null that lstrcpynA
        // writes.
        EXPECT_LT(chosen.size(), files.nMaxFile);
        lstrcpynA(files.lpstrFile, chosen.c_str(), static_cast<int>(files.nMaxFile));
        return true;
    });
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.caption);
        UseIni("[Layouts]\n");
        const std::string before = IniText();
        const IniContent base = SavedAsIs();
        hwnd = Open(c.kind);
        IniContent changes;
        for (const Row& row : *c.rows) {
            // Derived from the Browse id, for example C:\Chosen\1001.LYT, so a button that fills a
            // neighbouring row is noticed.
            chosen = "C:\\Chosen\\" + std::to_string(row.browse) + ".LYT";
            Click(hwnd, row.browse);
            EXPECT_EQ(chosen, ItemText(hwnd, row.edit)) << row.label;
            changes["Layouts"][row.key] = chosen;
        }
        // One click must open exactly one file dialog. The counter is shared by the three cases
        // and is therefore reset here and again after the cancelled call.
        EXPECT_EQ(static_cast<int>(c.rows->size()), asked);
        asked = 0;
        // Cancelling the browser keeps what the box holds.
        const Row& first = c.rows->front();
        Type(hwnd, first.edit, "typed.lyt");
        chosen.clear();
        Click(hwnd, first.browse);
        EXPECT_EQ("typed.lyt", ItemText(hwnd, first.edit));
        changes["Layouts"][first.key] = "typed.lyt";
        asked = 0;
        // Nothing is stored until Save.
        EXPECT_EQ(before, IniText());
        Click(hwnd, IDOK);
        ExpectIni(base, changes);
    }
    fw::SetOpenFileHook(nullptr);
}

TEST_F(Layouts, WithoutTheLabelProgramsFolderTheSystemChooses) {
    UseIni("[Layouts]\n");
    // The check inside the hook proves nothing if the hook is not called, so this flag records
    // that it ran. A null initial folder leaves the choice to Windows.
    bool asked = false;
    fw::SetOpenFileHook([&](OPENFILENAMEA& files) {
        asked = true;
        EXPECT_EQ(nullptr, files.lpstrInitialDir);
        return false;
    });
    HWND hwnd = Open(Consolidator);
    Click(hwnd, kConsolidatorRows[0].browse);
    fw::SetOpenFileHook(nullptr);
    EXPECT_TRUE(asked);
}

// Runs without the hook, so the real system dialog opens. The file has to exist on disk because
// the dialog is opened with the flag that demands an existing file.
TEST_F(Layouts, TheRealFileDialogFillsTheRow) {
    const std::string folder = Root() + "Layouts Here\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string file = folder + "Express.LYT";
    ASSERT_TRUE(testsupport::WriteFileText(file, "layout"));
    testsupport::SetZarvelMachine("VistaCompliant", "YES");
    testsupport::SetZarvelMachine("UserDataDirectory", folder);
    UseIni("[Layouts]\n");
    HWND hwnd = Open(Domestic);
    // Queued before the click, because the click does not come back until the file dialog has been
    // closed by this script.
    m_script.Then([&](HWND files) {
        EXPECT_EQ("Select Layout File", WindowText(files));
        EXPECT_EQ("Layouts Here", WindowText(GetDlgItem(files, 1137)));  // the folder it opened in
        ChooseFile(files, file);
    });
    Click(hwnd, IDC_DOM_MEDIA_BROWSE);
    EXPECT_EQ(file, ItemText(hwnd, IDC_DOM_MEDIA));
}

TEST_F(Layouts, APathLongerThanTheSettingsKeepIsRefusedNotCut) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.caption);
        UseIni("[Layouts]\nMediaMail=C:\\m.lyt\n");
        const std::string before = IniText();
        HWND hwnd = Open(c.kind);
        // The last row is used here, while other tests work on the first: APO/FPO, First Class
        // Mail and Domestic Parcel Select.
        const Row& row = c.rows->back();
        // 3 characters for the drive, 252 for the name and 4 for the extension make 259, the
        // longest path accepted. Adding one "X" gives 260, which must be refused.
        const std::string longest = "C:\\" + std::string(252, 'p') + ".LYT";  // 259 characters
        ASSERT_EQ(259u, longest.size());
        m_messages.clear();
        Paste(hwnd, row.edit, longest + "X");
        Click(hwnd, IDOK);
        EXPECT_TRUE(IsWindow(hwnd));
        ASSERT_EQ(1u, m_messages.size());
        EXPECT_NE(std::string::npos, m_messages[0].text.find("259 characters"));
        // The focus shows the user which row was refused.
        EXPECT_EQ(GetDlgItem(hwnd, row.edit), GetFocus());
        EXPECT_EQ(before, IniText());
        // The refusal must leave the settings object untouched as well as the file. In the
        // consolidator case this is the very row that was refused.
        EXPECT_EQ("", m_settings.GetLayout(CSettings::LayoutConsolidatedParcelSelect));
        Paste(hwnd, row.edit, longest);
        Click(hwnd, IDOK);
        EXPECT_FALSE(IsWindow(hwnd));
        EXPECT_EQ(longest, Stored("Layouts", row.key));
    }
}

TEST_F(Layouts, AFailedSaveIsToldAndTheObjectKept) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.caption);
        UseIni("[Layouts]\n");
        HWND hwnd = Open(c.kind);
        const Row& row = c.rows->front();
        Type(hwnd, row.edit, "new.lyt");
        m_messages.clear();
        // The lock covers only the first press of Save, so the later saves in this loop can
        // succeed.
        LockIni(true);
        Click(hwnd, IDOK);
        LockIni(false);
        EXPECT_TRUE(IsWindow(hwnd));
        ASSERT_EQ(1u, m_messages.size());
        EXPECT_NE(std::string::npos, m_messages[0].text.find("could not be written"));
        // Saving a copy reveals what the object holds. Had the failed Save left "new.lyt" in it,
        // the copy would now write that to the file and the next check would fail.
        CSettings saved = m_settings;
        saved.Save();
        EXPECT_EQ("", Stored("Layouts", row.key));
        // The box still holds the typed text, so a second press stores it without retyping.
        Click(hwnd, IDOK);
        EXPECT_EQ("new.lyt", Stored("Layouts", row.key));
    }
}

TEST_F(Layouts, ClassListsShowTheRuleCounts) {
    UseIni(
        "[Priority Mail]\nCount=2\nRule1=All,0,16,1,8\nRule2=Ground,0,32,1,8\n"
        "[First Class Mail Intl]\nCount=1\nRule1=All,0,64\n");
    LoadRules();
    struct ListCase {
        Kind kind;
        const std::vector<std::string>* classes;
        const char* withRules;
        const char* count;
    };
    for (const ListCase& c : {ListCase{Domestic, &kDomesticClasses, "Priority Mail", "2"},
                              ListCase{Global, &kGlobalClasses, "First Class Mail Intl", "1"}}) {
        HWND hwnd = Open(c.kind);
        auto rows = ListRows(hwnd, IDC_CLASSES_LIST);
        // Fatal, because the loop below indexes both lists with the same counter.
        ASSERT_EQ(c.classes->size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(c.classes->at(i), rows[i][0]);
            // One class has rules in the file; the others must show "0" rather than an empty cell.
            EXPECT_EQ(rows[i][0] == c.withRules ? c.count : "0", rows[i][1]) << rows[i][0];
        }
        HWND header = reinterpret_cast<HWND>(SendMessageA(GetDlgItem(hwnd, IDC_CLASSES_LIST), LVM_GETHEADER, 0, 0));
        char title[64] = {};
        HDITEMA item = {};
        item.mask = HDI_TEXT;
        item.pszText = title;
        item.cchTextMax = sizeof title;
        // Asks the list's header control for column 1, the second column, since columns count from
        // 0. The text arrives in the title buffer.
        SendMessageA(header, HDM_GETITEMA, 1, reinterpret_cast<LPARAM>(&item));
        EXPECT_STREQ("Active rules", title);
        // A column of width 0 would be present but invisible.
        EXPECT_GT(fw::ListView(GetDlgItem(hwnd, IDC_CLASSES_LIST)).GetColumnWidth(1), 0);
        EXPECT_EQ("Double-click to edit", ItemText(hwnd, IDC_CLASSES_HINT));
    }
}

TEST_F(Layouts, TheRulesSwitchKeepsEveryRule) {
    struct SwitchCase {
        Kind kind;
        const char* key;
    };
    for (const SwitchCase& c : {SwitchCase{Domestic, "EnableDomesticRules"}, SwitchCase{Global, "EnableGlobalRules"}}) {
        SCOPED_TRACE(c.key);
        UseIni("[Priority Mail]\nCount=1\nRule1=All,0,16,1,8\n");
        LoadRules();
        const IniContent base = SavedAsIs();
        HWND hwnd = Open(c.kind);
        // The file has no switch key at this point, so a missing key counts as switched on.
        EXPECT_TRUE(IsChecked(hwnd, IDC_CLASSES_ENABLE_RULES));
        EXPECT_TRUE(IsEnabled(hwnd, IDC_CLASSES_LIST));
        EXPECT_TRUE(IsEnabled(hwnd, IDC_CLASSES_HINT));
        Click(hwnd, IDC_CLASSES_ENABLE_RULES);
        EXPECT_FALSE(IsEnabled(hwnd, IDC_CLASSES_LIST));
        EXPECT_FALSE(IsEnabled(hwnd, IDC_CLASSES_HINT));
        Click(hwnd, IDOK);
        // The base includes the stored rule, so this expects the switch to be the one difference:
        // turning rules off must not delete them.
        ExpectIni(base, {{"Setup", {{c.key, "0"}}}});

        // Second half: start from a stored 0 and switch on again. The list must become usable as
        // soon as the box is clicked, before Save.
        UseIni(std::string("[Setup]\n") + c.key + "=0\n");
        hwnd = Open(c.kind);
        EXPECT_FALSE(IsChecked(hwnd, IDC_CLASSES_ENABLE_RULES));
        EXPECT_FALSE(IsEnabled(hwnd, IDC_CLASSES_LIST));
        Click(hwnd, IDC_CLASSES_ENABLE_RULES);
        EXPECT_TRUE(IsEnabled(hwnd, IDC_CLASSES_LIST));
        Click(hwnd, IDOK);
        EXPECT_EQ("1", Stored("Setup", c.key));
    }
}

TEST_F(Layouts, RulesSavedInTheEditorAreWrittenAtOnceAndOutliveCancel) {
    UseIni("[Setup]\nOriginZip=98101\n[Media Mail]\nCount=1\nRule1=All,0,16,1,8\n");
    LoadRules();
    HWND hwnd = Open(Domestic);
    const int mediaMail = 19;
    SelectRow(hwnd, IDC_CLASSES_LIST, mediaMail);
    SelectRow(hwnd, IDC_CLASSES_LIST, 0);  // the row last selected counts, not the place clicked
    SelectRow(hwnd, IDC_CLASSES_LIST, mediaMail);
    // Runs inside the rule editor that the double-click below opens, so it has to be queued first.
    // The double-click returns once the editor is closed.
    m_script.Then([](HWND rules) {
        EXPECT_EQ("Media Mail Rules", WindowText(rules));
        SelectRow(rules, IDC_RULES_LIST, 0);
        Click(rules, IDC_RULES_REMOVE);
        Click(rules, IDOK);
    });
    DoubleClickList(hwnd, IDC_CLASSES_LIST);
    EXPECT_EQ("0", ListRows(hwnd, IDC_CLASSES_LIST)[mediaMail][1]);
    // A class whose last rule is removed loses its Count key; it is not stored as 0. The setup
    // dialog is still open here, which shows that the write did not wait for its Save.
    EXPECT_EQ("<absent>", Stored("Media Mail", "Count"));
    EXPECT_EQ(0, domesticRules.GetCount("Media Mail"));

    m_script.Then([](HWND rules) {
        Click(rules, IDC_RULES_ADD);
        Click(rules, IDOK);
    });
    // Second in the queue: the click on Add in the previous script opens this dialog, and that
    // script goes on to its own OK after this one has closed.
    m_script.Then([](HWND addRule) { Click(addRule, IDOK); });
    DoubleClickList(hwnd, IDC_CLASSES_LIST);
    EXPECT_EQ("1", ListRows(hwnd, IDC_CLASSES_LIST)[mediaMail][1]);
    // The limits are stored in sixteenths of a pound, so the untouched upper limit of 1120 is 70
    // pounds (70 x 16).
    EXPECT_EQ("All,0,1120,1,8", Stored("Media Mail", "Rule1"));

    // Cancel in the rule editor changes nothing.
    m_script.Then([](HWND rules) {
        SelectRow(rules, IDC_RULES_LIST, 0);
        Click(rules, IDC_RULES_REMOVE);
        Click(rules, IDCANCEL);
    });
    DoubleClickList(hwnd, IDC_CLASSES_LIST);
    EXPECT_EQ("1", ListRows(hwnd, IDC_CLASSES_LIST)[mediaMail][1]);
    EXPECT_EQ(1, domesticRules.GetCount("Media Mail"));

    // Cancel drops what the setup dialog itself holds, but the rules were already written by the
    // editor's own OK.
    Click(hwnd, IDCANCEL);
    EXPECT_EQ("All,0,1120,1,8", Stored("Media Mail", "Rule1"));
}

TEST_F(Layouts, InternationalRulesGoToTheirOwnStore) {
    UseIni("[Priority Mail Intl Env]\nCount=1\nRule1=All,0,64\n");
    LoadRules();
    HWND hwnd = Open(Global);
    SelectRow(hwnd, IDC_CLASSES_LIST, 6);
    m_script.Then([](HWND rules) {
        EXPECT_EQ("Priority Mail Intl Env Rules", WindowText(rules));
        // The stored 64 is shown as 4 pounds and 0 ounces (64 / 16 = 4, remainder 0). The outer
        // parentheses keep the preprocessor from splitting the braced list at its commas.
        EXPECT_EQ((std::vector<std::vector<std::string>>{{"All", "0", "0", "4", "0"}}), ListRows(rules, IDC_RULES_LIST));
        Click(rules, IDC_RULES_ADD);
        Click(rules, IDOK);
    });
    m_script.Then([](HWND addRule) {
        Choose(addRule, IDC_RULE_SERVICE, "Worldwide Express");
        Choose(addRule, IDC_RULE_MAX_POUNDS, "4");
        Click(addRule, IDOK);
    });
    DoubleClickList(hwnd, IDC_CLASSES_LIST);
    EXPECT_EQ("2", ListRows(hwnd, IDC_CLASSES_LIST)[6][1]);
    // The 4 pounds chosen above come back as 64, and the new rule is appended after the existing
    // one. International rules have three fields, without the last two of the domestic ones.
    EXPECT_EQ("Worldwide Express,0,64", Stored("Priority Mail Intl Env", "Rule2"));
}

TEST_F(Layouts, WithoutASelectionTheEditorHasNoClassAndChangesNoRule) {
    UseIni("[Priority Mail]\nCount=1\nRule1=All,0,16,1,8\n");
    LoadRules();
    HWND hwnd = Open(Domestic);
    m_script.Then([](HWND rules) {
        // The caption is the class name followed by " Rules", so an empty name leaves the leading
        // blank.
        EXPECT_EQ(" Rules", WindowText(rules));
        EXPECT_TRUE(ListRows(rules, IDC_RULES_LIST).empty());
        Click(rules, IDOK);
    });
    DoubleClickList(hwnd, IDC_CLASSES_LIST);
    EXPECT_EQ("All,0,16,1,8", Stored("Priority Mail", "Rule1"));
    EXPECT_EQ(1, domesticRules.GetCount("Priority Mail"));
}

TEST_F(Layouts, AFailedRulesWriteIsTold) {
    UseIni("[Media Mail]\nCount=1\nRule1=All,0,16,1,8\n");
    LoadRules();
    HWND hwnd = Open(Domestic);
    SelectRow(hwnd, IDC_CLASSES_LIST, 19);
    m_script.Then([&](HWND rules) {
        Click(rules, IDC_RULES_EDIT);
        // Locked after the rule has been changed and just before the editor's OK, so the failure
        // falls on the write itself and not on an earlier step.
        LockIni(true);
        Click(rules, IDOK);
    });
    m_script.Then([](HWND addRule) {
        Choose(addRule, IDC_RULE_SERVICE, "Ground");
        Click(addRule, IDOK);
    });
    DoubleClickList(hwnd, IDC_CLASSES_LIST);
    // Unlocked before the fatal check, which would otherwise leave the test with the file still
    // locked.
    LockIni(false);
    ASSERT_EQ(1u, m_messages.size());
    // The message carries the caption of the setup dialog, not that of the rule editor.
    EXPECT_EQ("Setup Domestic", m_messages[0].caption);
    EXPECT_NE(std::string::npos, m_messages[0].text.find("could not be written"));
}
