// Post-back of the label program's output into SQLite, PostgreSQL and
// MariaDB through ODBC.
#include "tests/main/RunAllTests.h"
#include "integration/CPostBack.h"
#include "framework/Odbc.h"
#include "tests/integration_support/IntegrationSandbox.h"
#include "tests/integration_support/OrderDatabases.h"
#include "tests/support/ComEnvironment.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

using dbtest::Database;
using dbtest::Dialect;
using dbtest::ShownMessage;

namespace {

// Output-file source -> column of the shipments table.
const std::vector<std::pair<std::string, std::string>> kMap = {
    {"ReferenceID", "order_no"},
    {"PIC", "tracking"},
    {"MailClass", "mail_class"},
    {"FinalPostage", "postage"},
    {"PostmarkDate", "postmark_text"},
    {"PostmarkDate", "postmark"},
    {"TransactionDateTime", "txn_text"},
    {"TransactionDateTime", "txn"},
    {"TransactionDateTime", "txn_time"},
    {"WeightOz", "weight_text"},
    {"WeightOz", "weight"},
    {"ToCompany", "company"},
    {"FullXml", "full_xml"},
    {"__juxtext Shipped", "status_lit"},
    {"Depth", "depth"},
    {"RubberStamp3", "stamp3"},
};

// Row selects the columns in this order and the Column enum indexes the result, so the two must be
// changed together. The table's order_id is left out because no map entry fills it.
const char kColumns[] =
    "order_no, tracking, mail_class, postage, postmark_text, postmark, txn_text, txn, txn_time, weight_text, "
    "weight, company, full_xml, status_lit, depth, stamp3";

// The reference is placed into the XML as given, so it must need no escaping. The extra elements
// go in last, just before the package closes, which leaves the position of everything ahead of
// them unchanged. Several tests find a value such as "8.95" and replace it, so each of those texts
// must appear first at the element they mean.
std::string Output(const std::string& reference, const std::string& extra = "") {
    return "<Zarvel><Package ID=\"1\"><ReferenceID>" + reference +
           "</ReferenceID><MailClass>PRIORITY</MailClass><PackageType>flatratebox</PackageType>"
           "<FinalPostage>8.95</FinalPostage><PIC>9400100000000000000001</PIC><PostmarkDate>20240816</PostmarkDate>"
           "<TransactionDateTime>20240816134509</TransactionDateTime><WeightOz>40</WeightOz>"
           "<ToCompany>O'Hara &amp; Sons</ToCompany><Depth>4</Depth><RubberStamp3>Gift</RubberStamp3>" +
           extra + "</Package></Zarvel>";
}

// Each test runs once for each dialect it is instantiated with, against a newly made shipments
// table of two orders. Settings pass through the sandbox's settings file rather than from object
// to object, and results are read back over a separate connection.
class PostBackTest : public ::testing::TestWithParam<Dialect> {
protected:
    void SetUp() override {
        // Made ahead of the connection and given up after it in TearDown. The settings file and
        // the log that the tests read and write are found through it.
        sandbox.reset(new dbtest::IntegrationSandbox("postback_test"));
        db.reset(new Database(GetParam()));
        ASSERT_TRUE(db->IsOpen()) << db->Error();
        const Dialect& d = GetParam();
        db->DropTable("shipments");
        // Several sources feed both a text column and a typed one, such as postmark_text and
        // postmark, so one run shows the formatted text beside the real date, time or number. The
        // type names come from the dialect, as the databases do not share them.
        ASSERT_TRUE(db->Exec("CREATE TABLE shipments (order_no " + d.keyType + ", order_id " + d.intType +
                             ", tracking " + d.textType + ", mail_class " + d.textType + ", postage " +
                             d.decimalType + ", postmark_text " + d.textType + ", postmark " + d.dateType +
                             ", txn_text " + d.textType + ", txn " + d.timestampType + ", txn_time " + d.timeType +
                             ", weight_text " + d.textType + ", weight " + d.decimalType + ", company " +
                             d.textType + ", full_xml " + d.longTextType + ", status_lit " + d.textType +
                             ", depth " + d.textType + ", stamp3 " + d.textType + ")"))
            << db->Error();
        // The values 'old', 1.00 and 2001-01-01 differ from everything Output holds, so a row that
        // was not written can be recognised by them.
        for (const char* order : {"A-100", "B-200"})
            ASSERT_TRUE(db->Exec("INSERT INTO shipments (order_no, tracking, postage, postmark, company) VALUES "
                                 "(?, 'old', 1.00, '2001-01-01', 'Old Co')",
                                 {order}))
                << db->Error();
    }

    void TearDown() override {
        db->DropTable("shipments");
        db.reset();
        sandbox.reset();
    }

