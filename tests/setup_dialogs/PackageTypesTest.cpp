// "Setup Package Types": the list is the working copy; OK rewrites section
// PackagingTypes at once, Cancel drops every change. The one-type dialog is
// the opener's; here a scripted editor stands in for it.
#include "setup/CSetupPackageTypes.h"

#include "framework/ListView.h"
#include "resources/SetupDialogIds.h"
#include "tests/setup_support/SetupTestSupport.h"

namespace {

// Small is stored before Large on purpose: the list shows them the other way round, so sorting can
// be told apart from file order.
const char kIni[] =
    "[PackagingTypes]\n"
    "PackagingType1=Small Box,8.00,6.00,4.00\n"
    "PackagingType2=Large Box,20.00,16.50,12.00\n"
    "Count=2\n";

using Rows = std::vector<std::vector<std::string>>;

// Gives the dialog a scripted function in place of the real one-type editor. A test queues answers
// with Reply, clicks, and then inspects what the editor was given and how the list changed.
class PackageTypes : public SetupDialogTest {
protected:
    HWND Open() {
        dialog = std::make_unique<CSetupPackageTypes>(&m_settings, nullptr, [this](HWND owner, PackageTypeTexts& texts) {
            EXPECT_EQ(dialog->Handle(), owner);
            // Recorded before the answer overwrites the texts, so seen holds what the dialog
            // passed in.
            seen.push_back(texts);
            // With no answer left the editor acts as cancelled, which also ends the reopening
            // after a refused name.
            if (replies.empty()) return false;
            bool ok = replies.front().first;
            // The texts are replaced even when the answer is a cancel, so a dialog that ignored
            // the result and took the texts would be caught.
            texts = replies.front().second;
            replies.pop_front();
            return ok;
        });
        EXPECT_TRUE(dialog->Create());
        return dialog->Handle();
    }
    // The selection mark and the selected row are separate states of a list view, so tests check
    // both after the dialog moves the selection.
    int Mark() const { return fw::ListView(dialog->GetItem(IDC_PACKAGE_LIST)).GetSelectionMark(); }
    int Selected() const { return fw::ListView(dialog->GetItem(IDC_PACKAGE_LIST)).GetSelectedIndex(); }
    void Reply(bool ok, PackageTypeTexts texts) { replies.push_back({ok, texts}); }

    std::unique_ptr<CSetupPackageTypes> dialog;
    std::deque<std::pair<bool, PackageTypeTexts>> replies;  // what the editor answers, in turn
    std::vector<PackageTypeTexts> seen;                     // what it was given
};

}  // namespace

TEST_F(PackageTypes, ListsTheStoredTypesSortedWithTwoDecimals) {
    UseIni(kIni);
    HWND hwnd = Open();
    EXPECT_EQ("Setup Package Types", dialog->GetText());
    // Expected in name order, with two decimals for the dimensions read from the file.
    EXPECT_EQ((Rows{{"Large Box", "20.00", "16.50", "12.00"}, {"Small Box", "8.00", "6.00", "4.00"}}),
              ListRows(hwnd, IDC_PACKAGE_LIST));
    EXPECT_TRUE(IsEnabled(hwnd, IDC_PACKAGE_EDIT));
    EXPECT_TRUE(IsEnabled(hwnd, IDC_PACKAGE_REMOVE));
    EXPECT_EQ("OK", ItemText(hwnd, IDOK));
    // Laid out in pixels.
    RECT list;
    GetWindowRect(GetDlgItem(hwnd, IDC_PACKAGE_LIST), &list);
    // Converts the two corners of the rectangle from screen to dialog coordinates, so the figures
    // below do not depend on where the window stands.
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&list), 2);
    EXPECT_EQ(15, list.left);
    EXPECT_EQ(45, list.top);
    EXPECT_EQ(365, list.right - list.left);
    EXPECT_EQ(109, list.bottom - list.top);
    const RECT frame = dialog->GetWindowRect();
    // The client area is 395 wide and 208 high; the frame adds a border on both sides and, for the
    // height, the caption. The system is asked for those sizes because they vary between machines.
    EXPECT_EQ(395 + 2 * GetSystemMetrics(SM_CXDLGFRAME), frame.right - frame.left);
    EXPECT_EQ(208 + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYDLGFRAME), frame.bottom - frame.top);
}

