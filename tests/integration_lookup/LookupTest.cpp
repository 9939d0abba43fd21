// Order lookup against SQLite, PostgreSQL and MariaDB through ODBC.
#include "tests/main/RunAllTests.h"
#include "integration/CLookup.h"
#include "integration/LookupScreenValues.h"
#include "integration/OrderDatabase.h"
#include "tests/integration_support/IntegrationSandbox.h"
#include "tests/integration_support/OrderDatabases.h"
#include "tests/support/ComEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <thread>

using dbtest::Database;
using dbtest::Dialect;

namespace {

// Field of the shipment -> column of the orders table.
const std::vector<std::pair<std::string, std::string>> kMap = {
    {"MailClass", "mail_class"},   {"TrackingType", "tracking"}, {"GroupCode", "group_code"},
    {"Value", "declared_value"},   {"Description", "descr"},     {"Length", "len"},
    {"Width", "wid"},              {"Height", "hgt"},            {"Weight", "weight"},
    {"ToName", "ship_name"},       {"ToLastName", "last_name"},  {"ToCompany", "company"},
    {"ToAddress1", "addr1"},       {"ToAddress2", "addr2"},      {"ToAddress3", "addr3"},
    {"ToAddress4", "addr4"},       {"ToCity", "city"},           {"ToState", "state"},
    {"ToPostalCode", "zip"},       {"ToCountry", "country"},     {"ToEmail", "email"},
    {"ToPhone", "phone"},          {"ReturnAddressFull", "return_full"},
    {"RubberStamp1", "stamp1"},    {"RubberStamp10", "stamp10"},
};

// Columns that share the dialect's text type; order_no, order_id and weight get their own types in
// CreateOrders. Every column kMap names must be created in one of these two places, or each lookup
// with the default map fails as having a missing column.
const char* const kTextColumns[] = {"ship_name", "last_name", "company", "addr1", "addr2", "addr3", "addr4",
                                    "city", "state", "zip", "country", "email", "phone", "mail_class",
                                    "tracking", "group_code", "declared_value", "descr", "len", "wid", "hgt",
                                    "return_full", "stamp1", "stamp10"};

// Runs each test against one database dialect, with newly created tables and a sandbox for the
// settings. Tests may therefore change rows, drop the table or edit settings without affecting the
// next one.
class LookupTest : public ::testing::TestWithParam<Dialect> {
protected:
    static void SetUpTestSuite() {}

    void SetUp() override {
        sandbox.reset(new dbtest::IntegrationSandbox("lookup_test"));
        db.reset(new Database(GetParam()));
        // A fatal failure here ends SetUp and GoogleTest skips the test body, but TearDown still
        // runs.
        ASSERT_TRUE(db->IsOpen()) << db->Error();
        CreateOrders("orders");
        if (!GetParam().otherSchema.empty()) {
            db->Exec("CREATE SCHEMA IF NOT EXISTS " + db->Q(GetParam().otherSchema));
            CreateOrders(db->Q(GetParam().otherSchema) + ".orders");
            // The same order number exists in both schemas under different names, so the name that
            // comes back tells which table was read.
            Insert(db->Q(GetParam().otherSchema) + ".orders", "A-100", "100", "Qualified", "");
        }
        Insert("orders", "A-100", "100", "Jane", "Doe");
        db->Exec("UPDATE orders SET company='Acme', addr1='1 Main St', addr2='Suite 2', city='Springfield', "
                 "state='IL', zip='62701-1234', country='United States', email='jane@example.com', "
                 "phone='555-0100', mail_class='PM', tracking='sig', group_code='G1', declared_value='12.50', "
                 "descr='Books', len='10', wid='8', hgt='4', weight=2.5, "
                 "return_full='Acme Returns|1 Dock Rd|Springfield IL 62702', stamp1='Fragile', "
                 "stamp10='Stamp ten' WHERE order_id = 100");
        Insert("orders", "O'Brien-7", "7", "Pat", "");
        Insert("orders", "back\\slash", "8", "Slash", "");
        // Two rows share one order number; TwoMatchingRowsGiveTheFirst needs the row named First
        // to go in before the other.
        Insert("orders", "DUP-1", "11", "First", "");
        Insert("orders", "DUP-1", "12", "Second", "");
        Insert("orders", "Intl-1", "13", "Abroad", "");
        db->Exec("UPDATE orders SET mail_class='Priority Mail International', tracking='priority' "
                 "WHERE order_id = 13");
    }