    // Saves the post-back as the setup dialog would and loads it as the
    // main dialog does.
    std::unique_ptr<CPostBack> Configure(bool alwaysInsert = false,
                                         const std::vector<std::pair<std::string, std::string>>& map = kMap,
                                         const std::string& dataSource = "") {
        // This object only saves; the caller gets a new one that has read the file. A setting that
        // is not stored therefore shows up as a failure in the tests. An empty dataSource means
        // the dialect's own source.
        CPostBack setup;
        setup.SetDataSource(dataSource.empty() ? GetParam().dsn : dataSource);
        setup.SetUsername(dbtest::User());
        setup.SetPassword(dbtest::Password());
        setup.SetTable("shipments");
        setup.SetAlwaysInsert(alwaysInsert);
        setup.SetPostmarkDateFormat("MM/DD/YYYY");
        setup.SetTransactionDateFormat("MM/DD/YYYY hh:mm:ss");
        std::vector<std::string> sources, columns;
        // The map is handed over as two parallel lists, in which equal positions belong together.
        // Pairs are used rather than a lookup by source because a source may fill several columns,
        // as TransactionDateTime does.
        for (const auto& entry : map) {
            sources.push_back(entry.first);
            columns.push_back(entry.second);
        }
        setup.SetFieldMap(sources, columns);
        setup.SaveSettings();
        return Reload();
    }

    // Settings are read when LoadSettings runs, so a test that edits the file by hand after
    // Configure must take a new object from here to see the edit.
    std::unique_ptr<CPostBack> Reload() {
        std::unique_ptr<CPostBack> postBack(new CPostBack);
        postBack->LoadSettings();
        return postBack;
    }

    // Gives the first matching row only, and an empty vector when there is none, which is why
    // tests assert the size of 16 before they index. An SQL NULL comes back as the text "<NULL>",
    // distinct from empty text.
    std::vector<std::string> Row(const std::string& order) {
        auto rows = db->Query(std::string("SELECT ") + kColumns + " FROM shipments WHERE order_no = ?", {order});
        return rows.empty() ? std::vector<std::string>() : rows[0];
    }

    // The post-back log, appended to at every attempt, and the statement of
    // its last attempt that made one.
    std::string LogFile() const { return testsupport::ReadFileText(sandbox->PostBackLogPath()); }
    // Searches from the end for the last statement line and cuts it at the line break. An attempt
    // that made no statement is passed over, so the result can belong to an earlier attempt; it is
    // empty only when no statement was ever logged. If no line break follows, the length becomes
    // very large and substr takes the rest of the log.
    std::string LogText() const {
        const std::string log = LogFile();
        const std::string mark = "  statement: ";
        size_t at = log.rfind(mark);
        if (at == std::string::npos) return std::string();
        at += mark.size();
        return log.substr(at, log.find("\r\n", at) - at);
    }

