// The ODBC schema browser against SQLite, PostgreSQL and MariaDB.
#include "integration/CJuxDataSource.h"
#include "tests/integration_support/OrderDatabases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using dbtest::Database;
using dbtest::Dialect;

namespace {

// Gives each test a newly made orders table on the database under test. The six columns, their
// order and their types are what the expected names, counts and literals below rest on, so a
// change here must be carried into those checks.
class SchemaBrowserTest : public ::testing::TestWithParam<Dialect> {
protected:
    void SetUp() override {
        db.reset(new Database(GetParam()));
        ASSERT_TRUE(db->IsOpen()) << db->Error();
        const Dialect& d = GetParam();
        // A run that was cut short may have left the table behind, and CREATE TABLE would then
        // fail.
        db->DropTable("orders");
        ASSERT_TRUE(db->Exec("CREATE TABLE orders (order_no " + d.textType + ", order_id " + d.intType +
                             ", shipped " + d.dateType + ", stamp " + d.timestampType + ", amount " + d.decimalType +
                             ", last_col " + d.textType + ")"))
            << db->Error();
    }
    // gtest runs this even when an assertion stopped SetUp; db is already set by then, because
    // SetUp creates it before it checks anything.
    void TearDown() override {
        db->DropTable("orders");
        db.reset();
    }

    bool Open(CJuxDataSource& source) {
        return source.Open(GetParam().dsn.c_str(), dbtest::User().c_str(), dbtest::Password().c_str());
    }