    // The tables are dropped while the connection is still open, and the connection is closed
    // before the sandbox goes. The second schema itself stays behind, which is why SetUp creates
    // it with IF NOT EXISTS.
    void TearDown() override {
        db->DropTable("orders");
        if (!GetParam().otherSchema.empty()) db->DropTable(db->Q(GetParam().otherSchema) + ".orders");
        db.reset();
        sandbox.reset();
    }

    // Drops the table first, so one left behind by an aborted run does not make CREATE TABLE fail.
    // The table name is used as given, so a caller that needs a quoted schema must quote it before
    // the call.
    void CreateOrders(const std::string& table) {
        db->DropTable(table);
        const Dialect& d = GetParam();
        std::string ddl = "CREATE TABLE " + table + " (order_no " + d.keyType + ", order_id " + d.intType +
                          ", weight " + d.decimalType;
        for (const char* column : kTextColumns) ddl += std::string(", ") + column + " " + d.textType;
        ASSERT_TRUE(db->Exec(ddl + ")")) << db->Error();
    }

    // The id goes into the statement as a bare number, so callers must pass digits. The other
    // values are bound, which lets O'Brien-7 and back\slash reach the table unaltered whatever the
    // dialect's quoting rules. An empty last name is stored as NULL.
    void Insert(const std::string& table, const std::string& orderNo, const std::string& id, const std::string& name,
                const std::string& lastName) {
        ASSERT_TRUE(db->Exec("INSERT INTO " + table + " (order_no, order_id, ship_name, last_name) VALUES (?, " +
                                 id + ", ?, ?)",
                             {orderNo, name, lastName.empty() ? Database::Null() : lastName}))
            << db->Error();
    }

    // Saves the lookup as the setup dialog would and loads it as the main
    // dialog does, with the login the servers were given.
    std::unique_ptr<CLookup> Configure(const std::string& keyColumn,
                                       const std::vector<std::pair<std::string, std::string>>& map = kMap,
                                       const std::string& schema = "", const std::string& catalog = "",
                                       bool fullName = false) {
        CLookup setup;
        setup.SetDataSource(GetParam().dsn);
        setup.SetUsername(dbtest::User());
        setup.SetPassword(dbtest::Password());
        setup.SetTable("orders");
        setup.SetSchema(schema);
        setup.SetCatalog(catalog);
        // Schema and catalog are saved in any case; this flag decides whether the lookup uses them
        // to qualify the table.
        setup.SetUseFullName(fullName);
        setup.SetLookupField(keyColumn);
        std::vector<std::string> fields, columns;
        for (const auto& entry : map) {
            // The two lists run in parallel: the field at one index is filled from the column at
            // the same index.
            fields.push_back(entry.first);
            columns.push_back(entry.second);
        }
        setup.SetFieldMap(fields, columns);
        setup.SaveSettings();
        // A second object is used so that whatever a test sees has passed through the saved
        // settings, not through memory left over from the setup object.
        std::unique_ptr<CLookup> lookup(new CLookup);
        lookup->LoadSettings();
        return lookup;
    }