    std::unique_ptr<dbtest::IntegrationSandbox> sandbox;
    std::unique_ptr<Database> db;
    dbtest::MessageCatcher messages;
};

// Positions in a vector returned by Row, in the order of kColumns.
enum Column { kOrder, kTracking, kMailClass, kPostage, kPostmarkText, kPostmark, kTxnText, kTxn, kTxnTime,
              kWeightText, kWeight, kCompany, kFullXml, kStatus, kDepth, kStamp3 };

// One run covers the whole map: plain elements, a translated mail class, formatted and typed
// dates, the complete XML and a literal text. The second half checks that the other order is
// untouched and that the log shows the statement.
TEST_P(PostBackTest, UpdateWritesEveryValueSourceIntoTheOrdersRow) {
    auto postBack = Configure();
    const std::string output = Output("A-100");
    ASSERT_TRUE(postBack->Run(output)) << messages.All();
    EXPECT_TRUE(messages.messages.empty()) << messages.All();

    std::vector<std::string> row = Row("A-100");
    ASSERT_EQ(16u, row.size());
    EXPECT_EQ("9400100000000000000001", row[kTracking]);
    // The output carries the codes PRIORITY and flatratebox; the row receives the readable name.
    EXPECT_EQ("Priority Flat Rate Medium Box", row[kMailClass]);
    // Compared as a number because the text of a decimal may differ between databases, for example
    // in trailing zeros.
    EXPECT_DOUBLE_EQ(8.95, std::atof(row[kPostage].c_str()));
    EXPECT_EQ("08/16/2024", row[kPostmarkText]);
    EXPECT_EQ("2024-08-16", row[kPostmark]);  // a real date, not the pattern's text
    EXPECT_EQ("08/16/2024 13:45:09", row[kTxnText]);
    // "2024-08-16 13:45:09" is 19 characters long. Cutting there ignores any fraction of a second
    // that a driver adds.
    EXPECT_EQ("2024-08-16 13:45:09", row[kTxn].substr(0, 19));
    EXPECT_EQ("13:45:09", row[kTxnTime]);
    EXPECT_EQ("40", row[kWeightText]);
    EXPECT_DOUBLE_EQ(40.0, std::atof(row[kWeight].c_str()));
    EXPECT_EQ("O'Hara & Sons", row[kCompany]);
    EXPECT_EQ(output, row[kFullXml]);
    EXPECT_EQ("Shipped", row[kStatus]);
    EXPECT_EQ("4", row[kDepth]);
    EXPECT_EQ("Gift", row[kStamp3]);

    // The same output again matches the row again, though nothing changes.
    ASSERT_TRUE(postBack->Run(output)) << messages.All();
    // The catcher has been collecting since the fixture was made, so this covers both runs.
    EXPECT_TRUE(messages.messages.empty()) << messages.All();

    // The other order and the row count stay as they were.
    EXPECT_EQ(2, db->Count("shipments"));
    EXPECT_EQ("old", Row("B-200")[kTracking]);

    // The log shows the statement with the values for reading; the key only in WHERE.
    std::string log = LogText();
    EXPECT_EQ(postBack->GetStatement(), log);
    EXPECT_EQ(0u, log.find("UPDATE " + db->Q("shipments") + " SET " + db->Q("tracking") +
                           " = '9400100000000000000001', "))
        << log;
    // The apostrophe of O'Hara is doubled, as an SQL literal needs it.
    EXPECT_NE(std::string::npos, log.find(db->Q("company") + " = 'O''Hara & Sons'")) << log;
    EXPECT_NE(std::string::npos, log.find(" WHERE " + db->Q("order_no") + " = 'A-100'")) << log;
    // " WHERE " is 7 characters long, so the first mention of the key column anywhere in the
    // statement must come directly after it. A key that also appeared in the SET list would be
    // found earlier and fail here.
    EXPECT_EQ(log.find(db->Q("order_no")), log.find(" WHERE ") + 7) << log;
    EXPECT_EQ(std::string::npos, log.find(dbtest::Password()));
}

// Configure only puts the basic settings in the file; the object under test is the one loaded
// after the edits. The patterns change the text columns alone, while postmark and txn still
// receive the full date and time.
TEST_P(PostBackTest, PoundsTranslationAndDatePatterns) {
    Configure();
    sandbox->WriteIni("PostBack", "UsePounds", "1");
    sandbox->WriteIni("PostBack", "PostmarkDateFormat", "MMM DD YY");
    sandbox->WriteIni("PostBack", "TransactionDateFormat", "YYYYMMDD hh-mm");
    // The key is written in small letters and still matches "Priority Flat Rate Medium Box". The
    // translation is looked up by the readable name, not by the code in the output.
    sandbox->WriteIni("PostbackTransformMailClass", "priority flat rate medium box", "PFRMB");
    auto postBack = Reload();
    ASSERT_TRUE(postBack->Run(Output("A-100"))) << messages.All();
    std::vector<std::string> row = Row("A-100");
    ASSERT_EQ(16u, row.size());
    EXPECT_EQ("PFRMB", row[kMailClass]);
    // 40 ounces divided by 16 are 2.5 pounds, written with two places as text. The numeric column
    // gets the same value.
    EXPECT_EQ("2.50", row[kWeightText]);
    EXPECT_DOUBLE_EQ(2.5, std::atof(row[kWeight].c_str()));
    EXPECT_EQ("AUG 16 24", row[kPostmarkText]);
    // The pattern's case matters: MM is the month and mm the minutes, so 13:45 on 16 August gives
    // "20240816 13-45".
    EXPECT_EQ("20240816 13-45", row[kTxnText]);
    EXPECT_EQ("2024-08-16", row[kPostmark]);
    EXPECT_EQ("2024-08-16 13:45:09", row[kTxn].substr(0, 19));
}

// In this mode the reference is an ordinary column value and not a search key, so an order that is
// not in the table is no error. Two rows plus one give 3, and the repeated run gives 4 because no
// existing row is looked for.
TEST_P(PostBackTest, AlwaysInsertAddsOneRowWithTheReferenceAsAColumn) {
    auto postBack = Configure(true);
    ASSERT_TRUE(postBack->Run(Output("C-300"))) << messages.All();
    EXPECT_EQ(3, db->Count("shipments"));
    std::vector<std::string> row = Row("C-300");
    ASSERT_EQ(16u, row.size());
    EXPECT_EQ("9400100000000000000001", row[kTracking]);
    EXPECT_EQ("2024-08-16", row[kPostmark]);
    // The column names are joined by a bare comma, whereas the values are joined by a comma and a
    // space. The texts compared here depend on that spacing.
    EXPECT_EQ(0u, LogText().find("INSERT INTO " + db->Q("shipments") + " (" + db->Q("order_no") + "," +
                                 db->Q("tracking") + ",")) << LogText();
    EXPECT_NE(std::string::npos, LogText().find(") Values ('C-300', '9400100000000000000001', ")) << LogText();

    // A second print of the same order inserts again.
    ASSERT_TRUE(postBack->Run(Output("C-300")));
    EXPECT_EQ(4, db->Count("shipments"));
}

// An UPDATE that matches no row is valid SQL and raises no database error, so Run has to notice it
// by itself. It answers false and names the order, and neither existing row may change.
TEST_P(PostBackTest, UpdateOfAnUnknownOrderIsToldWithTheOrder) {
    auto postBack = Configure();
    EXPECT_FALSE(postBack->Run(Output("Z-999")));
    ASSERT_EQ(1u, messages.messages.size()) << messages.All();
    EXPECT_EQ("Post Back Error", messages.messages[0].caption);
    EXPECT_NE(std::string::npos, messages.messages[0].text.find("Order number: Z-999")) << messages.All();
    EXPECT_EQ("old", Row("A-100")[kTracking]);
    EXPECT_EQ("old", Row("B-200")[kTracking]);
}

// With empty values posted, the type of the column decides what is stored: empty text in a text
// column, NULL in a numeric or date column, which could not hold empty text. With PostEmptyData at
// 0, such entries are left out of the statement altogether.
TEST_P(PostBackTest, EmptyValuesAreEmptyTextOrNull) {
    auto postBack = Configure();
    // No tracking number, postage, postmark or company in this output.
    const std::string output =
        "<Zarvel><Package><ReferenceID>A-100</ReferenceID><MailClass>FIRST</MailClass></Package></Zarvel>";
    ASSERT_TRUE(postBack->Run(output)) << messages.All();
    std::vector<std::string> row = Row("A-100");
    ASSERT_EQ(16u, row.size());
    EXPECT_EQ("", row[kTracking]);          // text column: empty text
    EXPECT_EQ("<NULL>", row[kPostage]);     // numeric column: NULL
    EXPECT_EQ("<NULL>", row[kPostmark]);    // date column: NULL
    EXPECT_EQ("", row[kPostmarkText]);
    EXPECT_EQ("<NULL>", row[kTxn]);
    EXPECT_EQ("First Class Parcel", row[kMailClass]);
    EXPECT_NE(std::string::npos, LogText().find(db->Q("postage") + " = NULL")) << LogText();

    // Without PostEmptyData the empty entries keep what the row held.
    db->Exec("UPDATE shipments SET tracking = 'kept', postage = 2.00, postmark = '2002-02-02' WHERE order_no = 'A-100'");
    sandbox->WriteIni("PostBack", "PostEmptyData", "0");
    auto sparse = Reload();
    EXPECT_FALSE(sparse->GetPostEmptyData());
    ASSERT_TRUE(sparse->Run(output)) << messages.All();
    row = Row("A-100");
    EXPECT_EQ("kept", row[kTracking]);
    EXPECT_DOUBLE_EQ(2.0, std::atof(row[kPostage].c_str()));
    EXPECT_EQ("2002-02-02", row[kPostmark]);
    // The column is not named at all, which is stricter than finding its value unchanged.
    EXPECT_EQ(std::string::npos, LogText().find(db->Q("tracking"))) << LogText();

    // Saving from the setup keeps PostEmptyData as it is.
    sparse->SaveSettings();
    EXPECT_EQ("0", sandbox->ReadIni("PostBack", "PostEmptyData"));
}

// The map's only column besides the key has no value and is skipped, so nothing remains to be set.
// The statement is still made, sent and logged; the refusal comes from the database, and the box
// repeats the statement with the order.
TEST_P(PostBackTest, EveryValueEmptyWithoutPostEmptyDataIsRefusedByTheDatabase) {
    Configure(false, {{"ReferenceID", "order_no"}, {"PIC", "tracking"}});
    sandbox->WriteIni("PostBack", "PostEmptyData", "0");
    auto postBack = Reload();
    EXPECT_FALSE(postBack->Run("<Zarvel><ReferenceID>A-100</ReferenceID></Zarvel>"));
    ASSERT_EQ(1u, messages.messages.size());
    EXPECT_NE(std::string::npos, messages.messages[0].text.find(postBack->GetStatement())) << messages.All();
    EXPECT_NE(std::string::npos, messages.messages[0].text.find("Order number: A-100"));
    EXPECT_EQ(postBack->GetStatement(), LogText());
}

// Overrides set by hand in the settings file win over what the driver reports about a column or
// about quoting names. Saving from the setup must not remove them, as it does not manage them
// itself.
TEST_P(PostBackTest, OverridesAndSavingLeavesThemInPlace) {
    Configure();
    // The tracking column's literal prefix set empty by hand: a number column now.
    sandbox->WriteIni("PostBackOverride", "Field2Prefix", "");
    sandbox->WriteIni("PostBackOverride", "Field2Suffix", "");
    sandbox->WriteIni("PostbackTransformMailClass", "Priority Mail", "PM");
    auto postBack = Reload();
    // The 22 characters of the tracking number are replaced by "94-00". With its prefix and suffix
    // empty the column takes numbers only, and a dash between the digits makes this text no
    // number, so it is refused and the row keeps 'old'.
    EXPECT_FALSE(postBack->Run(Output("A-100", "").replace(Output("A-100").find("9400"), 22, "94-00")));
    ASSERT_EQ(1u, messages.messages.size()) << messages.All();
    EXPECT_NE(std::string::npos, messages.messages[0].text.find("\"94-00\"")) << messages.All();
    EXPECT_NE(std::string::npos, messages.messages[0].text.find("Order number: A-100"));
    EXPECT_EQ("old", Row("A-100")[kTracking]);

    // A hand-set identifier quote replaces the driver's.
    sandbox->DeleteIni("PostBackOverride", "Field2Prefix");
    sandbox->DeleteIni("PostBackOverride", "Field2Suffix");
    sandbox->WriteIni("PostBackOverride", "IdentifierQuote", "");
    auto unquoted = Reload();
    ASSERT_TRUE(unquoted->Run(Output("A-100"))) << messages.All();
    // No quotes surround the names now, while the tracking value has its apostrophes back, which
    // shows that the deleted overrides no longer apply.
    EXPECT_EQ(0u, LogText().find("UPDATE shipments SET tracking = '9400")) << LogText();

    unquoted->SaveSettings();
    EXPECT_EQ("", sandbox->ReadIni("PostBackOverride", "IdentifierQuote"));
    EXPECT_EQ("PM", sandbox->ReadIni("PostbackTransformMailClass", "Priority Mail"));
}

// The postage becomes "1; DROP TABLE shipments", which a numeric column must not accept. The check
// refuses the value before it can become part of a statement, and the count of 2 shows that the
// table and its rows are still there.
TEST_P(PostBackTest, NumberColumnRefusesText) {
    auto postBack = Configure();
    std::string output = Output("A-100");
    output.replace(output.find("8.95"), 4, "1; DROP TABLE shipments");
    EXPECT_FALSE(postBack->Run(output));
    ASSERT_EQ(1u, messages.messages.size()) << messages.All();
    EXPECT_EQ("Post Back Error", messages.messages[0].caption);
    EXPECT_NE(std::string::npos, messages.messages[0].text.find("not a number")) << messages.All();
    EXPECT_EQ(2, db->Count("shipments"));
    EXPECT_EQ("old", Row("A-100")[kTracking]);
}

// No statement can be built from text that does not parse, so GetStatement is cleared and the last
// statement in the log stays that of the earlier successful run. The wording of the message
// follows the mode, UPDATE or INSERT.
TEST_P(PostBackTest, OutputThatIsNoXmlExecutesNothingAndKeepsTheLog) {
    auto postBack = Configure();
    ASSERT_TRUE(postBack->Run(Output("A-100")));
    const std::string firstLog = LogText();
    EXPECT_FALSE(postBack->Run("<Zarvel><ReferenceID>A-100"));
    ASSERT_EQ(1u, messages.messages.size());
    EXPECT_EQ(0u, messages.messages[0].text.find("Unable to build UPDATE statement.\n")) << messages.All();
    EXPECT_EQ("", postBack->GetStatement());
    EXPECT_EQ(firstLog, LogText());

    auto inserting = Configure(true);
    EXPECT_FALSE(inserting->Run("not xml"));
    // The catcher was not cleared in between, so the second failure is entry 1 and the count is 2.
    ASSERT_EQ(2u, messages.messages.size());
    EXPECT_EQ(0u, messages.messages[1].text.find("Unable to build INSERT statement.\n")) << messages.All();
    EXPECT_EQ(2, db->Count("shipments"));
}

// The first statement is copied before the second run because GetStatement holds only the latest
// one. Each entry is found by its order line with the statement right below it, and the result is
// then searched from that position onwards.
TEST_P(PostBackTest, EveryAttemptIsAppendedToTheLogWithItsResult) {
    auto postBack = Configure();
    ASSERT_TRUE(postBack->Run(Output("A-100")));
    const std::string first = postBack->GetStatement();
    ASSERT_TRUE(postBack->Run(Output("B-200")));
    EXPECT_EQ(postBack->GetStatement(), LogText());
    const std::string log = LogFile();
    const size_t a = log.find("] order A-100\r\n  statement: " + first + "\r\n");
    const size_t b = log.find("] order B-200\r\n  statement: " + postBack->GetStatement() + "\r\n");
    ASSERT_NE(std::string::npos, a) << log;
    ASSERT_NE(std::string::npos, b) << log;
    EXPECT_LT(a, b);
    EXPECT_NE(std::string::npos, log.find("result: posted back", a)) << log;
    EXPECT_NE(std::string::npos, log.find("result: posted back", b)) << log;
    EXPECT_EQ(std::string::npos, log.find(dbtest::Password()));
}

// A column dropped after the settings were loaded: the database refuses the
// statement, which the box and the log give.
TEST_P(PostBackTest, RefusedStatementIsToldWithTheStatementAndLogged) {
    // The columns were read when the settings were loaded, so the statement still names depth
    // after it has been dropped. The error can therefore come only from the database itself.
    auto postBack = Configure();
    ASSERT_TRUE(db->Exec("ALTER TABLE shipments DROP COLUMN depth")) << db->Error();
    EXPECT_FALSE(postBack->Run(Output("A-100")));
    ASSERT_EQ(1u, messages.messages.size());
    const std::string& text = messages.messages[0].text;
    EXPECT_NE(std::string::npos, text.find("\n" + postBack->GetStatement())) << text;
    EXPECT_NE(std::string::npos, text.find("Order number: A-100")) << text;
    // The type also carries the buttons and other flags; the mask leaves the icon alone to be
    // compared.
    EXPECT_EQ(static_cast<unsigned>(MB_ICONERROR), messages.messages[0].type & MB_ICONMASK);
    EXPECT_EQ(postBack->GetStatement(), LogText());
    EXPECT_NE(std::string::npos, LogFile().find("result: not posted back: ")) << LogFile();
    // Row cannot be used here, since it selects the dropped depth column as well. Only tracking is
    // asked for.
    EXPECT_EQ("old", db->Value("SELECT tracking FROM shipments WHERE order_no = 'A-100'"));
}

// The connection fails before any statement exists, so the user is given what is needed to enter
// the post-back by hand: the order, the tracking number and the postage. The log lists the values
// under their column names.
TEST_P(PostBackTest, UnreachableSourceIsToldWithTheOrder) {
    auto postBack = Configure(false, kMap, "QS_NoSuchSource");
    EXPECT_FALSE(postBack->Run(Output("A-100")));
    ASSERT_EQ(1u, messages.messages.size());
    EXPECT_EQ(0u, messages.messages[0].text.find("Unable to open data source.")) << messages.All();
    EXPECT_NE(std::string::npos, messages.messages[0].text.find("Order number: A-100"));
    EXPECT_NE(std::string::npos, messages.messages[0].text.find("Tracking number: 9400100000000000000001"));
    EXPECT_NE(std::string::npos, messages.messages[0].text.find("Postage: 8.95"));
    // No statement was made: the log keeps the map's values for entering by hand.
    EXPECT_EQ("", LogText());
    EXPECT_NE(std::string::npos, LogFile().find("  tracking: 9400100000000000000001\r\n")) << LogFile();
    EXPECT_NE(std::string::npos, LogFile().find("  postage: 8.95\r\n")) << LogFile();
}

// The settings file holds the password with a "DPAPI:" mark in front, and loading turns it back
// into the password itself. A value without the mark is taken as it stands, so settings stored
// earlier still open the source.
TEST_P(PostBackTest, PasswordIsStoredProtected) {
    auto postBack = Configure();
    std::string stored = sandbox->ReadIni("PostBack", "Password");
    EXPECT_EQ(0u, stored.find("DPAPI:")) << stored;
    EXPECT_EQ(dbtest::Password(), postBack->GetPassword());
    sandbox->WriteIni("PostBack", "Password", dbtest::Password());  // stored in clear by an older version
    EXPECT_TRUE(Reload()->Run(Output("A-100"))) << messages.All();
}

TEST_P(PostBackTest, DateTextIntoADateColumnIsReadAsADate) {
    // What follows "__juxtext " is sent as literal text and not looked up in the output. Here it
    // is the date 2024-08-17, which differs from the output's own postmark of 2024-08-16, so the
    // row shows which of the two was used.
    auto postBack = Configure(false, {{"ReferenceID", "order_no"}, {"__juxtext 2024-08-17", "postmark"}});
    ASSERT_TRUE(postBack->Run(Output("A-100"))) << messages.All();
    EXPECT_EQ("2024-08-17", Row("A-100")[kPostmark]);
}

TEST_P(PostBackTest, IdenticalValuesPostedTwiceSucceedTwice) {
    // Drivers that count changed rows (MariaDB's, as a customer sets it up)
    // say 0 for the second update: the row still matched.
    auto postBack = Configure(false, {{"ReferenceID", "order_no"}, {"PIC", "tracking"}});
    for (int run = 1; run <= 2; ++run) EXPECT_TRUE(postBack->Run(Output("A-100"))) << "run " << run;
    EXPECT_TRUE(messages.messages.empty()) << messages.All();
    EXPECT_EQ("9400100000000000000001", Row("A-100")[kTracking]);
}

// What cannot be a correct post-back is refused before the database, told
// with the order and the reason, and changes no row.
TEST_P(PostBackTest, PostBacksThatCannotBeCorrectAreRefusedAndTold) {
    // Gives the empty order number a row it could match. An update sent with an empty key would
    // overwrite 'blank key', which the checks below would show. It also raises the expected row
    // count from 2 to 3.
    db->Exec("INSERT INTO shipments (order_no, tracking) VALUES ('', 'blank key')");
    // The reasonHolds text is a piece that the message must contain, so the rest of the wording
    // may change without breaking the cases.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> map;
        bool alwaysInsert;
        std::string output;
        const char* reasonHolds;
    } cases[] = {
        {"empty map", {}, false, Output("A-100"), "not set up"},
        {"empty map, insert mode", {}, true, Output("A-100"), "not set up"},
        {"empty order number in update mode", kMap, false, Output(""), "no order number"},
        {"no order-number column in update mode", {{"PIC", "tracking"}}, false, Output("A-100"), "ReferenceID"},
        {"insert with no value in the output", {{"ToEmail", "tracking"}}, true, Output("A-100"), "empty"},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that exactly one message can be expected from each.
        messages.messages.clear();
        auto postBack = Configure(c.alwaysInsert, c.map);
        // Needed for the last case: ToEmail does not occur in the output, and only with empty
        // values left out does the insert have nothing to write. Configure comes first because it
        // saves the settings that Reload then reads.
        sandbox->WriteIni("PostBack", "PostEmptyData", "0");
        postBack = Reload();
        EXPECT_FALSE(postBack->Run(c.output)) << c.what;
        ASSERT_EQ(1u, messages.messages.size()) << c.what << "\n" << messages.All();
        const ShownMessage& told = messages.messages[0];
        EXPECT_EQ("Post Back Error", told.caption) << c.what;
        EXPECT_NE(std::string::npos, told.text.find(c.reasonHolds)) << c.what << ": " << told.text;
        EXPECT_NE(std::string::npos, told.text.find("Nothing was posted back")) << c.what << ": " << told.text;
        // The case with an empty reference has no order to name, so this check is skipped for it.
        if (c.output.find("A-100") != std::string::npos) {
            EXPECT_NE(std::string::npos, told.text.find("Order number: A-100")) << c.what << ": " << told.text;
        }
        EXPECT_EQ(3, db->Count("shipments")) << c.what;
        EXPECT_EQ("blank key", Row("")[kTracking]) << c.what;
        EXPECT_EQ("old", Row("A-100")[kTracking]) << c.what;
    }
    // Checked once after the loop: LogText searches the whole log, so an empty answer means that
    // none of the cases got as far as a statement.
    EXPECT_EQ("", LogText());
}

