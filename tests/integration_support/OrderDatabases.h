#pragma once
// The three order databases the tests run against (SQLite, PostgreSQL,
// MariaDB, started by tools/db-servers.sh) and the tests' own direct access
// to them, apart from the code under test.
#include "framework/Odbc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace dbtest {

struct Dialect {
    std::string name;
    std::string dsn;
    std::string quote;          // the driver's identifier quote
    std::string textType;       // a short text column
    std::string keyType;        // a long text column compared exactly
    std::string longTextType;   // text of any length
    std::string intType;
    std::string decimalType;
    std::string dateType;
    std::string timestampType;
    std::string timeType;
    // A second table of the same name in another schema, for fully qualified
    // names; empty where the database has no schemas.
    std::string otherSchema;
    std::string otherCatalog;
};

// Test names and failure output show the dialect by its name.
void PrintTo(const Dialect& dialect, std::ostream* out);

const std::vector<Dialect>& Dialects();
const Dialect& DialectNamed(const std::string& name);
std::string PrintDialect(const ::testing::TestParamInfo<Dialect>& info);

// The login the servers were given.
std::string User();
std::string Password();

// Direct access for setting tables up and reading them back. NULL reads as "<NULL>".
class Database {
public:
    explicit Database(const Dialect& dialect);
    bool IsOpen() const { return m_connection->IsConnected(); }
    const std::string& Error() const { return m_error; }

    std::string Q(const std::string& name) const;  // a quoted identifier
    bool Exec(const std::string& sql);
    // Parameters as text; an entry equal to Null() binds NULL.
    bool Exec(const std::string& sql, const std::vector<std::string>& parameters);
    std::vector<std::vector<std::string>> Query(const std::string& sql,
                                                const std::vector<std::string>& parameters = {});
    std::string Value(const std::string& sql, const std::vector<std::string>& parameters = {});
    long Count(const std::string& table);
    bool DropTable(const std::string& table);

    static const std::string& Null();

private:
    const Dialect& m_dialect;
    fw::OdbcEnvironment m_environment;
    std::unique_ptr<fw::OdbcConnection> m_connection;
    std::string m_error;
};

}  // namespace dbtest