TEST_F(PackageTypes, WithNoTypesEditAndRemoveStartDisabledAndNeverActAlone) {
    UseIni("");
    HWND hwnd = Open();
    EXPECT_FALSE(IsEnabled(hwnd, IDC_PACKAGE_EDIT));
    EXPECT_FALSE(IsEnabled(hwnd, IDC_PACKAGE_REMOVE));

    UseIni(kIni);
    hwnd = Open();
    // With types present the buttons are enabled although no row is selected. The commands are
    // sent straight to the dialog, which must answer with a message instead of acting.
    dialog->Send(WM_COMMAND, MAKEWPARAM(IDC_PACKAGE_EDIT, BN_CLICKED), 0);
    dialog->Send(WM_COMMAND, MAKEWPARAM(IDC_PACKAGE_REMOVE, BN_CLICKED), 0);
    ASSERT_EQ(2u, m_messages.size());
    EXPECT_EQ("Please select a package type to edit.", m_messages[0].text);
    EXPECT_EQ("Please select a package type to remove.", m_messages[1].text);
    EXPECT_EQ("Setup Package Types", m_messages[1].caption);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(2u, ListRows(hwnd, IDC_PACKAGE_LIST).size());
    // A double-click with no row selected opens nothing.
    DoubleClickList(hwnd, IDC_PACKAGE_LIST);
    EXPECT_TRUE(seen.empty());
}

TEST_F(PackageTypes, AddedTypeTakesItsSortedPlaceAndOkWritesInListOrder) {
    UseIni(kIni);
    HWND hwnd = Open();
    Reply(true, {"Medium Box", "12", "10", ""});
    Click(hwnd, IDC_PACKAGE_ADD);
    ASSERT_EQ(1u, seen.size());
    // The joined text is empty only if the four fields are, so a new type starts without presets.
    EXPECT_EQ("", seen[0].name + seen[0].length + seen[0].width + seen[0].height);
    // The list keeps the dimensions as typed. They are formatted when saved: "12" becomes 12.00
    // and the empty height 0.00, as the expected file below shows.
    EXPECT_EQ((Rows{{"Large Box", "20.00", "16.50", "12.00"},
                    {"Medium Box", "12", "10", ""},
                    {"Small Box", "8.00", "6.00", "4.00"}}),
              ListRows(hwnd, IDC_PACKAGE_LIST));
    EXPECT_EQ(1, Mark());
    EXPECT_EQ(1, Selected());
    Click(hwnd, IDOK);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(IDOK, dialog->GetResult());
    // The chosen name is that of the row selected when OK is pressed, here the type just added.
    EXPECT_EQ("Medium Box", dialog->GetChosenTypeName());
    IniContent expected = ParseIni(kIni);
    // The whole section is replaced in the expectation, so a leftover or missing key counts as a
    // difference. Small Box moves from number 2 to 3 because numbering follows the list.
    expected["packagingtypes"] = {{"packagingtype1", "Large Box,20.00,16.50,12.00"},
                                  {"packagingtype2", "Medium Box,12.00,10.00,0.00"},
                                  {"packagingtype3", "Small Box,8.00,6.00,4.00"},
                                  {"count", "3"}};
    EXPECT_EQ("", DescribeDifferences(expected, ParseIni(IniText())));
}