// A postage with more decimal places than its column holds would be rounded
// by PostgreSQL: refused on every driver that reports the column's places,
// before it is sent, the box naming the value as given, the column and the
// places it holds. SQLite's driver reports NUMERIC as a double, and SQLite
// keeps the value as it came.
TEST_P(PostBackTest, ExtraDecimalPlacesAreRefusedBeforeTheDatabase) {
    auto postBack = Configure(false, {{"ReferenceID", "order_no"}, {"FinalPostage", "postage"}});
    std::string output = Output("A-100");
    output.replace(output.find("8.95"), 4, "0.573");
    // SQLite takes the other path and is done here: the value is accepted and comes back with all
    // three places. The checks below hold for the dialects whose column reports its scale.
    if (GetParam().name == "SQLite") {
        EXPECT_TRUE(postBack->Run(output)) << messages.All();
        EXPECT_EQ("0.573", Row("A-100")[kPostage]);
        return;
    }
    EXPECT_FALSE(postBack->Run(output));
    ASSERT_EQ(1u, messages.messages.size()) << messages.All();
    const std::string& text = messages.messages[0].text;
    // "0.573" has three places and the column holds 2. Rounding would store 0.57 without a word,
    // so the message must name the value, the column and the limit. The last part is the value
    // listed for entering by hand.
    for (const char* part : {"\"0.573\"", "postage", "holds 2", "Nothing was posted back", "postage: 0.573"})
        EXPECT_NE(std::string::npos, text.find(part)) << part << ": " << text;
    EXPECT_DOUBLE_EQ(1.0, std::atof(Row("A-100")[kPostage].c_str()));
}

