// Statement text and parameters of the lookup and the post-back, without a database.
#include "integration/PostBackStatement.h"
#include "integration/SqlStates.h"
#include "integration/SqlText.h"
#include "integration/TableNames.h"

#include <gtest/gtest.h>

namespace {

using postback::ColumnKind;
using postback::MapValue;
using postback::Parameter;

// The second argument is the quote character to use. A quote inside the name is doubled so that it
// cannot end the name early: a"b becomes "a""b".
TEST(SqlText, IdentifiersStandBetweenTheQuoteWithTheQuoteDoubled) {
    EXPECT_EQ("\"orders\"", sqltext::QuoteIdentifier("orders", "\""));
    EXPECT_EQ("\"a\"\"b\"", sqltext::QuoteIdentifier("a\"b", "\""));
    EXPECT_EQ("`a``b`", sqltext::QuoteIdentifier("a`b", "`"));
    // With an empty quote the name goes out bare. A blank is handled like any other quote and put
    // on both sides, which SQL reads as plain spacing.
    EXPECT_EQ("orders", sqltext::QuoteIdentifier("orders", ""));
    EXPECT_EQ(" orders ", sqltext::QuoteIdentifier("orders", " "));  // a driver that quotes nothing
}

// The arguments after the flag are catalog, schema and table. The schema decides: without it the
// catalog is dropped too, since catalog and table alone would read as schema and table.
TEST(SqlText, TableNameIsQualifiedOnlyWithTheFlagAndASchema) {
    EXPECT_EQ("\"Sales\".\"dbo\".\"Orders\"", sqltext::TableName("\"", true, "Sales", "dbo", "Orders"));
    EXPECT_EQ("\"dbo\".\"Orders\"", sqltext::TableName("\"", true, "", "dbo", "Orders"));
    EXPECT_EQ("\"Orders\"", sqltext::TableName("\"", true, "Sales", "", "Orders"));
    EXPECT_EQ("\"Orders\"", sqltext::TableName("\"", false, "Sales", "dbo", "Orders"));
    // Each part is quoted on its own, so the backtick in the schema is doubled while the dot
    // between the parts stays outside the quotes.
    EXPECT_EQ("`s``x`.`t`", sqltext::TableName("`", true, "", "s`x", "t"));
}

// A plain number is an optional sign, digits and at most one point, with at least one digit.
// Exponents, blanks, hex and thousands separators are refused, as is anything following the
// number.
TEST(SqlText, PlainNumbers) {
    for (const char* yes : {"0", "42", "-7", "+7", "12.50", ".5", "5.", "-0.25"}) EXPECT_TRUE(sqltext::IsPlainNumber(yes)) << yes;
    for (const char* no : {"", "-", "+", ".", "1.2.3", "1e5", " 1", "1 ", "0x10", "1,000", "7;", "1 OR 1=1", "--1"})
        EXPECT_FALSE(sqltext::IsPlainNumber(no)) << no;
}

// The arguments are prefix, text and suffix. With an empty prefix there is nothing to double and
// the text stands as it is, as numbers do.
TEST(SqlText, DisplayLiteralDoublesThePrefixInside) {
    EXPECT_EQ("'O''Brien'", sqltext::DisplayLiteral("'", "O'Brien", "'"));
    EXPECT_EQ("''", sqltext::DisplayLiteral("'", "", "'"));
    EXPECT_EQ("12.5", sqltext::DisplayLiteral("", "12.5", ""));
    EXPECT_EQ("#2024-01-01#", sqltext::DisplayLiteral("#", "2024-01-01", "#"));
}

// A semicolon, a brace or a leading blank puts the value in braces, and a closing brace inside is
// doubled. Without them "a;DSN=other" would end the password at "a" and add a second DSN
// attribute.
TEST(SqlText, ConnectionValuesWithMeaningStandInBraces) {
    EXPECT_EQ("UID=shipper;", sqltext::ConnectionAttribute("UID", "shipper"));
    EXPECT_EQ("PWD={a;DSN=other};", sqltext::ConnectionAttribute("PWD", "a;DSN=other"));
    EXPECT_EQ("PWD={p}}w};", sqltext::ConnectionAttribute("PWD", "p}w"));
    EXPECT_EQ("PWD={ lead};", sqltext::ConnectionAttribute("PWD", " lead"));
    EXPECT_EQ("PWD={x{y};", sqltext::ConnectionAttribute("PWD", "x{y"));
    // Without a user name the password is left out as well; an empty password leaves out only PWD.
    EXPECT_EQ("DSN=Orders;", sqltext::ConnectionString("Orders", "", "secret"));
    EXPECT_EQ("DSN=Orders;UID=clerk;", sqltext::ConnectionString("Orders", "clerk", ""));
    EXPECT_EQ("DSN=Orders;UID=clerk;PWD={p;w};", sqltext::ConnectionString("Orders", "clerk", "p;w"));
}

TEST(TableNames, ShownAndSplitBack) {
    // Follows the same qualifying rule as sqltext::TableName, but without quotes, so that Split
    // can take the shown name apart again.
    EXPECT_EQ("Sales.dbo.Orders", tablenames::Shown(true, "Sales", "dbo", "Orders"));
    EXPECT_EQ("dbo.Orders", tablenames::Shown(true, "", "dbo", "Orders"));
    EXPECT_EQ("Orders", tablenames::Shown(true, "Sales", "", "Orders"));
    EXPECT_EQ("Orders", tablenames::Shown(false, "Sales", "dbo", "Orders"));

    // Starting from "x" shows that Split overwrites both outputs, also with an empty string when
    // the name has no such part.
    std::string catalog = "x", schema = "x", table;
    tablenames::Split(true, "Sales.dbo.Orders", catalog, schema, table);
    EXPECT_EQ("Sales", catalog);
    EXPECT_EQ("dbo", schema);
    EXPECT_EQ("Orders", table);
    tablenames::Split(true, "dbo.Orders", catalog, schema, table);
    EXPECT_EQ("", catalog);
    EXPECT_EQ("dbo", schema);
    // Four parts fit no catalog, schema and table, so the whole text is taken as the table name
    // and the other two are emptied.
    tablenames::Split(true, "a.b.c.d", catalog, schema, table);
    EXPECT_EQ("a.b.c.d", table);
    EXPECT_EQ("", schema);
    // With the flag off a dot is just part of the table name.
    tablenames::Split(false, "dbo.Orders", catalog, schema, table);
    EXPECT_EQ("dbo.Orders", table);
    EXPECT_EQ("", schema);
}

// Builds a map entry with its column's details filled in. The defaults make a quoted text column;
// an empty prefix makes it a number column. The suffix is the prefix again, and date parts stay
// unset unless a test adds them.
MapValue Value(const std::string& source, const std::string& column, const std::string& text,
               const std::string& prefix = "'", int sqlType = 12) {
    MapValue value;
    value.source = source;
    value.column = column;
    value.text = text;
    value.prefix = prefix;
    value.suffix = prefix;
    value.sqlType = sqlType;
    return value;
}

// The prefix is looked at first: a column whose literals take no quote is a number whatever its
// type, as the first line shows with type 12. Only then does the type pick date, time, timestamp
// or text, and both 9 and 91 count as dates.
TEST(PostBackStatement, ColumnKindFromPrefixAndType) {
    EXPECT_EQ(ColumnKind::Number, postback::KindOfColumn("", 12));
    EXPECT_EQ(ColumnKind::Text, postback::KindOfColumn("'", 12));
    EXPECT_EQ(ColumnKind::Date, postback::KindOfColumn("'", 9));
    EXPECT_EQ(ColumnKind::Date, postback::KindOfColumn("#", 91));
    EXPECT_EQ(ColumnKind::Time, postback::KindOfColumn("'", 10));
    EXPECT_EQ(ColumnKind::Timestamp, postback::KindOfColumn("'", 93));
}

// Each build yields two texts: sql with a question mark for each value, to be sent with the
// parameters, and display with the values written in, for people to read.
TEST(PostBackStatement, InsertLeavesOutEmptyEntriesWithoutPostEmptyData) {
    std::vector<MapValue> values = {Value("PIC", "a", "x"), Value("ToName", "b", ""), Value("Status", "c", "z")};
    postback::Statement statement = postback::BuildInsert("\"t\"", "\"", values, false);
    EXPECT_EQ("INSERT INTO \"t\" (\"a\",\"c\") Values (?, ?)", statement.sql);
    EXPECT_EQ("INSERT INTO \"t\" (\"a\",\"c\") Values ('x', 'z')", statement.display);
    ASSERT_EQ(2u, statement.parameters.size());
    EXPECT_EQ("x", statement.parameters[0].text);
    // Column, placeholder and parameter are left out together. If the empty "b" kept its
    // parameter, "z" would move to third place and column "c" would receive the empty text.
    EXPECT_EQ("z", statement.parameters[1].text);

    statement = postback::BuildInsert("\"t\"", "\"", values, true);
    EXPECT_EQ("INSERT INTO \"t\" (\"a\",\"b\",\"c\") Values ('x', '', 'z')", statement.display);
    // An empty value in a text column is sent as empty text, not as NULL; numbers and dates
    // differ, as a later test shows.
    EXPECT_EQ(Parameter::Text, statement.parameters[1].type);
    EXPECT_EQ("", statement.parameters[1].text);
}

TEST(PostBackStatement, ValuesTravelAsParametersNeverInTheText) {
    // Both values contain a quote that would end a literal if they were pasted into the statement.
    std::vector<MapValue> values = {Value("ToName", "name", "O'Brien'); DROP TABLE t; --"),
                                    Value("ToCity", "city", "zz\\' OR 1=1 -- ")};
    postback::Statement statement = postback::BuildInsert("\"t\"", "\"", values, true);
    // Only table and column names shape this text, so it stays the same whatever the values hold.
    EXPECT_EQ("INSERT INTO \"t\" (\"name\",\"city\") Values (?, ?)", statement.sql);
    EXPECT_EQ("O'Brien'); DROP TABLE t; --", statement.parameters[0].text);
    // For reading only: the quote doubled.
    EXPECT_NE(std::string::npos, statement.display.find("'O''Brien''); DROP TABLE t; --'"));
}

// An empty string is no valid number, date or time, so with PostEmptyData on these columns get
// NULL in place of empty text.
TEST(PostBackStatement, EmptyNumbersDatesAndTimesAreNull) {
    std::vector<MapValue> values = {Value("FinalPostage", "postage", "", "", 3),
                                    Value("PostmarkDate", "postmark", "", "'", 9),
                                    Value("TransactionDateTime", "at", "", "'", 93)};
    postback::Statement statement = postback::BuildInsert("t", "", values, true);
    EXPECT_EQ("INSERT INTO t (postage,postmark,at) Values (NULL, NULL, NULL)", statement.display);
    ASSERT_EQ(3u, statement.parameters.size());
    for (const Parameter& parameter : statement.parameters) EXPECT_EQ(Parameter::Null, parameter.type);
    // Even a NULL carries its column's type. The older date type 9 is passed on as 91, while 3 and
    // 93 stay as they are.
    EXPECT_EQ(3, statement.parameters[0].sqlType);
    EXPECT_EQ(91, statement.parameters[1].sqlType);
    EXPECT_EQ(93, statement.parameters[2].sqlType);
}

TEST(PostBackStatement, DatesFromTheOutputAreDateValues) {
    // The text is in the user's format, the parts are numeric. For a date column the parts win, so
    // the display shows '2024-08-16' and not 08/16/2024.
    MapValue postmark = Value("PostmarkDate", "postmark", "08/16/2024", "'", 9);
    postmark.hasParts = true;
    postmark.parts.year = 2024;
    postmark.parts.month = 8;
    postmark.parts.day = 16;
    // A text column keeps the formatted text exactly as the user laid it out.
    MapValue text = Value("PostmarkDate", "postmark_text", "08/16/2024");
    MapValue stamp = Value("TransactionDateTime", "at", "08/16/2024 13:45:09", "'", 11);
    stamp.hasParts = true;
    stamp.parts = postmark.parts;
    stamp.parts.hour = 13;
    stamp.parts.minute = 45;
    stamp.parts.second = 9;
    // A fixed text has no parts, so even in a date column it travels as text, marked with the date
    // type 91.
    MapValue literal = Value("__juxtext 2024-08-17", "other", "2024-08-17", "'", 9);
    postback::Statement statement = postback::BuildInsert("t", "", {postmark, text, stamp, literal}, true);
    EXPECT_EQ("INSERT INTO t (postmark,postmark_text,at,other) Values ('2024-08-16', '08/16/2024', "
              "'2024-08-16 13:45:09', '2024-08-17')",
              statement.display);
    ASSERT_EQ(4u, statement.parameters.size());
    EXPECT_EQ(Parameter::Date, statement.parameters[0].type);
    EXPECT_EQ(16, statement.parameters[0].parts.day);
    EXPECT_EQ(Parameter::Text, statement.parameters[1].type);
    EXPECT_EQ(Parameter::Timestamp, statement.parameters[2].type);
    EXPECT_EQ(45, statement.parameters[2].parts.minute);
    EXPECT_EQ(Parameter::Text, statement.parameters[3].type);  // the driver reads it as a date
    EXPECT_EQ(91, statement.parameters[3].sqlType);
}

TEST(PostBackStatement, NumberColumnRefusesText) {
    postback::Statement statement =
        postback::BuildInsert("t", "", {Value("FinalPostage", "postage", "1; DROP TABLE t", "", 3)}, true);
    // A refused statement has a reason in refusal and an empty sql, so a caller must look at
    // refusal before running anything. The reason names the column.
    EXPECT_NE("", statement.refusal);
    EXPECT_NE(std::string::npos, statement.refusal.find("postage"));
    EXPECT_EQ("", statement.sql);

    statement = postback::BuildInsert("t", "", {Value("FinalPostage", "postage", "-12.50", "", 3)}, true);
    EXPECT_EQ("", statement.refusal);
    EXPECT_EQ(Parameter::Number, statement.parameters[0].type);
    EXPECT_EQ(3, statement.parameters[0].sqlType);
}

// A number with more decimal places than an exact column holds would be
// rounded by some databases without a word: refused before it is sent,
// naming the value as given, the column and the places it holds.
TEST(PostBackStatement, NumberWithMorePlacesThanItsColumnIsRefused) {
    // Each row is one value against one column. 0.573 needs three places and is refused where the
    // column holds two, while 0.570 needs only two and passes. A digits value of -1 stands for
    // unknown and refuses nothing.
    struct Case {
        const char* text;
        int sqlType, digits;
        bool refused;
    } cases[] = {
        {"0.573", 2, 2, true},   // NUMERIC(5,2)
        {"0.573", 3, 2, true},   // DECIMAL(5,2)
        {"1.5", 4, 0, true},     // INTEGER
        {"0.570", 2, 2, false},  // trailing zeros change nothing
        {"8.95", 2, 2, false},
        {"-12", 4, 0, false},
        {"0.573", 8, 0, false},  // DOUBLE: approximate, its digits say nothing
        {"0.573", 2, -1, false}, // the driver did not say
    };
    for (const Case& c : cases) {
        MapValue value = Value("FinalPostage", "postage", c.text, "", c.sqlType);
        value.decimalDigits = c.digits;
        for (bool insert : {true, false}) {
            // The update gets a ReferenceID entry and a key because without them it would be
            // refused for that reason, and the rows expected to pass would fail.
            const postback::Statement statement =
                insert ? postback::BuildInsert("t", "\"", {value}, true)
                       : postback::BuildUpdate("t", "\"", {Value("ReferenceID", "id", "R-1"), value}, true, "R-1");
            EXPECT_EQ(c.refused, !statement.refusal.empty()) << c.text << " " << c.sqlType << ": " << statement.refusal;
            // The checks below concern the wording of a refusal, so accepted values stop here.
            if (!c.refused) continue;
            EXPECT_EQ("", statement.sql);
            for (const std::string& part : {std::string("\"") + c.text + "\"", std::string("postage"),
                                            "holds " + std::to_string(c.digits)})
                EXPECT_NE(std::string::npos, statement.refusal.find(part)) << part << ": " << statement.refusal;
        }
    }
}

TEST(SqlStates, HowACallEnded) {
    using Check = bool (*)(const std::string&);
    // Diagnostics are lines of "state: message". Some states settle the matter alone, as 28000
    // does for a log-in. Others need the message: 08001 stands both for a wrong password and for a
    // server that cannot be reached, and only the first is a log-in refusal.
    const struct Case {
        const char* check;
        // Points to the classifier under test, so one table covers all of them; the check text
        // beside it only labels a failure.
        Check is;
        const char* diagnostics;
        bool expected;
    } cases[] = {
        {"log-in refusal", sqlstates::IsLogInRefusal, "28000: [ma-3.1.18]Access denied for user 'x'@'localhost'", true},
        {"log-in refusal", sqlstates::IsLogInRefusal, "08001: FATAL:  password authentication failed for user \"x\"",
         true},
        {"log-in refusal", sqlstates::IsLogInRefusal, "08S01: Lost connection to server at 'handshake'", false},
        {"log-in refusal", sqlstates::IsLogInRefusal, "08001: could not connect to server: Connection refused", false},
        {"rollback", sqlstates::IsDefiniteRollback, "01000: note\n40001: Deadlock found when trying to get lock", true},
        {"rollback", sqlstates::IsDefiniteRollback, "08S01: Lost connection to server during query", false},
        {"rollback", sqlstates::IsDefiniteRollback, "HY000: 40001 in the text only", false},
        {"unknown column", sqlstates::IsUnknownColumn, "42703: ERROR: column \"ORDER_NO\" does not exist", true},
        {"time-out", sqlstates::IsTimeOut, "HY000: Lock wait timeout exceeded; try restarting transaction", true},
        {"time-out", sqlstates::IsTimeOut, "57014: ERROR: canceling statement due to statement timeout", true},
        {"time-out", sqlstates::IsTimeOut, "42703: ERROR: column \"x\" does not exist", false},
        {"changed value", sqlstates::IsChangedValue, "01004: String data, right truncated", true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, c.is(c.diagnostics)) << c.check << ": " << c.diagnostics;
}

// Counts the places a value really needs: 100.0010 needs three, because the last zero adds
// nothing. By the same rule 0.570 fits a column with two places in the refusal test above.
TEST(SqlText, DecimalPlacesLeaveOutTrailingZeros) {
    for (auto c : std::vector<std::pair<const char*, int>>{
             {"8", 0}, {"8.", 0}, {"8.00", 0}, {"8.950", 2}, {"-0.573", 3}, {".5", 1}, {"10", 0}, {"100.0010", 3}})
        EXPECT_EQ(c.second, sqltext::DecimalPlaces(c.first)) << c.first;
}

TEST(PostBackStatement, UpdateKeepsTheReferenceForTheWhereClause) {
    // The map holds two ReferenceID entries with different column types. Neither may appear in the
    // SET part, or the update would rewrite the order number it searches by.
    std::vector<MapValue> values = {Value("PIC", "tracking", "9400"), Value("ReferenceID", "order_no", "A-1"),
                                    Value("FinalPostage", "postage", "8.95", "", 3),
                                    Value("ReferenceID", "order_copy", "A-1", "", 4)};
    // The first ReferenceID entry names the column, the last one its type (here a number).
    postback::Statement statement = postback::BuildUpdate("\"t\"", "\"", values, true, "17");
    // The key's placeholder comes last, so its parameter must follow those of the SET columns:
    // index 2 here.
    EXPECT_EQ("UPDATE \"t\" SET \"tracking\" = ?, \"postage\" = ? WHERE \"order_no\" = ?", statement.sql);
    EXPECT_EQ("UPDATE \"t\" SET \"tracking\" = '9400', \"postage\" = 8.95 WHERE \"order_no\" = 17", statement.display);
    ASSERT_EQ(3u, statement.parameters.size());
    EXPECT_EQ(Parameter::Number, statement.parameters[2].type);
    // The key is the reference passed as the last argument, "17", and not the text "A-1" held in
    // the map entries.
    EXPECT_EQ("17", statement.parameters[2].text);

    statement = postback::BuildUpdate("\"t\"", "\"", values, true, "A-1");
    EXPECT_NE("", statement.refusal);  // a key that is no number for a number key

    // Without the second ReferenceID entry the remaining one gives both name and type, so the key
    // is text: quoted in the display, unchanged in its parameter.
    statement = postback::BuildUpdate("\"t\"", "\"", {values[0], values[1]}, true, "O'Brien");
    EXPECT_EQ("UPDATE \"t\" SET \"tracking\" = '9400' WHERE \"order_no\" = 'O''Brien'", statement.display);
    EXPECT_EQ("O'Brien", statement.parameters.back().text);
}

TEST(PostBackStatement, UpdateWithNothingToSetOrNoKey) {
    std::vector<MapValue> values = {Value("PIC", "tracking", ""), Value("ReferenceID", "order_no", "A-1")};
    // PIC is empty and PostEmptyData is off, so no column is left to set. The builder still makes
    // the statement and does not refuse it.
    postback::Statement statement = postback::BuildUpdate("t", "", values, false, "A-1");
    EXPECT_EQ("UPDATE t SET  WHERE order_no = ?", statement.sql);  // the database refuses it
    // Counts the rows that the update's WHERE clause matches. It has a single placeholder, so its
    // value comes separately in key and not from the parameters list.
    EXPECT_EQ("SELECT COUNT(*) FROM t WHERE order_no = ?", statement.matchSql);
    EXPECT_EQ("A-1", statement.key.text);
}

// What cannot be a correct post-back never becomes a statement: an update
// that cannot name its row would change the wrong ones (every row with an
// empty key), an insert with no column would add an empty row.
TEST(PostBackStatement, StatementsThatCannotBeCorrectAreRefused) {
    const MapValue tracking = Value("PIC", "tracking", "9400");
    const MapValue emptyTracking = Value("PIC", "tracking", "");
    const MapValue key = Value("ReferenceID", "order_no", "");
    const MapValue numberKey = Value("ReferenceID", "id", "", "", 4);
    // Each row names words its refusal must hold, so a case refused for another reason fails. The
    // first row passes the key "42" to show that a key alone is not enough without an entry naming
    // its column.
    struct Case {
        const char* what;
        bool insert;
        std::vector<MapValue> values;
        bool postEmptyData;
        const char* reference;
        const char* refusalHolds;
    } cases[] = {
        {"update without a ReferenceID entry", false, {tracking}, true, "42", "ReferenceID"},
        {"update with an empty text key", false, {tracking, key}, true, "", "no order number"},
        {"update with an empty number key", false, {tracking, numberKey}, true, "", "no order number"},
        {"insert with every value left out", true, {emptyTracking}, false, "", "empty"},
        {"insert with no map entry", true, {}, true, "", "empty"},
    };
    for (const Case& c : cases) {
        // The reference matters only to updates, so the insert rows leave it empty.
        postback::Statement statement =
            c.insert ? postback::BuildInsert("t", "\"", c.values, c.postEmptyData)
                     : postback::BuildUpdate("t", "\"", c.values, c.postEmptyData, c.reference);
        EXPECT_NE(std::string::npos, statement.refusal.find(c.refusalHolds)) << c.what << ": " << statement.refusal;
        EXPECT_EQ("", statement.sql) << c.what;
    }
    // An empty value with PostEmptyData still makes a row.
    EXPECT_EQ("", postback::BuildInsert("t", "\"", {emptyTracking}, true).refusal);
}

}  // namespace