TEST_F(PackageTypes, EditPresetsTheRowAndARenameMovesIt) {
    UseIni(kIni);
    HWND hwnd = Open();
    SelectRow(hwnd, IDC_PACKAGE_LIST, 0);
    Reply(true, {"Tiny Box", "2", "2", "2"});
    DoubleClickList(hwnd, IDC_PACKAGE_LIST);
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ("Large Box", seen[0].name);
    EXPECT_EQ("20.00", seen[0].length);
    EXPECT_EQ("16.50", seen[0].width);
    EXPECT_EQ("12.00", seen[0].height);
    // "Tiny Box" sorts after "Small Box", so the renamed row moves from index 0 to 1 and takes the
    // selection with it.
    EXPECT_EQ((Rows{{"Small Box", "8.00", "6.00", "4.00"}, {"Tiny Box", "2", "2", "2"}}),
              ListRows(hwnd, IDC_PACKAGE_LIST));
    EXPECT_EQ(1, Mark());
    EXPECT_EQ(1, Selected());

    // Same name: the row stays and takes the new dimensions.
    Reply(true, {"Tiny Box", "3", "3", "3"});
    // No row is selected again here: the edit works on the row that the rename left selected.
    Click(hwnd, IDC_PACKAGE_EDIT);
    EXPECT_EQ((Rows{{"Small Box", "8.00", "6.00", "4.00"}, {"Tiny Box", "3", "3", "3"}}),
              ListRows(hwnd, IDC_PACKAGE_LIST));
    // Cancel in the editor changes nothing.
    Reply(false, {"Whatever", "1", "1", "1"});
    Click(hwnd, IDC_PACKAGE_EDIT);
    EXPECT_EQ("Tiny Box", ListRows(hwnd, IDC_PACKAGE_LIST)[1][0]);

    Click(hwnd, IDOK);
    EXPECT_EQ("Tiny Box", dialog->GetChosenTypeName());
    EXPECT_EQ("Tiny Box,3.00,3.00,3.00", Stored("PackagingTypes", "PackagingType2"));
}

TEST_F(PackageTypes, RemoveSelectsTheRowInItsPlace) {
    UseIni(
        "[PackagingTypes]\nPackagingType1=A,1,1,1\nPackagingType2=B,2,2,2\nPackagingType3=C,3,3,3\nCount=3\n");
    HWND hwnd = Open();
    SelectRow(hwnd, IDC_PACKAGE_LIST, 1);
    Click(hwnd, IDC_PACKAGE_REMOVE);
    EXPECT_TRUE(m_messages.empty());  // no question
    EXPECT_EQ((Rows{{"A", "1.00", "1.00", "1.00"}, {"C", "3.00", "3.00", "3.00"}}), ListRows(hwnd, IDC_PACKAGE_LIST));
    // With B gone, C moves up to index 1 and is selected, so repeated clicks on Remove keep
    // working down the list.
    EXPECT_EQ(1, Mark());
    Click(hwnd, IDC_PACKAGE_REMOVE);  // the last row: the new last row is selected
    EXPECT_EQ(0, Mark());
    EXPECT_EQ(0, Selected());
    Click(hwnd, IDC_PACKAGE_REMOVE);  // the only row
    EXPECT_TRUE(ListRows(hwnd, IDC_PACKAGE_LIST).empty());
    EXPECT_FALSE(IsEnabled(hwnd, IDC_PACKAGE_EDIT));
    EXPECT_FALSE(IsEnabled(hwnd, IDC_PACKAGE_REMOVE));
    Click(hwnd, IDOK);
    EXPECT_EQ("", dialog->GetChosenTypeName());
    // An empty list is stored as a count of 0 with the numbered keys removed, so old entries do
    // not stay behind.
    EXPECT_EQ("0", Stored("PackagingTypes", "Count"));
    EXPECT_EQ("<absent>", Stored("PackagingTypes", "PackagingType1"));
}