// The settings are saved and loaded before the table exists, so the loaded object knows no columns
// and refuses to post. The same object must recover by itself once the table is there, without a
// new Reload.
TEST_P(PostBackTest, TableWhoseColumnsCouldNotBeReadIsRefusedThenReadAgain) {
    const std::string table = "pb_late";
    db->DropTable(table);
    CPostBack setup;
    setup.SetDataSource(GetParam().dsn);
    setup.SetUsername(dbtest::User());
    setup.SetPassword(dbtest::Password());
    setup.SetTable(table);
    setup.SetFieldMap({"ReferenceID", "PIC"}, {"order_no", "tracking"});
    // SaveSettings answers 1 when the settings were written, even though the table they name does
    // not exist yet.
    ASSERT_EQ(1, setup.SaveSettings());
    auto postBack = Reload();  // the table is not there yet: no column read

    EXPECT_FALSE(postBack->Run(Output("A-100")));
    ASSERT_EQ(1u, messages.messages.size()) << messages.All();
    EXPECT_NE(std::string::npos, messages.messages[0].text.find("could not be read")) << messages.All();
    EXPECT_NE(std::string::npos, messages.messages[0].text.find("Order number: A-100")) << messages.All();

    // The table appears: the next run reads the settings again and posts.
    ASSERT_TRUE(db->Exec("CREATE TABLE " + table + " (order_no " + GetParam().keyType + ", tracking " +
                         GetParam().textType + ")"));
    ASSERT_TRUE(db->Exec("INSERT INTO " + table + " (order_no, tracking) VALUES ('A-100', 'old')"));
    // Still the object that failed above. It reads the columns during this run, so a table created
    // later needs no restart.
    EXPECT_TRUE(postBack->Run(Output("A-100"))) << messages.All();
    auto rows = db->Query("SELECT tracking FROM " + table + " WHERE order_no = 'A-100'");
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ("9400100000000000000001", rows[0][0]);
    db->DropTable(table);
}

