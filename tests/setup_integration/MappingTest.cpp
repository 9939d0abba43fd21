// "Setup Lookup" and "Setup Post Back Data" against a real table of the
// SQLite order database: the columns listed, the stored mapping selected,
// the pickers, and what Save writes (or keeps).
#include "setup/CSetupLookup.h"
#include "setup/CSetupPostBack.h"

#include "framework/ComboBox.h"
#include "framework/Tab.h"
#include "integration/CLookup.h"
#include "resources/IntegrationDialogIds.h"
#include "resources/IntegrationSetupDialogIds.h"
#include "tests/integration_support/OrderDatabases.h"
#include "tests/setup_support/SetupTestSupport.h"
#include "tests/support/TextFit.h"

namespace {

// Tests the two mapping dialogs against tables that the fixture creates in a SQLite database and
// drops afterwards. A test stores a mapping in the ini, opens a dialog, reaches its controls
// through the page windows and compares the stored section after OK or Cancel. Pickers and unit or
// format dialogs are answered by script steps queued before the click that opens them. Helpers
// send the notifications and key messages a user's action would cause, since setting a control
// from code does not.
const char kTable[] = "qs_setup_orders";
const char kOtherTable[] = "qs_setup_returns";
// The blank entry stands for "not mapped"; the rest must be in the order of the CREATE TABLE
// statement below.
const std::vector<std::string> kColumns = {"", "OrderNo", "ShipName", "Street", "WeightLb", "Stamp"};

class Mapping : public SetupDialogTest {
protected:
    // Drops both tables before creating them, because a run that was broken off may have left them
    // behind. A fatal failure here keeps the test body from running, but TearDown still does.
    void SetUp() override {
        SetupDialogTest::SetUp();
        m_db = std::make_unique<dbtest::Database>(dbtest::DialectNamed("SQLite"));
        ASSERT_TRUE(m_db->IsOpen()) << m_db->Error();
        m_db->DropTable(kTable);
        m_db->DropTable(kOtherTable);
        ASSERT_TRUE(m_db->Exec(std::string("CREATE TABLE ") + kTable +
                               " (OrderNo TEXT, ShipName TEXT, Street TEXT, WeightLb NUMERIC, Stamp TEXT)"))
            << m_db->Error();
        ASSERT_TRUE(m_db->Exec(std::string("CREATE TABLE ") + kOtherTable + " (Rma TEXT, Reason TEXT)"));
    }
    // The tables go before the base fixture is taken down; the connection itself closes with m_db.
    void TearDown() override {
        m_db->DropTable(kTable);
        m_db->DropTable(kOtherTable);
        SetupDialogTest::TearDown();
    }
    // The caller owns the dialog by its real type, which it needs for PageWindow. Opening into the
    // same pointer again replaces the earlier dialog.
    template <class Dialog>
    HWND Open(std::unique_ptr<Dialog>& dialog) {
        dialog = std::make_unique<Dialog>();
        EXPECT_TRUE(dialog->Create());
        return dialog->Handle();
    }
    // Section names are lower case in the parsed content, so the name is folded before the
    // look-up. A section that is absent comes back empty.
    IniContent::mapped_type Section(std::string name) {
        for (char& c : name) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        return ParseIni(IniText())[name];
    }
    std::unique_ptr<dbtest::Database> m_db;
};

// The lookup's stored section: the source, the table and a mapping with a
// column in another letter case and a column the table no longer has.
const char kLookupIni[] =
    "[Lookup]\nDataSource=QS_SQLite\nTable=qs_setup_orders\nLookupField=orderno\nWeightIsInPounds=1\n"
    "MapCount=3\nField1Zarvel=ToName\nField1Table=ShipName\nField2Zarvel=ToAddress1\nField2Table=Gone\n"
    "Field3Zarvel=RubberStamp3\nField3Table=Stamp\n";

// A key pressed in `control` and pumped through the loop a modal dialog
// runs: IsDialogMessage on the dialog for every queued message.
void PressInDialog(HWND dialog, HWND control, WPARAM key) {
    SetFocus(control);
    const UINT scan = MapVirtualKeyA(static_cast<UINT>(key), 0);
    // The low word is the repeat count and the scan code starts at bit 16. Enter, with scan code
    // 0x1C, gives 0x001C0001; the key-up below adds the two top bits, previous state and
    // transition, for 0xC01C0001.
    PostMessageA(control, WM_KEYDOWN, key, 1 | (scan << 16));
    PostMessageA(control, WM_KEYUP, key, 1 | (scan << 16) | 0xC0000000u);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // A message that IsDialogMessage has handled must not be dispatched a second time. The
        // window is checked on every turn because a key may have closed the dialog.
        if (IsWindow(dialog) && IsDialogMessageA(dialog, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// The dialogs under test are never shown: a page's own visibility.
bool Visible(HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; }

// A selection set by message raises no TCN_SELCHANGE, so the notification that a click on the tab
// would send is sent here; without it the dialog would not switch pages.
void SelectTab(HWND dialog, int index) {
    HWND tabs = GetDlgItem(dialog, IDC_MAPPING_TABS);
    fw::Tab(tabs).SetCurSel(index);
    NMHDR header{tabs, static_cast<UINT_PTR>(IDC_MAPPING_TABS), static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(dialog, WM_NOTIFY, IDC_MAPPING_TABS, reinterpret_cast<LPARAM>(&header));
}

// In a picker: choose the list entry of that text, then OK.
void PickAndOk(HWND picker, const std::string& entry) {
    fw::ComboBox list(GetDlgItem(picker, IDC_ODBC_LIST));
    int index = list.FindStringExact(entry);
    EXPECT_NE(CB_ERR, index) << entry;
    list.SetCurSel(index);
    // Setting the selection from code does not notify the parent, so the picker is told by hand
    // that its choice changed.
    SendMessageA(picker, WM_COMMAND, MAKEWPARAM(IDC_ODBC_LIST, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list.Handle()));
    // Posted so that the picker closes from its own message loop, once the script step is done.
    PostMessageA(picker, WM_COMMAND, IDOK, 0);
}

}  // namespace

TEST_F(Mapping, LookupListsTheColumnsAndSelectsTheStoredMapping) {
    UseIni(kLookupIni);
    std::unique_ptr<CSetupLookup> dialog;
    HWND hwnd = Open(dialog);
    EXPECT_EQ("Setup Lookup", dialog->GetText());
    EXPECT_EQ("QS_SQLite", ItemText(hwnd, IDC_MAPPING_SOURCE));
    EXPECT_EQ(kTable, ItemText(hwnd, IDC_MAPPING_TABLE));
    EXPECT_TRUE(IsEnabled(hwnd, IDC_MAPPING_SELECT_TABLE));
    fw::Tab tabs(GetDlgItem(hwnd, IDC_MAPPING_TABS));
    ASSERT_EQ(4, tabs.GetItemCount());
    EXPECT_EQ("Package Details", tabs.GetItemText(0));
    EXPECT_EQ("Recipient Address", tabs.GetItemText(1));
    EXPECT_EQ("Return Address", tabs.GetItemText(2));
    EXPECT_EQ("Rubber Stamps", tabs.GetItemText(3));
    // Measures each tab against its label in the tab control's own font, with 12 pixels to spare,
    // so that a longer label cannot be cut off unnoticed.
    for (int i = 0; i < 4; ++i) {
        RECT item = {};
        SendMessageA(tabs, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&item));
        EXPECT_GE(item.right - item.left, testsupport::TextWidthIn(tabs, tabs.GetItemText(i)) + 12)
            << "shown whole: " << tabs.GetItemText(i);
    }

    HWND package = dialog->PageWindow(0), recipient = dialog->PageWindow(1), returns = dialog->PageWindow(2),
         stamps = dialog->PageWindow(3);
    // The same control id is used on each page, so a list is identified by its page window
    // together with its id.
    for (HWND page : {package, recipient, returns, stamps}) EXPECT_EQ(kColumns, ListItems(page, 1007));
    EXPECT_EQ("OrderNo", ChosenText(package, IDC_LOOKUP_ORDER_NUMBER));  // stored in another case
    EXPECT_EQ("", ChosenText(package, 1008));
    EXPECT_EQ("ShipName", ChosenText(recipient, 1007));
    EXPECT_EQ("", ChosenText(recipient, 1010));  // "Gone" is no column any more
    EXPECT_EQ("Stamp", ChosenText(stamps, 1009));
    EXPECT_NE(std::string::npos, ItemText(returns, IDC_RETURN_NOTICE).find("Due to USPS regulations"));
    EXPECT_TRUE(Visible(package));
    EXPECT_FALSE(Visible(recipient));

    SelectTab(hwnd, 3);
    EXPECT_TRUE(Visible(stamps));
    EXPECT_FALSE(Visible(package));
    // Set on the page in front and read again after it has been hidden. ShipName is already mapped
    // to ToName on another page, and both mappings must survive.
    ASSERT_TRUE(Choose(stamps, 1016, "ShipName"));  // one column for several fields
    SelectTab(hwnd, 0);
    EXPECT_EQ("ShipName", ChosenText(stamps, 1016));  // hidden pages keep their choices
    ASSERT_TRUE(Choose(package, 1016, "WeightLb"));
    ASSERT_TRUE(Choose(package, 1008, "Street"));

    Click(hwnd, IDOK);
    EXPECT_EQ(IDOK, dialog->GetResult());
    // Fields are numbered afresh in page order: two from the package page, one from the recipient
    // page, two stamps. Of the three stored mappings the one to "Gone" is dropped and three are
    // new, so MapCount is 3 - 1 + 3 = 5. LookupField is written as the table spells it, not as
    // "orderno".
    IniContent::mapped_type expected = {
        {"datasource", "QS_SQLite"}, {"username", ""},          {"table", kTable},
        {"schema", ""},              {"catalog", ""},           {"lookupfield", "OrderNo"},
        {"weightisinpounds", "1"},   {"mapcount", "5"},         {"field1zarvel", "MailClass"},
        {"field1table", "Street"},   {"field2zarvel", "Weight"}, {"field2table", "WeightLb"},
        {"field3zarvel", "ToName"},  {"field3table", "ShipName"}, {"field4zarvel", "RubberStamp3"},
        {"field4table", "Stamp"},    {"field5zarvel", "RubberStamp10"}, {"field5table", "ShipName"}};
    IniContent::mapped_type written = Section("Lookup");
    // The stored form of the password is not compared here; another test reads it back.
    written.erase("password");
    EXPECT_EQ("", DescribeDifferences({{"lookup", expected}}, {{"lookup", written}}));
}

TEST_F(Mapping, LookupWithoutDataSourceRefusesSaveWithoutOrderNumber) {
    UseIni("[Lookup]\nWeightIsInPounds=0\n");
    const std::string before = IniText();
    std::unique_ptr<CSetupLookup> dialog;
    HWND hwnd = Open(dialog);
    EXPECT_EQ("", ItemText(hwnd, IDC_MAPPING_SOURCE));
    EXPECT_EQ("", ItemText(hwnd, IDC_MAPPING_TABLE));
    EXPECT_FALSE(IsEnabled(hwnd, IDC_MAPPING_SELECT_TABLE));
    // With no source there are no columns, so a list holds nothing but the blank entry.
    EXPECT_EQ(std::vector<std::string>{""}, ListItems(dialog->PageWindow(1), 1019));
    // Leaves the first page, so that the return to it after the refused save can be seen.
    SelectTab(hwnd, 2);
    Click(hwnd, IDOK);
    EXPECT_TRUE(IsWindow(hwnd));
    ASSERT_EQ(1u, m_messages.size());
    EXPECT_EQ("A field must be mapped to Order Number to perform the lookup.", m_messages[0].text);
    EXPECT_EQ("Lookup", m_messages[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), m_messages[0].type & MB_ICONMASK);
    EXPECT_EQ(0, fw::Tab(GetDlgItem(hwnd, IDC_MAPPING_TABS)).GetCurSel());
    EXPECT_TRUE(Visible(dialog->PageWindow(0)));
    EXPECT_FALSE(Visible(dialog->PageWindow(2)));
    // The refusal leads the user to the box that has to be filled.
    EXPECT_EQ(GetDlgItem(dialog->PageWindow(0), IDC_LOOKUP_ORDER_NUMBER), GetFocus());
    EXPECT_EQ(before, IniText());
}

TEST_F(Mapping, LookupKeepsTheStoredMappingWhenTheSourceCannotBeOpened) {
    UseIni(
        "[Lookup]\nDataSource=QS_Nowhere\nTable=orders\nLookupField=OrderNo\nWeightIsInPounds=0\nMapCount=2\n"
        "Field1Zarvel=ToName\nField1Table=ShipName\nField2Zarvel=Weight\nField2Table=Lbs\n");
    // Taken before the dialog opens, so a loss at opening would be caught as well as one at
    // saving.
    const IniContent::mapped_type before = Section("Lookup");
    std::unique_ptr<CSetupLookup> dialog;
    HWND hwnd = Open(dialog);
    ASSERT_EQ(1u, m_messages.size());
    EXPECT_EQ("Error opening data source", m_messages[0].caption);
    EXPECT_EQ(0u, m_messages[0].type & MB_ICONMASK);
    // The stored mapping cannot be shown, as there are no columns to select. OK is accepted all
    // the same and must not replace the mapping with the empty lists.
    EXPECT_EQ(std::vector<std::string>{""}, ListItems(dialog->PageWindow(0), IDC_LOOKUP_ORDER_NUMBER));
    Click(hwnd, IDOK);
    EXPECT_EQ(IDOK, dialog->GetResult());
    IniContent::mapped_type after = Section("Lookup");
    // Goes through the old keys alone: a save may add keys, but each stored value has to stay.
    for (const auto& [key, value] : before) EXPECT_EQ(value, after[key]) << key;
}

TEST_F(Mapping, LookupStoresThePasswordProtectedAndCancelWritesNothing) {
    UseIni(std::string(kLookupIni) + "Password=cl3ar-secret\n");
    std::unique_ptr<CSetupLookup> dialog;
    HWND hwnd = Open(dialog);
    // Read after opening, so the comparison covers what the clicks and Cancel do.
    const std::string before = IniText();
    ASSERT_TRUE(Choose(dialog->PageWindow(1), 1008, "Street"));
    // The unit is confirmed in its own dialog, but that change belongs to the mapping dialog and
    // is dropped with its Cancel.
    m_script.Then([](HWND weight) {
        Click(weight, IDC_WEIGHT_UNIT_OUNCES);
        PostMessageA(weight, WM_COMMAND, IDOK, 0);
    });
    Click(dialog->PageWindow(0), IDC_PAGE_BUTTON3);
    Click(hwnd, IDCANCEL);
    EXPECT_EQ(IDCANCEL, dialog->GetResult());
    EXPECT_EQ(before, IniText());

    hwnd = Open(dialog);
    Click(hwnd, IDOK);
    const std::string stored = Stored("Lookup", "Password");
    EXPECT_NE("cl3ar-secret", stored);
    EXPECT_FALSE(stored.empty());
    // A fresh object reads the file, which shows that the stored form differs from the password
    // and can still be turned back into it.
    CLookup reread;
    reread.LoadSettings();
    EXPECT_EQ("cl3ar-secret", reread.GetPassword());
}

TEST_F(Mapping, LookupPickersResetTheMappingOnlyForAnotherSourceOrTable) {
    UseIni(kLookupIni);
    std::unique_ptr<CSetupLookup> dialog;
    HWND hwnd = Open(dialog);
    HWND package = dialog->PageWindow(0);

    // The same source again: table and mapping stay, the login is taken.
    m_script.Then([](HWND picker) {
        SetDlgItemTextA(picker, IDC_ODBC_USERNAME, "clerk");
        PickAndOk(picker, "QS_SQLite");
    });
    Click(hwnd, IDC_MAPPING_SELECT_SOURCE);
    // Confirming the source already in use must not count as a change, or a user who wanted to
    // correct the login would lose the mapping.
    EXPECT_EQ(kTable, ItemText(hwnd, IDC_MAPPING_TABLE));
    EXPECT_EQ("OrderNo", ChosenText(package, IDC_LOOKUP_ORDER_NUMBER));

    // The same table again keeps every choice.
    m_script.Then([](HWND picker) { PickAndOk(picker, kTable); });
    Click(hwnd, IDC_MAPPING_SELECT_TABLE);
    EXPECT_EQ("OrderNo", ChosenText(package, IDC_LOOKUP_ORDER_NUMBER));

    // Another table: its columns, every choice reset.
    m_script.Then([](HWND picker) { PickAndOk(picker, kOtherTable); });
    Click(hwnd, IDC_MAPPING_SELECT_TABLE);
    EXPECT_EQ(kOtherTable, ItemText(hwnd, IDC_MAPPING_TABLE));
    EXPECT_EQ((std::vector<std::string>{"", "Rma", "Reason"}), ListItems(package, IDC_LOOKUP_ORDER_NUMBER));
    // OrderNo is no column of the new table, so the list goes back to blank; the stamp on the last
    // page is reset as well.
    EXPECT_EQ("", ChosenText(package, IDC_LOOKUP_ORDER_NUMBER));
    EXPECT_EQ("", ChosenText(dialog->PageWindow(3), 1009));
    // Maps the order number again, so the refusal further down is due to the change of source and
    // not to the reset just checked.
    ASSERT_TRUE(Choose(package, IDC_LOOKUP_ORDER_NUMBER, "Rma"));

    // Another source: no table, nothing mapped, Save refused.
    m_script.Then([](HWND picker) { PickAndOk(picker, "QS_PostgreSQL"); });
    Click(hwnd, IDC_MAPPING_SELECT_SOURCE);
    EXPECT_EQ("QS_PostgreSQL", ItemText(hwnd, IDC_MAPPING_SOURCE));
    EXPECT_EQ("", ItemText(hwnd, IDC_MAPPING_TABLE));
    EXPECT_EQ(std::vector<std::string>{""}, ListItems(package, IDC_LOOKUP_ORDER_NUMBER));
    // Nothing picked so far has been saved. The snapshot shows that the refused OK does not write
    // any of it either.
    const std::string before = IniText();
    Click(hwnd, IDOK);
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(before, IniText());
}

TEST_F(Mapping, PostBackListsColumnsSelectsTheStoredMappingAndSavesInRowOrder) {
    // Post back keeps its mapping in two parallel sections: FieldN in the first names the field
    // and FieldN in the second its column.
    UseIni(
        "[PostBack]\nDataSource=QS_SQLite\nTable=qs_setup_orders\nTimeout=45\nAlwaysInsert=0\nMapCount=2\n"
        "[PostBackZarvelField]\nField1=ReferenceID\nField2=ToName\n"
        "[PostBackTableField]\nField1=orderno\nField2=ShipName\n");
    std::unique_ptr<CSetupPostBack> dialog;
    HWND hwnd = Open(dialog);
    EXPECT_EQ("Setup Post Back Data", dialog->GetText());
    EXPECT_EQ(3, fw::Tab(GetDlgItem(hwnd, IDC_MAPPING_TABS)).GetItemCount());
    HWND package = dialog->PageWindow(0), recipient = dialog->PageWindow(1), stamps = dialog->PageWindow(2);
    EXPECT_EQ(kColumns, ListItems(package, IDC_POSTBACK_ORDER_NUMBER));
    EXPECT_EQ("OrderNo", ChosenText(package, IDC_POSTBACK_ORDER_NUMBER));
    EXPECT_EQ("ShipName", ChosenText(recipient, 1008));
    EXPECT_EQ("45", ItemText(hwnd, IDC_MAPPING_TIMEOUT));
    EXPECT_FALSE(IsChecked(hwnd, IDC_MAPPING_ALWAYS_INSERT));

    // Labels and their fields; the package page collects by rows, not ids.
    const std::pair<int, const char*> rows[] = {{1017, "WeightOz"}, {1022, "Depth"},       {1018, "CostCenter"},
                                                {1009, "PIC"},      {1008, "FinalPostage"}, {1016, "FullXml"},
                                                {1012, "TransactionID"}};
    for (const auto& row : rows) ASSERT_TRUE(Choose(package, row.first, "Street")) << row.second;
    ASSERT_TRUE(Choose(stamps, 1007, "Stamp"));
    // An emptied timeout box is stored as 0 and does not block the save.
    Paste(hwnd, IDC_MAPPING_TIMEOUT, "");
    Click(hwnd, IDOK);
    EXPECT_EQ(IDOK, dialog->GetResult());
    EXPECT_EQ("0", Stored("PostBack", "Timeout"));
    // Two stored mappings, seven chosen on the package page and one stamp make 10.
    EXPECT_EQ("10", Stored("PostBack", "MapCount"));
    // The order expected in the file: the package page from top to bottom, then the recipient,
    // then the stamps. ReferenceID comes first and ToName moves from Field2 to Field9.
    const char* fields[] = {"ReferenceID", "FinalPostage", "PIC", "TransactionID", "CostCenter", "FullXml",
                            "Depth", "WeightOz", "ToName", "RubberStamp1"};
    const char* columns[] = {"OrderNo", "Street", "Street", "Street", "Street", "Street",
                             "Street", "Street", "ShipName", "Stamp"};
    // The keys count from 1 and the arrays from 0.
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(fields[n - 1], Stored("PostBackZarvelField", "Field" + std::to_string(n)));
        EXPECT_EQ(columns[n - 1], Stored("PostBackTableField", "Field" + std::to_string(n)));
    }
}

TEST_F(Mapping, PostBackNeedsTheOrderNumberUnlessEveryResultIsInserted) {
    // AlwaysInsert and the mapping are absent, so the order number is required and not set.
    UseIni("[PostBack]\nDataSource=QS_SQLite\nTable=qs_setup_orders\nTimeout=30\n");
    std::unique_ptr<CSetupPostBack> dialog;
    HWND hwnd = Open(dialog);
    // Moves away from the first page, so that the dialog has to bring it back when it refuses.
    SelectTab(hwnd, 1);
    const std::string before = IniText();
    Click(hwnd, IDOK);
    EXPECT_TRUE(IsWindow(hwnd));
    ASSERT_EQ(1u, m_messages.size());
    EXPECT_EQ("Order Number must be mapped to a field in order to update.", m_messages[0].text);
    EXPECT_EQ("Post Back", m_messages[0].caption);
    EXPECT_TRUE(Visible(dialog->PageWindow(0)));
    EXPECT_FALSE(Visible(dialog->PageWindow(1)));
    EXPECT_EQ(GetDlgItem(dialog->PageWindow(0), IDC_POSTBACK_ORDER_NUMBER), GetFocus());
    EXPECT_EQ(before, IniText());

    // Enter and Esc pressed in a box of a page, through the dialog's own
    // message handling: neither Save nor Cancel runs, the page stays.
    m_messages.clear();
    for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
        PressInDialog(hwnd, GetDlgItem(dialog->PageWindow(0), IDC_POSTBACK_ORDER_NUMBER), key);
        ASSERT_TRUE(IsWindow(hwnd)) << "key " << key;
        EXPECT_TRUE(Visible(dialog->PageWindow(0))) << "key " << key;
        EXPECT_TRUE(m_messages.empty()) << "key " << key << ": " << LastMessage();
        EXPECT_EQ(before, IniText()) << "key " << key;
    }

    // Date formats and the weight unit reach the file with Save only.
    m_script.Then([](HWND format) {
        Paste(format, IDC_DATE_FORMAT, "YYYY.MM.DD");
        PostMessageA(format, WM_COMMAND, IDOK, 0);
    });
    Click(dialog->PageWindow(0), IDC_PAGE_BUTTON3);
    m_script.Then([](HWND weight) {
        Click(weight, IDC_WEIGHT_UNIT_POUNDS);
        PostMessageA(weight, WM_COMMAND, IDOK, 0);
    });
    Click(dialog->PageWindow(0), IDC_PAGE_BUTTON5);
    // Both small dialogs were confirmed with OK, yet the file must not change until the mapping
    // dialog itself is saved.
    EXPECT_EQ(before, IniText());
    // With this ticked there is no row to find by order number, so the same empty mapping that was
    // refused above is saved with MapCount 0.
    Click(hwnd, IDC_MAPPING_ALWAYS_INSERT);
    Click(hwnd, IDOK);
    EXPECT_EQ(IDOK, dialog->GetResult());
    EXPECT_EQ("1", Stored("PostBack", "AlwaysInsert"));
    EXPECT_EQ("0", Stored("PostBack", "MapCount"));
    EXPECT_EQ("YYYY.MM.DD", Stored("PostBack", "PostmarkDateFormat"));
    EXPECT_EQ("1", Stored("PostBack", "UsePounds"));
}

// A settings file that cannot be written: both mapping dialogs tell so and
// stay open, so the mapping on screen is not lost.
TEST_F(Mapping, SaveThatCannotBeWrittenIsToldAndTheDialogStays) {
    UseIni(std::string(kLookupIni) +
           "[PostBack]\nDataSource=QS_SQLite\nTable=qs_setup_orders\nTimeout=30\nMapCount=1\n"
           "[PostBackZarvelField]\nField1=ReferenceID\n[PostBackTableField]\nField1=OrderNo\n");
    std::unique_ptr<CSetupLookup> lookup;
    std::unique_ptr<CSetupPostBack> postBack;
    struct Case {
        const char* caption;
        // Both dialogs are opened here, while the settings file is still in order; the failure is
        // arranged afterwards.
        HWND window;
    } cases[] = {{"Lookup", Open(lookup)}, {"Post Back", Open(postBack)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        m_messages.clear();
        // The file has to go first, as a folder cannot be created under a name in use. With a
        // folder in its place, writing the file fails.
        ASSERT_TRUE(DeleteFileA(IniPath().c_str()));
        ASSERT_TRUE(CreateDirectoryA(IniPath().c_str(), nullptr));  // its place taken by a folder
        Click(c.window, IDOK);
        // The folder is removed and the file put back before the checks, so a failed check leaves
        // no folder behind and the next pass has a file to delete.
        RemoveDirectoryA(IniPath().c_str());
        UseIni(std::string(kLookupIni));
        EXPECT_TRUE(IsWindow(c.window));
        // One message for a failed save, counted from the clear at the top of the pass.
        ASSERT_EQ(1u, m_messages.size());
        EXPECT_EQ(c.caption, m_messages[0].caption);
        EXPECT_NE(std::string::npos, m_messages[0].text.find("could not be written")) << m_messages[0].text;
    }
}

TEST_F(Mapping, PostBackKeepsTheStoredMappingWhenTheSourceCannotBeOpened) {
    UseIni(
        "[PostBack]\nDataSource=QS_Nowhere\nTable=results\nTimeout=30\nMapCount=2\n"
        "[PostBackZarvelField]\nField1=ReferenceID\nField2=PIC\n[PostBackTableField]\nField1=OrderNo\nField2=Track\n");
    std::unique_ptr<CSetupPostBack> dialog;
    HWND hwnd = Open(dialog);
    // Looks at the first message only when there is one; otherwise the comparison fails on the
    // empty text instead of reading past the end.
    EXPECT_EQ("Error opening data source", LastMessage().empty() ? "" : m_messages[0].caption);
    Click(hwnd, IDOK);
    EXPECT_EQ(IDOK, dialog->GetResult());
    // The lists are empty because the source did not open, so a count of 2 shows that the stored
    // mapping was kept and not collected from the pages.
    EXPECT_EQ("2", Stored("PostBack", "MapCount"));
    EXPECT_EQ("ReferenceID", Stored("PostBackZarvelField", "Field1"));
    EXPECT_EQ("Track", Stored("PostBackTableField", "Field2"));
}