    std::unique_ptr<dbtest::IntegrationSandbox> sandbox;
    std::unique_ptr<Database> db;
    // Built with the fixture, before SetUp runs, so it is in place for the whole test. Tests that
    // expect it to stay empty check that a result or an error reached the caller without a message
    // being shown.
    dbtest::MessageCatcher messages;
};

TEST_P(LookupTest, TextKeyFillsEveryMappedField) {
    auto lookup = Configure("order_no");
    ASSERT_TRUE(lookup->LookupOdbc("A-100")) << lookup->GetErrorText();
    EXPECT_EQ("Jane", lookup->GetToName());
    EXPECT_EQ("Doe", lookup->GetToLastName());
    EXPECT_EQ("Acme", lookup->GetToCompany());
    EXPECT_EQ("1 Main St", lookup->GetToAddress1());
    EXPECT_EQ("Suite 2", lookup->GetToAddress2());
    EXPECT_EQ("", lookup->GetToAddress3());  // NULL reads as empty
    EXPECT_EQ("Springfield", lookup->GetToCity());
    EXPECT_EQ("IL", lookup->GetToState());
    EXPECT_EQ("62701-1234", lookup->GetToPostalCode());
    EXPECT_EQ("United States", lookup->GetToCountry());
    EXPECT_EQ("jane@example.com", lookup->GetToEmail());
    EXPECT_EQ("555-0100", lookup->GetToPhone());
    EXPECT_EQ("G1", lookup->GetGroupCode());
    EXPECT_EQ("12.50", lookup->GetValue());
    EXPECT_EQ("Books", lookup->GetDescription());
    EXPECT_EQ("10", lookup->GetLength());
    EXPECT_EQ("8", lookup->GetWidth());
    EXPECT_EQ("4", lookup->GetHeight());
    // Compared as a number, because databases may write the same decimal differently, for example
    // 2.5 or 2.50.
    EXPECT_DOUBLE_EQ(2.5, std::atof(lookup->GetWeight().c_str()));
    EXPECT_EQ("Fragile", lookup->GetRubberStamp1());
    EXPECT_EQ("Stamp ten", lookup->GetRubberStamp10());
    EXPECT_EQ("", lookup->GetRubberStamp2());  // not mapped
    // The combined return address is split into its six lines.
    EXPECT_EQ("Acme Returns", lookup->GetReturnAddress1());
    // The stored text is cut at its two bars into three lines, so lines four to six stay empty.
    EXPECT_EQ("1 Dock Rd", lookup->GetReturnAddress2());
    EXPECT_EQ("Springfield IL 62702", lookup->GetReturnAddress3());
    EXPECT_EQ("", lookup->GetReturnAddress4());
    EXPECT_EQ("", lookup->GetReturnAddress6());
    // Once split, the combined text is no longer available under its own field name.
    EXPECT_EQ("", lookup->GetResult("ReturnAddressFull"));
    EXPECT_TRUE(messages.messages.empty()) << messages.All();
}

TEST_P(LookupTest, PasswordIsStoredProtectedAndClearOneStillRead) {
    auto lookup = Configure("order_no");
    std::string stored = sandbox->ReadIni("Lookup", "Password");
    EXPECT_EQ(0u, stored.find("DPAPI:")) << stored;
    // The prefix alone would not show that the rest is protected, so the clear password must not
    // appear anywhere in the stored value.
    EXPECT_EQ(std::string::npos, stored.find(dbtest::Password()));
    EXPECT_EQ(dbtest::Password(), lookup->GetPassword());

    // A value an older version stored in clear still logs on.
    sandbox->WriteIni("Lookup", "Password", dbtest::Password());
    // A new object is needed: the one above already holds the password it loaded before the
    // setting was rewritten.
    CLookup clear;
    clear.LoadSettings();
    EXPECT_EQ(dbtest::Password(), clear.GetPassword());
    EXPECT_TRUE(clear.LookupOdbc("A-100")) << clear.GetErrorText();
}

// The type of the key column decides how the typed order number is treated. order_id is a number
// column, so the text must be a number, and a leading sign is allowed: "+7" finds order 7.
TEST_P(LookupTest, NumericKeyTakesNumbersOnly) {
    auto lookup = Configure("order_id");
    ASSERT_TRUE(lookup->LookupOdbc("100")) << lookup->GetErrorText();
    EXPECT_EQ("Jane", lookup->GetToName());
    ASSERT_TRUE(lookup->LookupOdbc("+7")) << lookup->GetErrorText();
    EXPECT_EQ("Pat", lookup->GetToName());

    // Text for a numeric column is refused before any query; the old result is gone.
    for (const char* notNumber : {"abc", "7 OR 1=1", "1.2.3", "", "-", "7;"}) {
        // The loop tries several texts with the same checks, so the trace names the one that
        // failed.
        SCOPED_TRACE(notNumber);
        EXPECT_FALSE(lookup->LookupOdbc(notNumber));
        EXPECT_NE(std::string::npos, lookup->GetErrorText().find("must be a number")) << lookup->GetErrorText();
        EXPECT_EQ("", lookup->GetToName());
    }
    // 999 is a proper number without a row, so the query does run and the message differs from the
    // refusal above.
    EXPECT_FALSE(lookup->LookupOdbc("999"));
    EXPECT_EQ("No matching records found.", lookup->GetErrorText());
}

// The typed text must act as data and never as part of the SQL. The expected message matters: "No
// matching records found." shows that the statement ran and the whole text was compared as an
// order number, where a broken literal would give an SQL error or a wrong row.
TEST_P(LookupTest, QuotesAndBackslashesFindTheirOwnRow) {
    auto lookup = Configure("order_no");
    ASSERT_TRUE(lookup->LookupOdbc("O'Brien-7")) << lookup->GetErrorText();
    EXPECT_EQ("Pat", lookup->GetToName());
    ASSERT_TRUE(lookup->LookupOdbc("back\\slash")) << lookup->GetErrorText();
    EXPECT_EQ("Slash", lookup->GetToName());
    // The statement shows the number as a literal, for reading.
    EXPECT_NE(std::string::npos, lookup->GetStatement().find("= 'back\\slash'")) << lookup->GetStatement();
    // A backslash before the quote does not end the literal on any of them.
    EXPECT_FALSE(lookup->LookupOdbc("zz\\' OR 1=1 -- "));
    EXPECT_EQ("No matching records found.", lookup->GetErrorText());
    EXPECT_FALSE(lookup->LookupOdbc("x' OR 'a'='a"));
    EXPECT_EQ("No matching records found.", lookup->GetErrorText());
}

// More than one match is not an error: the lookup succeeds and fills the fields from a single row.
TEST_P(LookupTest, TwoMatchingRowsGiveTheFirst) {
    auto lookup = Configure("order_no");
    ASSERT_TRUE(lookup->LookupOdbc("DUP-1")) << lookup->GetErrorText();
    EXPECT_EQ("First", lookup->GetToName());
}

TEST_P(LookupTest, NoRowLeavesEveryGetterEmpty) {
    auto lookup = Configure("order_no");
    // This lookup fills the getters first; without it, the empty values checked below would prove
    // nothing about clearing.
    ASSERT_TRUE(lookup->LookupOdbc("A-100"));
    EXPECT_FALSE(lookup->LookupOdbc("A-101"));
    EXPECT_EQ("No matching records found.", lookup->GetErrorText());
    EXPECT_EQ("", lookup->GetToName());
    EXPECT_EQ("", lookup->GetMailClass());
    EXPECT_EQ("", lookup->GetReturnAddress1());
}

// A mapped column the table lacks is told by its name before any query
// (SQLite would read a double-quoted name no column has as a text).
TEST_P(LookupTest, MissingColumnIsToldByItsName) {
    // A copy of the full map with one bad entry added, so the failure can only come from that
    // column. One missing column fails the whole lookup, and the fields that could have been read
    // stay empty as well.
    auto map = kMap;
    map.push_back({"RubberStamp2", "no_such_column"});
    auto lookup = Configure("order_no", map);
    EXPECT_FALSE(lookup->LookupOdbc("A-100"));
    EXPECT_NE(std::string::npos, lookup->GetErrorText().find("\"no_such_column\"")) << lookup->GetErrorText();
    EXPECT_NE(std::string::npos, lookup->GetErrorText().find("missing")) << lookup->GetErrorText();
    EXPECT_EQ("", lookup->GetToName());
}

TEST_P(LookupTest, UnreachableSourceAtLoadLeavesTheMapEmpty) {
    // Called only to save working settings; the returned lookup is dropped. One setting is then
    // spoiled before a new object loads them.
    Configure("order_no");
    // SQLite takes any login; the servers refuse a wrong password.
    if (GetParam().name == "SQLite")
        sandbox->WriteIni("Lookup", "DataSource", "QS_NoSuchSource");
    else
        sandbox->WriteIni("Lookup", "Password", "wrong password");
    CLookup lookup;
    lookup.LoadSettings();
    EXPECT_EQ("", lookup.GetMappedColumn("ToName"));
    EXPECT_FALSE(lookup.LookupOdbc("A-100"));
    // Finding the text at position 0 means the message starts with it; more detail may follow.
    EXPECT_EQ(0u, lookup.GetErrorText().find("Unable to open data source.")) << lookup.GetErrorText();

    // The source answers again: the next lookup reads the settings again.
    Configure("order_no");
    // The same object is used without another LoadSettings call, so a failed load must not stick.
    ASSERT_TRUE(lookup.LookupOdbc("A-100")) << lookup.GetErrorText();
    EXPECT_EQ("Jane", lookup.GetToName());
}

// A lookup needs both a field map and an order-number column. Each case leaves out one of them,
// and both must end in the same message, given through GetErrorText and not in a message box.
TEST_P(LookupTest, LookupThatIsNotSetUpSaysSo) {
    struct Case {
        const char* what;
        std::string keyColumn;
        std::vector<std::pair<std::string, std::string>> map;
    } cases[] = {
        {"empty map", "order_no", {}},
        {"no order-number column", "", kMap},
    };
    for (const Case& c : cases) {
        auto lookup = Configure(c.keyColumn, c.map);
        EXPECT_FALSE(lookup->LookupOdbc("A-100")) << c.what;
        EXPECT_EQ(0u, lookup->GetErrorText().find("The order lookup is not set up")) << c.what << ": "
                                                                                     << lookup->GetErrorText();
    }
    EXPECT_TRUE(messages.messages.empty()) << messages.All();
}

TEST_P(LookupTest, TableWhoseColumnsCouldNotBeReadIsToldThenReadAgain) {
    auto lookup = Configure("order_no");
    db->DropTable("orders");
    // Loading succeeds or fails silently here; the missing table is only told by the lookup that
    // follows.
    lookup->LoadSettings();  // as after Setup Integration, with the table gone
    EXPECT_FALSE(lookup->LookupOdbc("A-100"));
    EXPECT_NE(std::string::npos, lookup->GetErrorText().find("could not be read")) << lookup->GetErrorText();

    CreateOrders("orders");
    Insert("orders", "A-100", "100", "Jane", "");
    // No reload is asked for: the lookup itself must notice that it has no columns yet and read
    // them again.
    ASSERT_TRUE(lookup->LookupOdbc("A-100")) << lookup->GetErrorText();
    EXPECT_EQ("Jane", lookup->GetToName());
}

// Values arrive as element text: without the blanks of CHAR(n) columns, so
// translations and the screen's compares find them.
TEST_P(LookupTest, FixedWidthColumnsArriveTrimmed) {
    // Replaces the fixture's table with one whose columns have a fixed width. TearDown drops it by
    // the same name.
    db->DropTable("orders");
    ASSERT_TRUE(db->Exec("CREATE TABLE orders (order_no CHAR(12), order_id " + GetParam().intType +
                         ", ship_name CHAR(30), mail_class CHAR(20), tracking CHAR(10), weight " +
                         GetParam().decimalType + ")"))
        << db->Error();
    // The name also starts with two blanks, so the test covers trimming at both ends.
    ASSERT_TRUE(db->Exec("INSERT INTO orders (order_no, order_id, ship_name, mail_class, tracking, weight) "
                         "VALUES ('C-1', 1, '  Jane Doe', 'PM', 'sig', 2.5)"));
    // Written before Configure, because its last step loads the settings into the lookup it
    // returns.
    sandbox->WriteIni("LookupTransformMailClass", "PM", "Priority Mail");
    sandbox->WriteIni("LookupTransformTrackingType", "sig", "Signature Confirmation");
    auto lookup = Configure("order_no", {{"ToName", "ship_name"}, {"MailClass", "mail_class"},
                                         {"TrackingType", "tracking"}, {"Description", "order_no"},
                                         {"Weight", "weight"}});
    ASSERT_TRUE(lookup->LookupOdbc("C-1")) << lookup->GetErrorText();
    EXPECT_EQ("Jane Doe", lookup->GetToName());
    // In a CHAR(20) column PM may arrive followed by 18 blanks. Untrimmed, it would not match the
    // translation key and would come through untranslated.
    EXPECT_EQ("Priority Mail", lookup->GetMailClass());
    EXPECT_EQ("Signature Confirmation", lookup->GetTrackingType());
    EXPECT_EQ("C-1", lookup->GetDescription());
    EXPECT_DOUBLE_EQ(2.5, std::atof(lookup->GetWeight().c_str()));
}

TEST_P(LookupTest, NumericKeyIsBoundWithItsScale) {
    auto lookup = Configure("weight");  // a NUMERIC(10,2) column; A-100 weighs 2.5
    std::vector<fw::BoundParameter> bound;
    fw::OdbcObserver observer;
    // The callback writes into a local vector by reference, so the observer must be removed before
    // this test returns.
    observer.bound = [&](const fw::BoundParameter& parameter) { bound.push_back(parameter); };
    fw::SetOdbcObserver(observer);
    const bool found = lookup->LookupOdbc("2.50");
    // Removed before the first ASSERT, which returns from the test on failure and would leave the
    // observer pointing at a vector that is gone.
    fw::SetOdbcObserver(fw::OdbcObserver());
    ASSERT_TRUE(found) << lookup->GetErrorText();
    EXPECT_EQ("Jane", lookup->GetToName());
    ASSERT_EQ(1u, bound.size());
    EXPECT_EQ("2.50", bound[0].text);
    // "2.50" has three digits, two of them after the point, so it is bound with size 3 and scale
    // 2. The sizes come from the typed text, not from the column's NUMERIC(10,2).
    EXPECT_EQ(3u, bound[0].columnSize);
    EXPECT_EQ(2, bound[0].decimalDigits);
}

// The driver may ask for log-in data over the screen when the server refused
// the log-in: that log-on is tried again with SQL_DRIVER_COMPLETE and the
// screen as owner, on the session's thread under the log-in time-out like
// the first. A log-on it takes never asks.
TEST_P(LookupTest, DriverMayAskOverTheScreenWhenItRefusedTheLogIn) {
    // Made on the test's own thread and never shown; it only serves as an owner the driver could
    // be given.
    HWND screen = CreateWindowA("STATIC", "screen", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, screen);
    std::vector<fw::ConnectRequest> requests;
    fw::OdbcObserver observer;
    observer.connecting = [&](const fw::ConnectRequest& request) { requests.push_back(request); };
    fw::SetOdbcObserver(observer);

    auto lookup = Configure("order_no");
    lookup->SetOwnerWindow(screen);
    // Configure loads the settings, which may connect to read the columns. Those requests are
    // dropped so that the counts below belong to the lookup alone.
    requests.clear();
    EXPECT_TRUE(lookup->LookupOdbc("A-100")) << lookup->GetErrorText();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(SQL_DRIVER_NOPROMPT, requests[0].completion);
    EXPECT_EQ(nullptr, requests[0].owner);
    // The log-on must run on another thread than the caller's, even when no owner is passed.
    EXPECT_NE(GetCurrentThreadId(), requests[0].threadId);

    // SQLite takes any password: only the servers refuse a wrong one.
    if (GetParam().name != "SQLite") {
        // Loaded with the right one, the log-in changed behind it.
        lookup->SetPassword("wrong");
        requests.clear();
        EXPECT_FALSE(lookup->LookupOdbc("A-100"));
        EXPECT_EQ(0u, lookup->GetErrorText().find("Unable to open data source.")) << lookup->GetErrorText();
        // The first try is silent, and only its refusal leads to the second one, which carries the
        // window.
        ASSERT_EQ(2u, requests.size());
        EXPECT_EQ(SQL_DRIVER_NOPROMPT, requests[0].completion);
        EXPECT_EQ(SQL_DRIVER_COMPLETE, requests[1].completion);
        EXPECT_EQ(screen, requests[1].owner);
        EXPECT_NE(GetCurrentThreadId(), requests[1].threadId);
    }
    // The callback refers to the local list of requests, so it is taken out before the list goes
    // away.
    fw::SetOdbcObserver(fw::OdbcObserver());
    DestroyWindow(screen);

    // From another thread, or with no window, the driver never asks.
    EXPECT_EQ(SQL_DRIVER_NOPROMPT, OrderDatabase::Completion(nullptr));
    // The desktop window belongs to another thread, so it counts like no window at all.
    EXPECT_EQ(SQL_DRIVER_NOPROMPT, OrderDatabase::Completion(GetDesktopWindow()));
    HWND mine = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(SQL_DRIVER_COMPLETE, OrderDatabase::Completion(mine));
    SQLUSMALLINT fromOther = 0;
    // join comes before the result is read, since the thread writes it through a reference. The
    // same window that gave SQL_DRIVER_COMPLETE above must give no prompt when asked about from
    // here.
    std::thread([&] { fromOther = OrderDatabase::Completion(mine); }).join();
    EXPECT_EQ(SQL_DRIVER_NOPROMPT, fromOther);
    DestroyWindow(mine);
}

TEST_P(LookupTest, TranslationsApplyToMailClassAndTrackingType) {
    auto lookup = Configure("order_no");
    // Set on the loaded object and used at once, without saving. The two lists are parallel, so
    // "Empty" stands for an empty mail class.
    lookup->SetTransformMailClass({"pm", "Empty"}, {"Priority Mail", ""});
    lookup->SetTransformTrackingType({"SIG"}, {"Signature Confirmation"});
    ASSERT_TRUE(lookup->LookupOdbc("A-100")) << lookup->GetErrorText();
    EXPECT_EQ("Priority Mail", lookup->GetMailClass());  // keys match without regard to case
    EXPECT_EQ("Signature Confirmation", lookup->GetTrackingType());
    EXPECT_EQ(lookupscreen::TrackingTicks::SignatureConfirmation,
              lookupscreen::TrackingTicksFor(lookup->GetTrackingType()));

    // No entry: the value arrives unchanged, and the screen then writes Intl.
    ASSERT_TRUE(lookup->LookupOdbc("Intl-1")) << lookup->GetErrorText();
    EXPECT_EQ("Priority Mail International", lookup->GetMailClass());
    EXPECT_EQ("Priority Mail Intl", lookupscreen::MailClassRowName(lookup->GetMailClass()));
    EXPECT_EQ(lookupscreen::TrackingTicks::Unchanged, lookupscreen::TrackingTicksFor(lookup->GetTrackingType()));

    // An entry with an empty value makes the class empty.
    db->Exec("UPDATE orders SET mail_class='Empty' WHERE order_id = 13");
    ASSERT_TRUE(lookup->LookupOdbc("Intl-1"));
    // An entry that gives an empty value differs from having no entry, where the column's text
    // would have stayed "Empty".
    EXPECT_EQ("", lookup->GetMailClass());
    std::vector<std::string> keys, values;
    lookup->GetTransformMailClass(keys, values);
    // The keys come back in the order and spelling they were set with, although matching ignores
    // case.
    EXPECT_EQ((std::vector<std::string>{"pm", "Empty"}), keys);
    EXPECT_EQ((std::vector<std::string>{"Priority Mail", ""}), values);
}

TEST_P(LookupTest, WeightInPoundsOrOunces) {
    auto lookup = Configure("order_no");
    ASSERT_TRUE(lookup->LookupOdbc("A-100"));
    EXPECT_FALSE(lookup->GetWeightIsInPounds());
    // The lookup hands over the column's text as it is; the flag only tells the caller how to
    // convert it. Here 2.5 stays 2.5 ounces, and with the flag set below it becomes 2.5 * 16 = 40.
    EXPECT_DOUBLE_EQ(2.5, lookupscreen::WeightOunces(lookup->GetWeight(), lookup->GetWeightIsInPounds()));

    sandbox->WriteIni("Lookup", "WeightIsInPounds", "1");
    CLookup pounds;
    pounds.LoadSettings();
    EXPECT_TRUE(pounds.GetWeightIsInPounds());
    ASSERT_TRUE(pounds.LookupOdbc("A-100")) << pounds.GetErrorText();
    EXPECT_DOUBLE_EQ(40.0, lookupscreen::WeightOunces(pounds.GetWeight(), pounds.GetWeightIsInPounds()));
}

// Both schemas hold order A-100, so the name shows which table answered: "Qualified" for the other
// schema, "Jane" for the default one.
TEST_P(LookupTest, FullyQualifiedNameReadsTheNamedSchema) {
    const Dialect& d = GetParam();
    if (d.otherSchema.empty()) {
        // No schemas here: the qualified form names the same table.
        auto lookup = Configure("order_no", kMap, "", "", true);
        ASSERT_TRUE(lookup->LookupOdbc("A-100")) << lookup->GetErrorText();
        EXPECT_EQ("Jane", lookup->GetToName());
        return;
    }
    auto qualified = Configure("order_no", kMap, d.otherSchema, d.otherCatalog, true);
    ASSERT_TRUE(qualified->LookupOdbc("A-100")) << qualified->GetErrorText();
    EXPECT_EQ("Qualified", qualified->GetToName());
    EXPECT_NE(std::string::npos,
              qualified->GetStatement().find(" FROM " + db->Q(d.otherCatalog) + "." + db->Q(d.otherSchema) + "." +
                                             db->Q("orders")))
        << qualified->GetStatement();

    // Without the flag the search path's table is read.
    auto bare = Configure("order_no", kMap, d.otherSchema, d.otherCatalog, false);
    ASSERT_TRUE(bare->LookupOdbc("A-100")) << bare->GetErrorText();
    EXPECT_EQ("Jane", bare->GetToName());
}

TEST_P(LookupTest, HandSetPrefixMakesTheKeyNumeric) {
    Configure("order_no");
    // With both keys present but empty, the order number counts as a number even though order_no
    // is a text column, so A-100 is refused.
    sandbox->WriteIni("Lookup", "LookupFieldPrefix", "");
    sandbox->WriteIni("Lookup", "LookupFieldSuffix", "");
    CLookup lookup;
    lookup.LoadSettings();
    EXPECT_FALSE(lookup.LookupOdbc("A-100"));
    EXPECT_NE(std::string::npos, lookup.GetErrorText().find("must be a number"));

    // Saving from the setup removes the hand-set keys.
    lookup.SaveSettings();
    EXPECT_EQ("<absent>", sandbox->ReadIni("Lookup", "LookupFieldPrefix"));
    EXPECT_EQ("<absent>", sandbox->ReadIni("Lookup", "LookupFieldSuffix"));
}

// Field names are matched exactly, unlike the translation keys. The value is filed under "toname",
// which GetToName does not ask for, and the lookup still succeeds with its other fields filled.
TEST_P(LookupTest, WrongCaseFieldNameFillsNothing) {
    auto lookup = Configure("order_no", {{"toname", "ship_name"}, {"ToCity", "city"}});
    ASSERT_TRUE(lookup->LookupOdbc("A-100")) << lookup->GetErrorText();
    EXPECT_EQ("", lookup->GetToName());
    EXPECT_EQ("Springfield", lookup->GetToCity());
    EXPECT_EQ("ship_name", lookup->GetMappedColumn("toname"));
    EXPECT_EQ("", lookup->GetMappedColumn("ToName"));
}

// Runs every LookupTest case once for each dialect that Dialects() returns, with PrintDialect
// supplying the name shown for it.
INSTANTIATE_TEST_SUITE_P(Databases, LookupTest, ::testing::ValuesIn(dbtest::Dialects()), dbtest::PrintDialect);

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new testsupport::ComEnvironment);
    return testsupport::RunAllTestsReportingSkips();
}
