// The translation, weight-unit and date-format dialogs of the lookup and
// post-back package pages, and the date-format preview.
#include "setup/CSetupDateFormat.h"
#include "setup/CSetupLookupTransformation.h"
#include "setup/CSetupPostbackTransformation.h"
#include "setup/DateFormatPreview.h"
#include "setup/TranslationTargets.h"
#include "setup/WeightUnitDialog.h"

#include <commctrl.h>

#include "integration/CLookup.h"
#include "integration/CPostBack.h"
#include "resources/IntegrationSetupDialogIds.h"
#include "tests/setup_support/SetupTestSupport.h"
#include "tests/support/TextFit.h"

namespace {

class Translation : public SetupDialogTest {};

// One translation dialog: its section, its headers and which box is typed.
struct Kind {
    // Given to SCOPED_TRACE, so a failure inside the loops tells which dialog it came from.
    const char* name;
    const char* section;
    std::vector<std::string> headers;
    // Points at a list owned elsewhere, which must outlive the static table in Kinds().
    const std::vector<std::string>* choices;
    // True when the typed database value is the key in the settings file and the program value
    // stands after the equals sign. False turns this round: the chosen program value is the key
    // and the typed text its value.
    bool keyIsTyped;
    const char* emptyMessage;
    int focusOnEmpty;
    // Takes both objects so that one signature serves all three dialogs, though each maker uses
    // just one of them. The other may be null, as in the delete test, which passes no CPostBack to
    // the first kind.
    std::function<std::unique_ptr<fw::Dialog>(CLookup*, CPostBack*)> make;
};

const std::vector<Kind>& Kinds() {
    // Built on the first call and kept for the whole run, so the references the tests hold into it
    // stay valid.
    static const std::vector<Kind> kinds = {
        {"lookup mail class", "LookupTransformMailClass", {"Database Value", "Mail Class"},
         &TranslationMailClasses(), true, "You must provide a value.", IDC_TRANSLATION_VALUE,
         [](CLookup* l, CPostBack*) { return std::make_unique<CSetupLookupTransformation>(l, 1); }},
        {"lookup tracking type", "LookupTransformTrackingType", {"Database Value", "Tracking Type"},
         &TranslationTrackingTypes(), true, "You must provide a value.", IDC_TRANSLATION_VALUE,
         [](CLookup* l, CPostBack*) { return std::make_unique<CSetupLookupTransformation>(l, 2); }},
        {"post back mail class", "PostbackTransformMailClass", {"Mail Class", "Database Value"},
         &TranslationMailClasses(), false, "You must provide a translation value.", IDC_TRANSLATION_TARGET,
         [](CLookup*, CPostBack* p) { return std::make_unique<CSetupPostbackTransformation>(p); }},
    };
    return kinds;
}

std::vector<std::string> Headers(HWND dialog) {
    HWND header = reinterpret_cast<HWND>(SendDlgItemMessageA(dialog, IDC_TRANSLATION_LIST, LVM_GETHEADER, 0, 0));
    std::vector<std::string> texts;
    // Both headers of a Kind have two entries, one for each column of the list.
    for (int i = 0; i < 2; ++i) {
        // Made anew for each column, so a header that can't be read gives an empty text and not
        // the one before it.
        char text[64] = {};
        HDITEMA item{};
        item.mask = HDI_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(header, HDM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
        texts.push_back(text);
    }
    return texts;
}

// Types a database value and chooses a program value, then Add.
void Add(HWND dialog, const Kind& kind, const std::string& typed, const std::string& chosen) {
    Type(dialog, IDC_TRANSLATION_VALUE, typed);
    // A failed assertion here leaves only this helper. The calling test is marked as failed but
    // runs on, so later row comparisons may fail as a consequence.
    ASSERT_TRUE(Choose(dialog, IDC_TRANSLATION_TARGET, chosen));
    Click(dialog, IDC_TRANSLATION_ADD);
}

// Hands the dialog the notification that a list view sends its parent when a key goes down. No
// real key press or keyboard focus is needed, so this works on a window that isn't in front.
void PressDelete(HWND dialog) {
    NMLVKEYDOWN key{};
    key.hdr.hwndFrom = GetDlgItem(dialog, IDC_TRANSLATION_LIST);
    key.hdr.idFrom = IDC_TRANSLATION_LIST;
    key.hdr.code = LVN_KEYDOWN;
    key.wVKey = VK_DELETE;
    SendMessageA(dialog, WM_NOTIFY, IDC_TRANSLATION_LIST, reinterpret_cast<LPARAM>(&key));
}

int SelectedRow(HWND dialog) {
    // Starting at -1 searches from the top and includes row 0. The result is the first selected
    // row, or -1 when none is selected.
    return static_cast<int>(SendDlgItemMessageA(dialog, IDC_TRANSLATION_LIST, LVM_GETNEXTITEM, -1, LVNI_SELECTED));
}

}  // namespace

TEST_F(Translation, EditsTheListAndSaveRewritesTheSectionAtOnce) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        // Two different program values are needed, so that replacing one with the other can be
        // seen in the rows.
        const std::string second = (*kind.choices)[1];
        const std::string first = (*kind.choices)[0];
        // Seeds one pair, written in the direction this section uses. With typed keys the line is
        // "pri=" and the first choice; otherwise it is the first choice, then "=P1".
        UseIni(std::string("[") + kind.section + "]\n" + (kind.keyIsTyped ? "pri" : first) + "=" +
               (kind.keyIsTyped ? first : "P1") + "\n");
        CLookup lookup;
        CPostBack postBack;
        auto dialog = kind.make(&lookup, &postBack);
        ASSERT_TRUE(dialog->Create());
        HWND hwnd = dialog->Handle();
        EXPECT_EQ("Setup Translation", dialog->GetText());
        EXPECT_EQ(kind.headers, Headers(hwnd));
        EXPECT_EQ(*kind.choices, ListItems(hwnd, IDC_TRANSLATION_TARGET));
        // The first program value is already chosen when the dialog opens, so the refusal below
        // can only be about the empty box.
        EXPECT_EQ(first, ChosenText(hwnd, IDC_TRANSLATION_TARGET));
        ASSERT_EQ(1u, ListRows(hwnd, IDC_TRANSLATION_LIST).size());