// Numbers travel with their own scale, so a driver that honours it keeps
// the cents; DECIMAL(10,2) columns keep 8.95. (SQLite's columns have no
// scale, and its driver gives them a literal prefix: values go as text.)
// Only the servers: SQLite's columns have no scale.
class PostBackServerTest : public PostBackTest {};

TEST_P(PostBackServerTest, NumbersAreBoundWithTheirScale) {
    const std::string table = "pb_decimal";
    db->DropTable(table);
    ASSERT_TRUE(db->Exec("CREATE TABLE " + table + " (order_no " + GetParam().keyType +
                         ", postage DECIMAL(10,2), weight DECIMAL(10,2), zone INTEGER)"));
    ASSERT_TRUE(db->Exec("INSERT INTO " + table + " (order_no) VALUES ('A-100')"));
    CPostBack setup;
    setup.SetDataSource(GetParam().dsn);
    setup.SetUsername(dbtest::User());
    setup.SetPassword(dbtest::Password());
    setup.SetTable(table);
    setup.SetFieldMap({"ReferenceID", "FinalPostage", "WeightOz", "Zone"}, {"order_no", "postage", "weight", "zone"});
    ASSERT_EQ(1, setup.SaveSettings());
    auto postBack = Reload();

    std::vector<fw::BoundParameter> bound;
    fw::OdbcObserver observer;
    // Collects each parameter as it is bound. The lambda refers to the local vector, so it must
    // not stay installed after this test has ended.
    observer.bound = [&](const fw::BoundParameter& parameter) { bound.push_back(parameter); };
    fw::SetOdbcObserver(observer);
    // "40<" finds the weight, as the bracket rules out the 40 inside the tracking number; only its
    // two digits are replaced. The position is taken from an output without the Zone element,
    // which is valid because the extra text comes after the weight.
    const bool posted = postBack->Run(Output("A-100", "<Zone>7</Zone>").replace(Output("A-100").find("40<"), 2, "-12.5"));
    // The observer is taken out before the result is asserted. A failing ASSERT returns at once
    // and would otherwise leave a callback that refers to a destroyed vector.
    fw::SetOdbcObserver(fw::OdbcObserver());
    ASSERT_TRUE(posted) << messages.All();

    // Precision counts the digits without sign or point, and scale counts those after the point.
    // "-12.5" has the digits 1, 2 and 5, so 3 and 1; "8.95" gives 3 and 2; "7" gives 1 and 0.
    // These come from the value itself, not from the column's DECIMAL(10,2).
    struct Expected {
        const char* text;
        SQLULEN precision;
        SQLSMALLINT scale;
    } expected[] = {{"8.95", 3, 2}, {"-12.5", 3, 1}, {"7", 1, 0}};
    for (const Expected& e : expected) {
        // Parameters are looked up by their text, so the order in which they are bound does not
        // matter.
        auto at = std::find_if(bound.begin(), bound.end(), [&](const fw::BoundParameter& p) { return p.text == e.text; });
        ASSERT_NE(bound.end(), at) << e.text;
        EXPECT_EQ(e.precision, at->columnSize) << e.text;
        EXPECT_EQ(e.scale, at->decimalDigits) << e.text;
        EXPECT_NE(SQL_VARCHAR, at->sqlType) << e.text;
    }
    auto rows = db->Query("SELECT postage, weight, zone FROM " + table + " WHERE order_no = 'A-100'");
    ASSERT_EQ(1u, rows.size());
    EXPECT_DOUBLE_EQ(8.95, std::atof(rows[0][0].c_str())) << rows[0][0];
    EXPECT_DOUBLE_EQ(-12.5, std::atof(rows[0][1].c_str())) << rows[0][1];
    EXPECT_EQ("7", rows[0][2]);
    db->DropTable(table);
}