    std::unique_ptr<Database> db;
};

TEST_P(SchemaBrowserTest, ColumnsComeInTableOrderWithTheirLiterals) {
    CJuxDataSource source;
    ASSERT_TRUE(Open(source)) << source.GetLastError();
    EXPECT_EQ("", source.GetLastError());
    EXPECT_EQ(GetParam().quote, source.GetIdentifierQuote());
    ASSERT_TRUE(source.GetColumns("orders", "", "")) << source.GetLastError();
    ASSERT_EQ(6, source.GetColumnCount());
    const char* names[] = {"order_no", "order_id", "shipped", "stamp", "amount", "last_col"};
    // Column numbers start at 1, so index 0 is compared with column 1. Numbers 0 and 7 lie just
    // outside the six columns and give an empty name rather than an error.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(names[i], source.GetColumnName(i + 1));
    EXPECT_EQ("", source.GetColumnName(0));
    EXPECT_EQ("", source.GetColumnName(7));

    // Starting from "?" shows that the call really writes both outputs. The values then carry
    // over: order_id must replace the quotes left by last_col with empty strings.
    std::string prefix = "?", suffix = "?";
    // The last column of the table still has its literals.
    ASSERT_TRUE(source.GetColumnLiterals("last_col", prefix, suffix));
    EXPECT_EQ("'", prefix);
    EXPECT_EQ("'", suffix);
    ASSERT_TRUE(source.GetColumnLiterals("order_id", prefix, suffix));
    EXPECT_EQ("", prefix);
    EXPECT_EQ("", suffix);
    ASSERT_TRUE(source.GetColumnLiterals("amount", prefix, suffix));
    EXPECT_EQ("", prefix);
    ASSERT_TRUE(source.GetColumnLiterals("shipped", prefix, suffix));
    // Only a non-empty prefix is asked for, so the check holds for whichever date literal form a
    // driver reports.
    EXPECT_NE("", prefix);

    // Names match exactly: another case is not found and the outputs stay.
    prefix = "kept";
    suffix = "kept";
    EXPECT_FALSE(source.GetColumnLiterals("LAST_COL", prefix, suffix));
    EXPECT_EQ("kept", prefix);
    EXPECT_EQ("kept", suffix);

    // Date and time columns are told apart for binding (version 2 codes).
    SQLSMALLINT type = 0;
    ASSERT_TRUE(source.GetColumnType("shipped", type));
    // In ODBC 2 numbering 9 is SQL_DATE and 11 is SQL_TIMESTAMP; ODBC 3 would give 91 and 93.
    EXPECT_EQ(9, type);
    ASSERT_TRUE(source.GetColumnType("stamp", type));
    EXPECT_EQ(11, type);

    // A second read without a new open lists every column twice.
    ASSERT_TRUE(source.GetColumns("orders", "", ""));
    EXPECT_EQ(12, source.GetColumnCount());
    // The first read holds numbers 1 to 6, so the appended second read begins again with order_no
    // at 7.
    EXPECT_EQ("order_no", source.GetColumnName(7));

    // Closing keeps the list; opening again empties it.
    EXPECT_TRUE(source.Close());
    EXPECT_EQ(12, source.GetColumnCount());
    ASSERT_TRUE(Open(source));
    EXPECT_EQ(0, source.GetColumnCount());
}

TEST_P(SchemaBrowserTest, TablesAreAppendedWithoutSystemTables) {
    CJuxDataSource source;
    ASSERT_TRUE(Open(source)) << source.GetLastError();
    // The three lists run in parallel: one index describes one table. Each starts with an entry so
    // that the test can see the call append to them and keep them equally long.
    std::vector<std::string> tables = {"given"}, schemas = {"s"}, catalogs = {"c"};
    ASSERT_TRUE(source.GetTables(tables, schemas, catalogs)) << source.GetLastError();
    ASSERT_EQ(tables.size(), schemas.size());
    ASSERT_EQ(tables.size(), catalogs.size());
    EXPECT_EQ("given", tables[0]);
    auto orders = std::find(tables.begin(), tables.end(), "orders");
    // Without this check an empty answer would pass the loop below, which only looks for names
    // that must be absent.
    ASSERT_NE(tables.end(), orders);
    // Index 0 is the entry the test put in itself, so the check starts after it.
    for (size_t i = 1; i < tables.size(); ++i) {
        SCOPED_TRACE(catalogs[i] + "." + schemas[i] + "." + tables[i]);
        // The name is looked for in both places because databases differ in whether they present
        // information_schema as a catalog or as a schema.
        EXPECT_NE("information_schema", catalogs[i]);
        EXPECT_NE("information_schema", schemas[i]);
        EXPECT_NE("pg_catalog", schemas[i]);
        EXPECT_NE("sqlite_master", tables[i]);
    }
}

// Before any open, each call fails in its own way: GetTables sets the error, GetIdentifierQuote
// returns an empty string and leaves that error standing, and GetColumns returns false but leaves
// the error empty. A caller cannot rely on the error text alone to notice a closed source.
TEST_P(SchemaBrowserTest, ClosedOrRefusedSourceAnswersWithItsError) {
    CJuxDataSource source;
    std::vector<std::string> tables, schemas, catalogs;
    EXPECT_FALSE(source.GetTables(tables, schemas, catalogs));
    EXPECT_EQ("Data source is not open.", source.GetLastError());
    EXPECT_EQ("", source.GetIdentifierQuote());
    EXPECT_EQ("Data source is not open.", source.GetLastError());
    EXPECT_FALSE(source.GetColumns("orders", "", ""));
    EXPECT_EQ("", source.GetLastError());

    EXPECT_FALSE(source.Open("QS_NoSuchSource", "", ""));
    EXPECT_NE("", source.GetLastError());
    if (GetParam().name != "SQLite") {  // SQLite takes any login
        EXPECT_FALSE(source.Open(GetParam().dsn.c_str(), dbtest::User().c_str(), "wrong"));
        EXPECT_NE("", source.GetLastError());
    }
    // A failed open leaves the object closed and ready for another.
    ASSERT_TRUE(Open(source)) << source.GetLastError();
    EXPECT_TRUE(source.GetColumns("orders", "", ""));
}

// A false result with an empty error means that the source opened and was read but has no tables;
// the error text is what tells this from a failure.
TEST(SchemaBrowser, SourceWithoutTablesListsNone) {
    CJuxDataSource source;
    ASSERT_TRUE(source.Open("QS_UserOnly", "", "")) << source.GetLastError();
    std::vector<std::string> tables, schemas, catalogs;
    EXPECT_FALSE(source.GetTables(tables, schemas, catalogs));
    EXPECT_EQ("", source.GetLastError());
    EXPECT_TRUE(tables.empty());
}

// The two parcels tables differ in width, three columns against one, so the column count alone
// shows which schema was read.
TEST(SchemaBrowser, SchemaAndCatalogNarrowTheColumns) {
    const Dialect& d = dbtest::DialectNamed("PostgreSQL");
    Database db(d);
    ASSERT_TRUE(db.IsOpen()) << db.Error();
    db.Exec("CREATE SCHEMA IF NOT EXISTS shipping");
    // The drops at the end are skipped when an assertion stops the test, so leftovers are removed
    // here as well.
    db.DropTable("shipping.parcels");
    db.DropTable("parcels");
    ASSERT_TRUE(db.Exec("CREATE TABLE shipping.parcels (a TEXT, b TEXT, c TEXT)")) << db.Error();
    ASSERT_TRUE(db.Exec("CREATE TABLE parcels (a TEXT)")) << db.Error();
    CJuxDataSource source;
    ASSERT_TRUE(source.Open(d.dsn.c_str(), dbtest::User().c_str(), dbtest::Password().c_str()));
    ASSERT_TRUE(source.GetColumns("parcels", "shipping", "qs_test"));
    EXPECT_EQ(3, source.GetColumnCount());
    // Opening again empties the column list; otherwise the one column of the public table would be
    // added to the earlier three and the count would be 4.
    ASSERT_TRUE(source.Open(d.dsn.c_str(), dbtest::User().c_str(), dbtest::Password().c_str()));
    ASSERT_TRUE(source.GetColumns("parcels", "public", ""));
    EXPECT_EQ(1, source.GetColumnCount());

    std::vector<std::string> tables, schemas, catalogs;
    ASSERT_TRUE(source.GetTables(tables, schemas, catalogs));
    bool qualified = false;
    // All three parts must match at the same index; separate searches could succeed on parts of
    // different tables.
    for (size_t i = 0; i < tables.size(); ++i)
        qualified |= tables[i] == "parcels" && schemas[i] == "shipping" && catalogs[i] == "qs_test";
    EXPECT_TRUE(qualified);
    db.DropTable("shipping.parcels");
    db.DropTable("parcels");
}

// Runs each TEST_P once per dialect and ends the test's name with the dialect's, such as
// "/SQLite".
INSTANTIATE_TEST_SUITE_P(Databases, SchemaBrowserTest, ::testing::ValuesIn(dbtest::Dialects()),
                         dbtest::PrintDialect);

}  // namespace
