/*
 * Exercises the ODBC wrapper against a real SQLite driver: connecting, binding parameters,
 * fetching text, counting rows and reporting errors. An environment comes first, a connection is
 * built on it and statements on the connection, so each must outlive the next. The fixture gives
 * every test an empty database file, while the plain tests open their own connections. A statement
 * is prepared, bound, executed and then closed before it is used again.
 */
#include "framework/Odbc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Names the test fixture writes into its odbcinst.ini and odbc.ini.
const char kSqliteDriver[] = "SQLite3";
// Must be spelled as in the fixture's odbc.ini, or the lookup and the connection by name both
// fail.
const char kDataSource[] = "QsSqliteMemory";

class OdbcTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The host's driver takes a host path; the fixture's folder is one.
        const char* odbcDir = std::getenv("QS_ODBC_DIR");
        // Stops here when the variable is unset, since a string can't be built from a null
        // pointer.
        ASSERT_NE(nullptr, odbcDir) << "run through ctest: QS_ODBC_DIR names the ODBC fixture's folder";
        std::string unixPath = std::string(odbcDir) + "/framework_odbc_test.db";
        // The same file has two spellings: the driver gets the host path, while this program's own
        // file calls use Wine's Z: drive.
        databaseFile = "Z:" + unixPath;
        // Clears what an interrupted run may have left, so that CREATE TABLE does not meet an
        // existing table.
        std::remove(databaseFile.c_str());
        ASSERT_TRUE(environment.IsValid()) << environment.GetError();
        // The driver manager strips the braces round the driver; the SQLite
        // driver itself takes a braced Database value literally.
        ASSERT_TRUE(connection.Connect("Driver=" + fw::OdbcConnection::Brace(kSqliteDriver) +
                                       ";Database=" + unixPath + ";"))
            << connection.GetError();
    }

    void TearDown() override {
        // Disconnects first, because Windows may refuse to delete a file that is still open.
        connection.Disconnect();
        std::remove(databaseFile.c_str());
    }

    std::string databaseFile;
    fw::OdbcEnvironment environment;
    // Built from the environment, so it must be declared after it; destruction then runs in the
    // opposite order.
    fw::OdbcConnection connection{environment};
};

}  // namespace

TEST(Odbc, BraceDoublesClosingBraces) {
    EXPECT_EQ("{plain}", fw::OdbcConnection::Brace("plain"));
    // The inner closing brace is doubled so it doesn't end the value early; the semicolon and
    // equals sign need no change inside braces.
    EXPECT_EQ("{a}}b;c=d}", fw::OdbcConnection::Brace("a}b;c=d"));
    EXPECT_EQ("{}", fw::OdbcConnection::Brace(""));
}

TEST(Odbc, UnknownDriverGivesDiagnostics) {
    fw::OdbcEnvironment environment;
    fw::OdbcConnection connection(environment);
    EXPECT_FALSE(connection.Connect("Driver={No Such Driver};Database={x}"));
    EXPECT_FALSE(connection.IsConnected());
    EXPECT_NE("", connection.GetError());
    // A statement on a connection that never opened must fail with a message of its own.
    fw::OdbcStatement statement(connection);
    EXPECT_FALSE(statement.ExecuteDirect("SELECT 1"));
    EXPECT_NE("", statement.GetError());
}

TEST(Odbc, DataSourceIsListedAndConnects) {
    fw::OdbcEnvironment environment;
    std::vector<std::string> names;
    ASSERT_TRUE(environment.GetDataSources(names)) << environment.GetError();
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), kDataSource));

    fw::OdbcConnection connection(environment);
    ASSERT_TRUE(connection.Connect(std::string("DSN=") + kDataSource + ";")) << connection.GetError();
    fw::OdbcStatement statement(connection);
    // Needs no table, so it tests the connection alone.
    ASSERT_TRUE(statement.ExecuteDirect("SELECT 6 * 7")) << statement.GetError();
    ASSERT_TRUE(statement.Fetch());
    std::string value;
    // Columns count from 1, and the integer result is delivered as text.
    ASSERT_TRUE(statement.GetText(1, value));
    EXPECT_EQ("42", value);
}