        // An empty database value is refused.
        Type(hwnd, IDC_TRANSLATION_VALUE, "");
        Click(hwnd, IDC_TRANSLATION_ADD);
        // Index 0 is right on each pass because the messages are cleared at the end of the loop.
        // The ASSERT also guards the indexing on the next lines.
        ASSERT_EQ(1u, m_messages.size());
        EXPECT_EQ(kind.emptyMessage, m_messages[0].text);
        EXPECT_EQ("Setup Translation", m_messages[0].caption);
        EXPECT_EQ(GetDlgItem(hwnd, kind.focusOnEmpty), GetFocus());

        std::vector<std::vector<std::string>> rows;
        if (kind.keyIsTyped) {
            Add(hwnd, kind, "PRI", second);  // the listed row, in another case
            Add(hwnd, kind, "MM", first);
            // The key matches "MM" without regard to case, so no third row appears: the row keeps
            // its first spelling "MM" and takes the second program value.
            Add(hwnd, kind, "mm", second);
            rows = {{"pri", second}, {"MM", second}};
        } else {
            Add(hwnd, kind, "P2", first);  // replaces the listed row's value
            // This program value isn't listed yet, so it makes a new row, while the Add before it
            // turned "P1" into "P2" in the seeded one.
            Add(hwnd, kind, "SEC", second);
            rows = {{first, "P2"}, {second, "SEC"}};
        }
        EXPECT_EQ(rows, ListRows(hwnd, IDC_TRANSLATION_LIST));
        // After an Add the box is empty and has the focus again, ready for the next pair.
        EXPECT_EQ("", ItemText(hwnd, IDC_TRANSLATION_VALUE));
        EXPECT_EQ(GetDlgItem(hwnd, IDC_TRANSLATION_VALUE), GetFocus());

