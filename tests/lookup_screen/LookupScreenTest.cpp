// The Lookup button and Enter in the order number: a found order fills the
// screen and rates it, a missing one says why; the XML mode writes a request.
#include "app/InsuredAmount.h"
#include "framework/Seams.h"
#include "integration/CLookup.h"
#include "resources/MainDialogIds.h"
#include "tests/integration_support/OrderDatabases.h"
#include "tests/screen_support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <sstream>

namespace {

// The order matters: the INSERT below names no columns, so its values follow this list after
// order_no and weight. The columns are created as text, the measurements included.
const char* const kColumns[] = {"ship_name", "last_name", "addr1", "city", "state", "zip", "declared_value",
                                "len", "wid", "hgt", "mail_class", "return1"};

// The tests share one database and one open screen, so each starts with whatever the test before
// it left in the fields and relies on the lookup to reset them.
class LookupScreen : public ScreenTest {
protected:
    static void SetUpTestSuite() {
        const dbtest::Dialect& sqlite = dbtest::DialectNamed("SQLite");
        s_db.reset(new dbtest::Database(sqlite));
        ASSERT_TRUE(s_db->IsOpen()) << s_db->Error();
        // A table left by a run that was cut short would make the CREATE fail.
        s_db->DropTable("screen_orders");
        std::string ddl = "CREATE TABLE screen_orders (order_no " + sqlite.keyType + ", weight " + sqlite.decimalType;
        for (const char* column : kColumns) ddl += std::string(", ") + column + " " + sqlite.textType;
        ASSERT_TRUE(s_db->Exec(ddl + ")")) << s_db->Error();
        ASSERT_TRUE(s_db->Exec("INSERT INTO screen_orders VALUES ('A-1', 2.5, 'Pat', 'Smith', '1 Main St', "
                               "'Atlanta', 'GA', '30301-1234', '1,000.00', '10', '8', '4', 'Priority Mail', "
                               "'Acme Returns')"))
            << s_db->Error();
        // The table and its row are in place before the screen opens, and the callback stores the
        // lookup set-up that points to them.
        OpenSuiteScreen([&](CSettings& s) {
            s.SetDefaultOption("None");
            s.SetValidateAddress(0);
            s.SetInsuranceType("Corvana");
            s.SetLookupMode(1);
            CLookup setup;
            setup.SetDataSource(sqlite.dsn);
            setup.SetTable("screen_orders");
            setup.SetLookupField("order_no");
            setup.SetWeightIsInPounds(true);
            // The two lists are paired by position, the program's field with the table's column,
            // so an entry must be added or moved in both. Weight is eleventh in both, although it
            // is the table's second column.
            setup.SetFieldMap({"ToName", "ToLastName", "ToAddress1", "ToCity", "ToState", "ToPostalCode", "Value",
                               "Length", "Width", "Height", "Weight", "MailClass", "ReturnAddress1"},
                              {"ship_name", "last_name", "addr1", "city", "state", "zip", "declared_value", "len",
                               "wid", "hgt", "weight", "mail_class", "return1"});
            setup.SaveSettings();
        });
    }
    // The screen closes before its table is dropped. The check on s_db covers a set-up that ended
    // before the database was made.
    static void TearDownTestSuite() {
        CloseSuiteScreen();
        if (s_db) s_db->DropTable("screen_orders");
        s_db.reset();
    }

    // Sends the command a click on the button would send. SendMessage returns once the handler is
    // done; Pump then lets messages posted by it run.
    void LookUp(const std::string& order) {
        Type(IDC_ORDER_NUMBER, order);
        SendMessageA(m_dialog->Handle(), WM_COMMAND, MAKEWPARAM(IDC_LOOKUP, BN_CLICKED),
                     reinterpret_cast<LPARAM>(Item(IDC_LOOKUP)));
        Pump();
    }
    // Counts exact matches instead of stopping at the first, so an entry added twice is noticed.
    // CB_GETLBTEXT is told no buffer size, so entries must be shorter than the buffer.
    int ShipFromEntries(const char* text) const {
        HWND list = Item(IDC_SHIP_FROM);
        int found = 0;
        char buffer[256];
        for (int i = 0, n = static_cast<int>(SendMessageA(list, CB_GETCOUNT, 0, 0)); i < n; ++i) {
            SendMessageA(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buffer));
            if (std::string(buffer) == text) ++found;
        }
        return found;
    }

    static std::unique_ptr<dbtest::Database> s_db;
};
std::unique_ptr<dbtest::Database> LookupScreen::s_db;