TEST_F(OdbcTest, ParametersTravelAsValues) {
    std::string table = connection.QuoteIdentifier("ship \"log\"");
    // Each inner quote is doubled and the whole is wrapped in quotes, so a name with a space and
    // quotes is still one identifier.
    EXPECT_EQ("\"ship \"\"log\"\"\"", table);
    fw::OdbcStatement statement(connection);
    ASSERT_TRUE(statement.ExecuteDirect("CREATE TABLE " + table + " (id INTEGER, name TEXT, note TEXT)"))
        << statement.GetError();

    // Pasted into the SQL, this text would end the literal and start a new command. Bound as a
    // parameter, it has to be stored and found again unchanged.
    const std::string hostile = "x'); DROP TABLE " + table + "; --";
    ASSERT_TRUE(statement.Prepare("INSERT INTO " + table + " (id, name, note) VALUES (?, ?, ?)"));
    ASSERT_TRUE(statement.BindInteger(1, 7));
    ASSERT_TRUE(statement.BindText(2, hostile));
    ASSERT_TRUE(statement.BindNull(3));
    ASSERT_TRUE(statement.Execute()) << statement.GetError();
    // Ends the finished execution so the same statement object can be prepared with new SQL.
    statement.Close();

    ASSERT_TRUE(statement.Prepare("SELECT id, name, note FROM " + table + " WHERE name = ?"));
    ASSERT_TRUE(statement.BindText(1, hostile));
    ASSERT_TRUE(statement.Execute()) << statement.GetError();
    EXPECT_EQ(3, statement.GetColumnCount());
    EXPECT_EQ("name", statement.GetColumnName(2));
    ASSERT_TRUE(statement.Fetch());
    // Starts with other text to prove that reading a NULL empties the string instead of leaving it
    // alone.
    std::string id, name, note = "stale";
    bool isNull = false;
    ASSERT_TRUE(statement.GetText(1, id));
    ASSERT_TRUE(statement.GetText(2, name, &isNull));
    EXPECT_FALSE(isNull);
    ASSERT_TRUE(statement.GetText(3, note, &isNull));
    EXPECT_TRUE(isNull);
    EXPECT_EQ("", note);
    EXPECT_EQ("7", id);
    EXPECT_EQ(hostile, name);
    EXPECT_FALSE(statement.Fetch());
    // Fetch returns false both at the end of the rows and on an error; Failed tells the two apart.
    EXPECT_FALSE(statement.Failed());
}

TEST_F(OdbcTest, LongTextAndRowCounts) {
    fw::OdbcStatement statement(connection);
    ASSERT_TRUE(statement.ExecuteDirect("CREATE TABLE t (k TEXT, v TEXT)"));
    std::string longText(3000, 'a');
    // The distinct ending shows that the last part of the 3003 characters arrives too, not just
    // the right beginning.
    longText += "end";
    ASSERT_TRUE(statement.Prepare("INSERT INTO t (k, v) VALUES (?, ?)"));
    ASSERT_TRUE(statement.BindText(1, "one"));
    ASSERT_TRUE(statement.BindText(2, longText));
    ASSERT_TRUE(statement.Execute()) << statement.GetError();
    statement.Close();

    ASSERT_TRUE(statement.ExecuteDirect("SELECT v FROM t"));
    ASSERT_TRUE(statement.Fetch());
    std::string value;
    ASSERT_TRUE(statement.GetText(1, value));
    EXPECT_EQ(longText, value);
    statement.Close();

    ASSERT_TRUE(statement.Prepare("UPDATE t SET v = ? WHERE k = ?"));
    ASSERT_TRUE(statement.BindText(1, ""));
    ASSERT_TRUE(statement.BindText(2, "nobody"));
    // ODBC can answer an update that matches no row with a "no data" code; the wrapper must treat
    // it as success with a row count of 0.
    ASSERT_TRUE(statement.Execute()) << statement.GetError();
    EXPECT_EQ(0, statement.GetRowCount());
    statement.Close();
    ASSERT_TRUE(statement.Prepare("UPDATE t SET v = ? WHERE k = ?"));
    ASSERT_TRUE(statement.BindText(1, ""));
    ASSERT_TRUE(statement.BindText(2, "one"));
    ASSERT_TRUE(statement.Execute());
    EXPECT_EQ(1, statement.GetRowCount());
}

TEST_F(OdbcTest, BadStatementGivesDiagnostics) {
    fw::OdbcStatement statement(connection);
    EXPECT_FALSE(statement.ExecuteDirect("SELEC nonsense"));
    EXPECT_TRUE(statement.Failed());
    EXPECT_NE("", statement.GetError());
    EXPECT_TRUE(statement.ExecuteDirect("SELECT 1"));
    // A later success clears the message of the earlier failure on the same statement.
    EXPECT_EQ("", statement.GetError());
}