        Click(hwnd, IDOK);
        EXPECT_EQ(IDOK, dialog->GetResult());
        // Parallel lists: keys[i] belongs to values[i].
        std::vector<std::string> keys, values;
        if (std::string(kind.section) == "PostbackTransformMailClass")
            postBack.GetTransformMailClass(keys, values);
        else if (std::string(kind.section) == "LookupTransformMailClass")
            lookup.GetTransformMailClass(keys, values);
        else
            lookup.GetTransformTrackingType(keys, values);
        // Must be an ASSERT, as the loop below indexes keys by position. That loop also holds the
        // saved pairs to the order of the rows on screen.
        ASSERT_EQ(2u, keys.size());
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(rows[i][0], keys[i]);
            EXPECT_EQ(rows[i][1], values[i]);
        }
        // The fixture lives through all the passes, so without this the next kind would find this
        // pass's refusal at index 0.
        m_messages.clear();
    }
}

// A settings file that cannot be written: every translation dialog tells so
// and stays open with its list, so nothing typed is lost.
TEST_F(Translation, SaveThatCannotBeWrittenIsToldAndTheDialogStays) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        UseIni(std::string("[") + kind.section + "]\nA=B\n");
        CLookup lookup;
        CPostBack postBack;
        auto dialog = kind.make(&lookup, &postBack);
        ASSERT_TRUE(dialog->Create());
        HWND hwnd = dialog->Handle();
        // Drops whatever was told while the dialog was made, so that the count of one below covers
        // the save alone.
        m_messages.clear();
        // The file has to go first, since a folder can't be created under a name that a file still
        // holds.
        ASSERT_TRUE(DeleteFileA(IniPath().c_str()));
        ASSERT_TRUE(CreateDirectoryA(IniPath().c_str(), nullptr));  // its place taken by a folder
        Click(hwnd, IDOK);
        // Done before the assertions, because a failing ASSERT would leave the test with the
        // folder still in place. The next pass also needs the path free to write its own settings
        // file.
        RemoveDirectoryA(IniPath().c_str());
        EXPECT_TRUE(IsWindow(hwnd));
        ASSERT_EQ(1u, m_messages.size());
        EXPECT_EQ("Setup Translation", m_messages[0].caption);
        EXPECT_NE(std::string::npos, m_messages[0].text.find("could not be written")) << m_messages[0].text;
        EXPECT_EQ(1u, ListRows(hwnd, IDC_TRANSLATION_LIST).size());
    }
}

TEST_F(Translation, DeleteWalksUpTheListAndCancelWritesNothing) {
    const Kind& kind = Kinds()[0];
    UseIni("[LookupTransformMailClass]\nA=Media Mail\nB=Library Mail\nC=Priority Mail\n");
    // The whole file text is kept, so the comparison at the end would notice any change in it, not
    // just one in this section.
    const std::string before = IniText();
    CLookup lookup;
    auto dialog = kind.make(&lookup, nullptr);
    ASSERT_TRUE(dialog->Create());
    HWND hwnd = dialog->Handle();
    // No row is selected in a newly opened dialog, so Delete only asks for a selection and all
    // three rows stay.
    Click(hwnd, IDC_TRANSLATION_DELETE);
    EXPECT_EQ("Please select a translation to delete.", LastMessage());
    EXPECT_EQ(3u, ListRows(hwnd, IDC_TRANSLATION_LIST).size());

    SelectRow(hwnd, IDC_TRANSLATION_LIST, 2);
    PressDelete(hwnd);  // the last row: the one above is selected
    EXPECT_EQ(1, SelectedRow(hwnd));
    // The button and the Delete key take turns, so both are held to the same selection rule.
    // Removing C (row 2) selects B (row 1), removing B selects A (row 0), and removing A leaves an
    // empty list with -1.
    Click(hwnd, IDC_TRANSLATION_DELETE);
    EXPECT_EQ(0, SelectedRow(hwnd));
    PressDelete(hwnd);
    EXPECT_TRUE(ListRows(hwnd, IDC_TRANSLATION_LIST).empty());
    EXPECT_EQ(-1, SelectedRow(hwnd));
    // Leaves an unsaved row behind as well as the three deletions, so Cancel has both kinds of
    // edit to discard.
    Add(hwnd, kind, "Z", "Media Mail");
    Click(hwnd, IDCANCEL);
    EXPECT_EQ(IDCANCEL, dialog->GetResult());
    EXPECT_EQ(before, IniText());
}