TEST_F(LookupScreen, FoundOrderFillsTheScreenAndRatesIt) {
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_LOOKUP)));
    LookUp("A-1");
    // The messages are joined into one text so that a failure prints what the screen said.
    EXPECT_EQ("", [&] { std::string all; for (auto& m : Messages()) all += m + "\n"; return all; }());
    EXPECT_EQ("A-1", Text(IDC_ORDER_NUMBER));
    const CAddress& to = m_dialog->GetShipTo();
    // The name is put together from two columns, and the single zip column is split at its hyphen
    // into postal code and ZIP+4.
    EXPECT_EQ("Pat Smith", to.GetName());
    EXPECT_EQ("1 Main St", to.GetAddress1());
    EXPECT_EQ("30301", to.GetPostalCode());
    EXPECT_EQ("1234", to.GetZip4());
    // 2.5 lb is 40 oz: 2 lb 8 oz.
    EXPECT_EQ("2", Text(IDC_POUNDS));
    EXPECT_EQ("8.00", Text(IDC_OUNCES));
    EXPECT_EQ("1,000.00", Text(IDC_INSURED_VALUE));
    EXPECT_EQ("10", Text(IDC_LENGTH));
    EXPECT_EQ("Priority Mail", Selected());
    // Filled fields alone do not prove that the order was rated, so the rate and the postage are
    // checked too.
    EXPECT_NE("-", RateOf("Priority Mail"));
    EXPECT_NE("$0.00", Postage());
    EXPECT_EQ(1, ShipFromEntries("Use lookup address"));

    // A second lookup starts from the reset: still one added entry.
    LookUp("A-1");
    EXPECT_EQ(1, ShipFromEntries("Use lookup address"));
}

TEST_F(LookupScreen, NoRowSaysSoAndLeavesTheScreenReset) {
    // A found order fills the screen first; otherwise the empty name below would prove nothing.
    LookUp("A-1");
    LookUp("NOPE-9");
    // One message after two lookups means that the successful one gave none. The test stops on any
    // other count, as the next line reads the first entry.
    ASSERT_EQ(1u, Messages().size());
    EXPECT_EQ(0u, Messages()[0].find("Lookup|")) << Messages()[0];
    EXPECT_EQ("NOPE-9", Text(IDC_ORDER_NUMBER));
    EXPECT_EQ("", m_dialog->GetShipTo().GetName());
    EXPECT_EQ(0, ShipFromEntries("Use lookup address"));
}

TEST_F(LookupScreen, EnterInTheOrderNumberLooksUp) {
    Type(IDC_ORDER_NUMBER, "A-1");
    // The command sent next is a plain IDOK, which does not say where Enter was pressed, so the
    // focus has to be in the order number beforehand.
    SetFocus(Item(IDC_ORDER_NUMBER));
    SendMessageA(m_dialog->Handle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    Pump();
    EXPECT_EQ("Pat Smith", m_dialog->GetShipTo().GetName());
}

using XmlLookupScreen = MainDialogTest;

// The screen holds the savings log for its whole life: opening it prepares
// this month's log files.
TEST_F(XmlLookupScreen, OpeningTheScreenPreparesThisMonthsSavingsLog) {
    const std::time_t now = fw::CurrentTime();
    char month[32] = {};
    std::strftime(month, sizeof month, "%Y-%m", std::localtime(&now));
    const std::string logs = fw::GetFolder(fw::Folder::CommonAppData) + "Corvana\\Logs\\";
    const std::string actual = logs + month + "-actual-log.csv";
    // The file must be absent before the screen opens, or finding it afterwards would not show who
    // made it.
    ASSERT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(actual.c_str()));
    Open();
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(actual.c_str())) << actual;
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((logs + month + "-summary.ini").c_str()));
}

TEST_F(XmlLookupScreen, WritesTheRequestAndLeavesTheScreenEmpty) {
    // The mode has to be stored before Open creates the screen.
    Configure([](CSettings& s) { s.SetLookupMode(2); });
    RecordingDialog& dialog = Open();
    CSettings settings;
    settings.Load();
    const std::string path = settings.GetLookupXmlPath();
    { std::ofstream(path) << "an earlier request that is longer"; }
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_LOOKUP)));
    dialog.SetItemText(IDC_ORDER_NUMBER, "A<1>");
    SendMessageA(dialog.Handle(), WM_COMMAND, MAKEWPARAM(IDC_LOOKUP, BN_CLICKED),
                 reinterpret_cast<LPARAM>(Item(IDC_LOOKUP)));
    Pump();
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The file held a longer text before, so an exact match also shows that no tail of it remains.
    // The angle brackets are escaped here, while the field on the screen keeps them as typed.
    EXPECT_EQ("<CORVANA><LOOKUP>A&lt;1&gt;</LOOKUP></CORVANA>", text.str());
    EXPECT_EQ("A<1>", Text(IDC_ORDER_NUMBER));
    EXPECT_EQ("", dialog.GetShipTo().GetName());
    EXPECT_TRUE(m_messages.empty());
}

// The insured value as pricing reads it.
TEST(InsuredAmountTest, ReadsTypedAmountsAndPricesNonAmountsAsZero) {
    // Commas are accepted as in 1,000.00, but 25,00 is not read as 25 or 2500 and gives 0. A
    // negative amount, letters and a second decimal point also give 0.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1,000.00", 1000.0}, {"$1,250.50", 1250.5}, {" 25 ", 25.0}, {".5", 0.5}, {"", 0.0},
        {"25,00", 0.0},       {"-5", 0.0},           {"abc", 0.0},   {"1.2.3", 0.0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.value, InsuredAmount(c.text)) << c.text;
}

}  // namespace