TEST_F(PackageTypes, CancelDropsEveryChange) {
    UseIni(kIni);
    const std::string before = IniText();
    HWND hwnd = Open();
    Reply(true, {"Medium Box", "1", "1", "1"});
    Click(hwnd, IDC_PACKAGE_ADD);
    SelectRow(hwnd, IDC_PACKAGE_LIST, 0);
    Click(hwnd, IDC_PACKAGE_REMOVE);
    Click(hwnd, IDCANCEL);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(IDCANCEL, dialog->GetResult());
    EXPECT_EQ(before, IniText());
    // The settings object must be unchanged too; otherwise a later save from elsewhere would write
    // the dropped changes.
    EXPECT_EQ(2, m_settings.GetPackagingTypeCount());
}

TEST_F(PackageTypes, NamesTheSettingsCannotKeepAreRefusedAndTheEditorReopens) {
    UseIni(kIni);
    HWND hwnd = Open();
    // One click on Add uses these three answers in turn. A comma separates the stored fields, so
    // it cannot be part of a name; 128 characters is one too many and 127 just fits.
    Reply(true, {"Box, large", "1", "2", "3"});
    Reply(true, {std::string(128, 'n'), "1", "2", "3"});
    Reply(true, {std::string(127, 'n'), "1", "2", "3"});
    Click(hwnd, IDC_PACKAGE_ADD);
    ASSERT_EQ(3u, seen.size());
    EXPECT_EQ("Box, large", seen[1].name);  // reopened with what was typed
    EXPECT_EQ("3", seen[2].height);
    ASSERT_EQ(2u, m_messages.size());
    EXPECT_EQ("A package type name can hold at most 127 characters and no comma.", m_messages[0].text);
    EXPECT_EQ("Setup Package Types", m_messages[0].caption);
    EXPECT_EQ(3u, ListRows(hwnd, IDC_PACKAGE_LIST).size());
    Click(hwnd, IDOK);
    // The name of n's lands between "Large Box" and "Small Box", so sorting ignores case: by
    // character code a lower-case n would come after the capital S.
    EXPECT_EQ(std::string(127, 'n') + ",1.00,2.00,3.00", Stored("PackagingTypes", "PackagingType2"));
}

TEST_F(PackageTypes, AtMost127Types) {
    std::string ini = "[PackagingTypes]\n";
    // Adding 1000 gives names of equal length, T1001 to T1127, so text order and number order
    // agree.
    for (int n = 1; n <= 127; ++n) ini += "PackagingType" + std::to_string(n) + "=T" + std::to_string(1000 + n) + ",1,1,1\n";
    UseIni(ini + "Count=127\n");
    HWND hwnd = Open();
    Reply(true, {"One more", "1", "1", "1"});
    Click(hwnd, IDC_PACKAGE_ADD);
    // The limit is checked before the editor opens, so nobody types a type that cannot be kept.
    // The queued answer is therefore still there and is cleared at the end.
    EXPECT_TRUE(seen.empty());
    ASSERT_EQ(1u, m_messages.size());
    EXPECT_EQ("At most 127 package types can be kept.", m_messages[0].text);
    EXPECT_EQ(127u, ListRows(hwnd, IDC_PACKAGE_LIST).size());
    replies.clear();
}

TEST_F(PackageTypes, AFailedSaveIsToldAndTheListKept) {
    UseIni(kIni);
    HWND hwnd = Open();
    Reply(true, {"Medium Box", "1", "1", "1"});
    Click(hwnd, IDC_PACKAGE_ADD);
    LockIni(true);
    Click(hwnd, IDOK);
    EXPECT_TRUE(IsWindow(hwnd));
    ASSERT_EQ(1u, m_messages.size());
    EXPECT_EQ("Setup Package Types", m_messages[0].caption);
    LockIni(false);
    // The same dialog is saved again without adding the type a second time; a count of 3 shows
    // that the failed save lost nothing.
    Click(hwnd, IDOK);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ("3", Stored("PackagingTypes", "Count"));
}