TEST_F(Translation, WeightUnitShowsAndSetsTheFlagOnlyInTheObject) {
    // The two flags start with opposite values, so a dialog that showed a fixed default would fail
    // in one of the two halves.
    UseIni("[Lookup]\nWeightIsInPounds=1\n[PostBack]\nUsePounds=0\n");
    const std::string before = IniText();
    CLookup lookup;
    lookup.LoadSettings();
    CPostBack postBack;
    postBack.LoadSettings();
    CSetupLookupWeight lookupWeight(&lookup);
    ASSERT_TRUE(lookupWeight.Create());
    EXPECT_EQ("Setup Translation", lookupWeight.GetText());
    EXPECT_TRUE(IsChecked(lookupWeight.Handle(), IDC_WEIGHT_UNIT_POUNDS));
    EXPECT_FALSE(IsChecked(lookupWeight.Handle(), IDC_WEIGHT_UNIT_OUNCES));
    Click(lookupWeight.Handle(), IDC_WEIGHT_UNIT_OUNCES);
    Click(lookupWeight.Handle(), IDOK);
    // OK has changed the flag in the object. The file comparison at the end of the test shows that
    // this alone doesn't reach the settings file.
    EXPECT_FALSE(lookup.GetWeightIsInPounds());

    CSetupPostbackWeight postBackWeight(&postBack);
    ASSERT_TRUE(postBackWeight.Create());
    EXPECT_FALSE(IsChecked(postBackWeight.Handle(), IDC_WEIGHT_UNIT_POUNDS));
    EXPECT_TRUE(IsChecked(postBackWeight.Handle(), IDC_WEIGHT_UNIT_OUNCES));
    Click(postBackWeight.Handle(), IDC_WEIGHT_UNIT_POUNDS);
    Click(postBackWeight.Handle(), IDCANCEL);
    // The pounds button was chosen, but the dialog was left with Cancel, so the flag keeps the 0
    // it was loaded with.
    EXPECT_FALSE(postBack.GetUsePounds());
    EXPECT_EQ(before, IniText());
}

TEST_F(Translation, DateFormatOffersItsModesFormatsAndKeepsATypedOne) {
    struct FormatCase {
        bool dateOnly;
        const char* preset;
        // Whether the preset is one of the choices in the drop-down list.
        bool listed;
    };
    const FormatCase cases[] = {{true, "mmddyyyy", true}, {true, "DD.MM.YYYY", false}, {false, "MM-DD-YY hh:mm:ss", true}};
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.preset);
        CSetupDateFormat dialog;
        // Both fields are set before Create, since the checks that follow expect the new window to
        // show them already.
        dialog.dateOnly = c.dateOnly;
        dialog.format = c.preset;
        ASSERT_TRUE(dialog.Create());
        HWND hwnd = dialog.Handle();
        EXPECT_EQ(DateFormatChoices(c.dateOnly), ListItems(hwnd, IDC_DATE_FORMAT));
        // CB_GETCURSEL gives CB_ERR, which is -1, when no list entry is selected. A format outside
        // the list therefore compares as false here and must be found in the edit part instead.
        EXPECT_EQ(c.listed, SendDlgItemMessageA(hwnd, IDC_DATE_FORMAT, CB_GETCURSEL, 0, 0) >= 0);
        if (!c.listed) {
            EXPECT_EQ(c.preset, ItemText(hwnd, IDC_DATE_FORMAT));
        }
        Click(hwnd, IDC_DATE_PREVIEW);
        // Messages gather over the passes, so the newest one is the preview just asked for.
        EXPECT_EQ("Preview Translation", m_messages.back().caption);
        // None of the icon bits may be set: the preview is a plain message, neither a warning nor
        // an error.
        EXPECT_EQ(0u, m_messages.back().type & MB_ICONMASK);
        Paste(hwnd, IDC_DATE_FORMAT, "");
        Click(hwnd, IDOK);
        EXPECT_EQ(IDOK, dialog.GetResult());
        EXPECT_EQ("", dialog.format);  // refuses nothing
    }
}