// A failed write must be reported to the caller and not pass silently: SaveSettings answers 0 and
// SetTransformMailClass answers false.
TEST_P(PostBackTest, SaveThatCannotBeWrittenAnswers0) {
    Configure();
    CPostBack setup;
    // Loaded while the file is still there, so that the object has complete settings and only the
    // writing can fail.
    setup.LoadSettings();
    // The settings file's place taken by a folder: nothing can be written there.
    const std::string ini = sandbox->IniPath();
    // The file has to go first, because a folder cannot be created under the name of an existing
    // file.
    ASSERT_TRUE(DeleteFileA(ini.c_str()));
    ASSERT_TRUE(CreateDirectoryA(ini.c_str(), nullptr));
    EXPECT_EQ(0, setup.SaveSettings());
    EXPECT_FALSE(setup.SetTransformMailClass({"Priority Mail"}, {"PM"}));
    RemoveDirectoryA(ini.c_str());
}

// Runs the tests of PostBackTest once for each dialect, with PrintDialect giving the suffix of the
// test names.
INSTANTIATE_TEST_SUITE_P(Databases, PostBackTest, ::testing::ValuesIn(dbtest::Dialects()), dbtest::PrintDialect);
// SQLite is left out here, since its columns have no scale to check.
INSTANTIATE_TEST_SUITE_P(Servers, PostBackServerTest,
                         ::testing::Values(dbtest::DialectNamed("PostgreSQL"), dbtest::DialectNamed("MariaDB")),
                         dbtest::PrintDialect);

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new testsupport::ComEnvironment);
    // GoogleTest owns the environment registered above and deletes it, so nothing is freed here.
    // The registration has to come before the tests are run.
    return testsupport::RunAllTestsReportingSkips();
}
