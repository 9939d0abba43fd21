// The data-source and table pickers, made from their real templates and
// driven by messages as an operator would.
#include "framework/ComboBox.h"
#include "integration/CdlgDataSource.h"
#include "integration/CdlgTable.h"
#include "resources/IntegrationDialogIds.h"
#include "tests/integration_support/IntegrationSandbox.h"
#include "tests/integration_support/OrderDatabases.h"

#include <gtest/gtest.h>

using dbtest::Database;

namespace {

// Reads the combo box afresh at each call, in the order the control holds it, so a caller can
// compare the whole list with an expected vector. It works for both pickers because both dialogs
// carry IDC_ODBC_LIST.
std::vector<std::string> Items(HWND dialog) {
    fw::ComboBox list(GetDlgItem(dialog, IDC_ODBC_LIST));
    std::vector<std::string> items;
    for (int i = 0; i < list.GetCount(); ++i) items.push_back(list.GetItemText(i));
    return items;
}

std::string Selected(HWND dialog) {
    fw::ComboBox list(GetDlgItem(dialog, IDC_ODBC_LIST));
    return list.GetCurSel() == CB_ERR ? "<none>" : list.GetItemText(list.GetCurSel());
}

// ASSERT_NE may only stand in a function returning void. When the text is missing it ends this
// helper and marks the test failed, while the calling test goes on to its next line.
void Select(HWND dialog, const std::string& text) {
    fw::ComboBox list(GetDlgItem(dialog, IDC_ODBC_LIST));
    int index = list.FindStringExact(text);
    ASSERT_NE(CB_ERR, index) << text;
    list.SetCurSel(index);
    // Windows sends CBN_SELCHANGE when a user picks an item, not when a program sets the
    // selection, so the notification has to follow by hand for the dialog to hear of it.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_ODBC_LIST, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list.Handle()));
}

// Sends the dialog the notification a pushed button would send, without touching the button
// itself. That is enough for IDOK and IDCANCEL, which have no state of their own to change.
void Press(HWND dialog, int id) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// BM_CLICK goes to the control rather than the dialog, so a check box first changes its own tick
// and then notifies its parent. Press would leave the tick as it was.
void Click(HWND dialog, int id) {
    SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// Text longer than 255 characters is cut to fit the buffer. The buffer starts zeroed, so a window
// without text gives an empty string.
std::string Text(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// The picker's members are both input and output: they are filled before Create, preset the
// controls, and are written back on OK. The catcher stands ahead of Create so that a message
// raised while the list is filled is recorded too.
TEST(DataSourcePicker, ListsEverySourceOnceAndReturnsTheChoice) {
    dbtest::MessageCatcher messages;
    CdlgDataSource picker;
    picker.dataSource = "qs_postgresql";  // found without regard to case
    picker.username = "clerk";
    picker.password = "secret";
    ASSERT_TRUE(picker.Create());
    HWND dialog = picker.Handle();
    EXPECT_EQ("Select ODBC Data Source", Text(dialog));
    // QS_SQLite is both a system and a user source: listed once, in order.
    EXPECT_EQ((std::vector<std::string>{"QS_MariaDB", "QS_PostgreSQL", "QS_SQLite", "QS_UserOnly"}), Items(dialog));
    EXPECT_EQ("QS_PostgreSQL", Selected(dialog));
    EXPECT_EQ("clerk", Text(GetDlgItem(dialog, IDC_ODBC_USERNAME)));
    EXPECT_EQ("secret", Text(GetDlgItem(dialog, IDC_ODBC_PASSWORD)));
    EXPECT_TRUE(GetWindowLongA(GetDlgItem(dialog, IDC_ODBC_PASSWORD), GWL_STYLE) & ES_PASSWORD);

    Select(dialog, "QS_MariaDB");
    SetWindowTextA(GetDlgItem(dialog, IDC_ODBC_USERNAME), "shipper");
    // The semicolon and the closing brace both have a meaning in an ODBC connection string. The
    // member must still come back exactly as typed.
    SetWindowTextA(GetDlgItem(dialog, IDC_ODBC_PASSWORD), "p;w}");
    Press(dialog, IDOK);
    EXPECT_EQ(IDOK, picker.GetResult());
    // OK destroys the window, so the handle was kept in a local to ask about it afterwards. The
    // result and the members live in the picker object and outlast the window.
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ("QS_MariaDB", picker.dataSource);
    EXPECT_EQ("shipper", picker.username);
    EXPECT_EQ("p;w}", picker.password);
    EXPECT_TRUE(messages.messages.empty()) << messages.All();
}

// The same unknown name is closed in both ways. Cancel leaves "Gone" in the member, while OK takes
// over what the list shows, which is no selection and so an empty name.
TEST(DataSourcePicker, CancelKeepsTheMembersAndAnUnknownNameSelectsNothing) {
    CdlgDataSource picker;
    picker.dataSource = "Gone";
    ASSERT_TRUE(picker.Create());
    EXPECT_EQ("<none>", Selected(picker.Handle()));
    Press(picker.Handle(), IDCANCEL);
    EXPECT_EQ(IDCANCEL, picker.GetResult());
    EXPECT_EQ("Gone", picker.dataSource);

    CdlgDataSource empty;
    empty.dataSource = "Gone";
    ASSERT_TRUE(empty.Create());
    Press(empty.Handle(), IDOK);
    EXPECT_EQ("", empty.dataSource);
}

class TablePickerTest : public ::testing::Test {
protected:
    // Leftovers of an earlier run are dropped first, otherwise CREATE TABLE would fail. The three
    // tables give the awkward cases: the same name in two schemas, and a name that itself holds a
    // dot.
    void SetUp() override {
        pg.reset(new Database(dbtest::DialectNamed("PostgreSQL")));
        ASSERT_TRUE(pg->IsOpen()) << pg->Error();
        pg->Exec("CREATE SCHEMA IF NOT EXISTS shipping");
        for (const char* table : {"orders", "shipping.orders", "shipping.\"a.b\""}) pg->DropTable(table);
        ASSERT_TRUE(pg->Exec("CREATE TABLE orders (a TEXT)")) << pg->Error();
        ASSERT_TRUE(pg->Exec("CREATE TABLE shipping.orders (a TEXT)")) << pg->Error();
        ASSERT_TRUE(pg->Exec("CREATE TABLE shipping.\"a.b\" (a TEXT)")) << pg->Error();
    }
    // GoogleTest calls this even after a fatal failure in SetUp. The shipping schema is left in
    // place, which is why SetUp creates it with IF NOT EXISTS.
    void TearDown() override {
        for (const char* table : {"orders", "shipping.orders", "shipping.\"a.b\""}) pg->DropTable(table);
    }

    // Fills in the source and the login only. The tick and the table to preselect stay with each
    // test.
    void Prepare(CdlgTable& picker, const std::string& dsn) {
        picker.dataSource = dsn;
        picker.username = dbtest::User();
        picker.password = dbtest::Password();
    }

    std::unique_ptr<Database> pg;
    dbtest::MessageCatcher messages;
};

TEST_F(TablePickerTest, QualifiedNamesAreListedAndSplitBack) {
    CdlgTable picker;
    Prepare(picker, "QS_PostgreSQL");
    picker.fullyQualified = true;
    picker.catalog = "qs_test";
    picker.schema = "SHIPPING";  // selected without regard to case
    picker.table = "orders";
    ASSERT_TRUE(picker.Create());
    HWND dialog = picker.Handle();
    EXPECT_EQ("Select Table", Text(dialog));
    EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_ODBC_FULL_NAME));
    std::vector<std::string> items = Items(dialog);
    // The pieces are joined with plain dots and no quotes, so the table "a.b" gives a text of four
    // pieces. The list is in text order, not in the order the tables were created.
    EXPECT_EQ((std::vector<std::string>{"qs_test.public.orders", "qs_test.shipping.a.b", "qs_test.shipping.orders"}),
              items);
    EXPECT_EQ("qs_test.shipping.orders", Selected(dialog));
    EXPECT_EQ(3u, picker.tables.size());
    Press(dialog, IDOK);
    EXPECT_EQ(IDOK, picker.GetResult());
    EXPECT_EQ("qs_test", picker.catalog);
    // The schema went in as "SHIPPING" and comes back as "shipping", because the members are taken
    // from the chosen item and not from what was preset.
    EXPECT_EQ("shipping", picker.schema);
    EXPECT_EQ("orders", picker.table);
    EXPECT_TRUE(picker.fullyQualified);
    EXPECT_TRUE(messages.messages.empty()) << messages.All();
}

// A qualified text splits into catalog, schema and table only when it has three pieces.
// "qs_test.shipping.a.b" has four, so the whole text becomes the table and the other two members
// stay empty.
TEST_F(TablePickerTest, FourPiecesStayTheTableAndUntickingShowsBareNames) {
    CdlgTable picker;
    Prepare(picker, "QS_PostgreSQL");
    picker.fullyQualified = true;
    ASSERT_TRUE(picker.Create());
    HWND dialog = picker.Handle();
    Select(dialog, "qs_test.shipping.a.b");
    Press(dialog, IDOK);
    EXPECT_EQ("qs_test.shipping.a.b", picker.table);
    EXPECT_EQ("", picker.schema);
    EXPECT_EQ("", picker.catalog);

    CdlgTable bare;
    Prepare(bare, "QS_PostgreSQL");
    bare.fullyQualified = true;
    bare.catalog = "qs_test";
    bare.schema = "public";
    bare.table = "orders";
    ASSERT_TRUE(bare.Create());
    dialog = bare.Handle();
    EXPECT_EQ("qs_test.public.orders", Selected(dialog));
    Click(dialog, IDC_ODBC_FULL_NAME);  // untick: bare names, selection dropped
    EXPECT_FALSE(IsDlgButtonChecked(dialog, IDC_ODBC_FULL_NAME));
    // The two "orders" are public.orders and shipping.orders. Their bare names cannot be told
    // apart, and the earlier selection is not carried over to either.
    EXPECT_EQ((std::vector<std::string>{"a.b", "orders", "orders"}), Items(dialog));
    EXPECT_EQ("<none>", Selected(dialog));
    Press(dialog, IDOK);
    EXPECT_EQ("", bare.table);
    EXPECT_FALSE(bare.fullyQualified);

    // Without the tick the chosen text is taken whole: "a.b" is not split at its dot into a schema
    // and a table.
    CdlgTable unticked;
    Prepare(unticked, "QS_PostgreSQL");
    ASSERT_TRUE(unticked.Create());
    Select(unticked.Handle(), "a.b");
    Press(unticked.Handle(), IDOK);
    EXPECT_EQ("a.b", unticked.table);
    EXPECT_EQ("", unticked.schema);
}

TEST_F(TablePickerTest, SourcesWithoutSchemasListBareNamesWithoutSystemTables) {
    for (const char* dialectName : {"SQLite", "MariaDB"}) {
        SCOPED_TRACE(dialectName);
        const dbtest::Dialect& dialect = dbtest::DialectNamed(dialectName);
        Database db(dialect);
        ASSERT_TRUE(db.IsOpen()) << db.Error();
        db.DropTable("parcels");
        ASSERT_TRUE(db.Exec("CREATE TABLE parcels (a " + dialect.textType + ")")) << db.Error();
        CdlgTable picker;
        Prepare(picker, dialect.dsn);
        picker.fullyQualified = true;
        // The tick is set, yet these sources list "parcels" alone. The preset "PARCELS" finds it
        // without regard to case, and the listed spelling is what comes back.
        picker.table = "PARCELS";
        ASSERT_TRUE(picker.Create());
        std::vector<std::string> items = Items(picker.Handle());
        // Only the presence of this table is checked, since the database may hold others.
        EXPECT_NE(items.end(), std::find(items.begin(), items.end(), "parcels"));
        for (const std::string& item : items) EXPECT_EQ(std::string::npos, item.find("information_schema")) << item;
        EXPECT_EQ("parcels", Selected(picker.Handle()));
        Press(picker.Handle(), IDOK);
        EXPECT_EQ("parcels", picker.table);
        EXPECT_EQ("", picker.schema);
        db.DropTable("parcels");
    }
}

// The failed login is told while Create runs, yet Create still succeeds and leaves an open dialog
// with an empty list that can be cancelled. The count is asserted before the message is indexed.
TEST_F(TablePickerTest, SourceThatCannotOpenIsToldAndTheDialogStays) {
    CdlgTable picker;
    Prepare(picker, "QS_PostgreSQL");
    picker.password = "wrong";
    ASSERT_TRUE(picker.Create());
    ASSERT_EQ(1u, messages.messages.size());
    EXPECT_EQ("Error opening data source", messages.messages[0].caption);
    EXPECT_NE("", messages.messages[0].text);
    EXPECT_TRUE(IsWindow(picker.Handle()));
    EXPECT_TRUE(Items(picker.Handle()).empty());
    Press(picker.Handle(), IDCANCEL);
    EXPECT_EQ(IDCANCEL, picker.GetResult());
}

}  // namespace