TEST(DateFormatPreview, FillsThePlaceholdersAsPlainText) {
    // A fixed moment keeps the results the same on any day. All parts but the year and the hour
    // have one digit, so the padding to two digits shows.
    SYSTEMTIME when{};
    when.wYear = 2026;
    when.wMonth = 3;
    when.wDay = 7;
    when.wHour = 14;
    when.wMinute = 5;
    when.wSecond = 9;
    struct Case {
        const char* format;
        bool dateOnly;
        const char* shown;
    };
    // Case decides between month and minutes: at five past in March, "MM" gives 03 and "mm" gives
    // 05, so mixing them up would show. With dateOnly the time placeholders stay as typed.
    const Case cases[] = {
        {"Shipped on MM/DD/YYYY", true, "Shipped on 03/07/2026"},
        {"YYYYMMDD", true, "20260307"},
        {"MM-DD-YY", true, "03-07-26"},
        {"DD-MMM-YYYY MM", true, "07-MAR-2026 MM"},  // "MM" beside "MMM" stays
        {"MM/DD/YYYY hh:mm:ss", true, "03/07/2026 hh:mm:ss"},
        {"MM/DD/YYYY hh:mm:ss", false, "03/07/2026 14:05:09"},
        {"Shipped on MM/DD/YYYY hh:mm:ss", false, "Shipped on 03/07/2026 14:05:09"},
        {"summer", false, "su05er"},  // free text is replaced too
    };
    for (const Case& c : cases) EXPECT_EQ(c.shown, PreviewDateFormat(c.format, when, c.dateOnly)) << c.format;
}

// Every program value can be told apart: whole in the closed box and in the
// dropped list; a pair too wide for its column shows whole in its tip.
TEST_F(Translation, ChoicesShowWholeAndAPairShowsWholeInItsTip) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        UseIni(std::string("[") + kind.section + "]\n");
        CLookup lookup;
        CPostBack postBack;
        auto dialog = kind.make(&lookup, &postBack);
        ASSERT_TRUE(dialog->Create());
        HWND hwnd = dialog->Handle();
        HWND box = GetDlgItem(hwnd, IDC_TRANSLATION_TARGET);
        COMBOBOXINFO info = {};
        // GetComboBoxInfo needs the structure's size filled in beforehand and fails without it.
        info.cbSize = sizeof info;
        ASSERT_TRUE(GetComboBoxInfo(box, &info));
        // The width of the part of the closed box that shows the chosen text, without the
        // drop-down button.
        const int shown = info.rcItem.right - info.rcItem.left;
        const int dropped = static_cast<int>(SendMessageA(box, CB_GETDROPPEDWIDTH, 0, 0));
        for (const std::string& choice : *kind.choices) {
            const int width = testsupport::TextWidthIn(box, choice);
            EXPECT_GE(shown, width) << choice;
            // A scroll bar may cover part of the dropped list, so its width is added to that of
            // the text.
            EXPECT_GE(dropped, width + GetSystemMetrics(SM_CXVSCROLL)) << choice;
        }

        const std::string longest = (*kind.choices)[kind.choices->size() > 2 ? 3 : 0];
        Add(hwnd, kind, "a database value", longest);
        char text[256] = {};
        NMLVGETINFOTIPA tip = {};
        tip.hdr.hwndFrom = GetDlgItem(hwnd, IDC_TRANSLATION_LIST);
        tip.hdr.idFrom = IDC_TRANSLATION_LIST;
        tip.hdr.code = LVN_GETINFOTIPA;
        tip.pszText = text;
        tip.cchTextMax = sizeof text;
        // The section was seeded empty, so the pair just added is row 0.
        tip.iItem = 0;
        // The handler writes the tip into the buffer that pszText points at, so the text can be
        // read as soon as the call returns.
        SendMessageA(hwnd, WM_NOTIFY, IDC_TRANSLATION_LIST, reinterpret_cast<LPARAM>(&tip));
        const std::vector<std::string> row = ListRows(hwnd, IDC_TRANSLATION_LIST).at(0);
        // Each cell follows its column header, one pair to a line. For the first kind the tip
        // begins "Database Value: a database value", and "Mail Class: " opens the second line.
        EXPECT_EQ(kind.headers[0] + ": " + row[0] + "\r\n" + kind.headers[1] + ": " + row[1], std::string(text));
        m_messages.clear();
    }
}
