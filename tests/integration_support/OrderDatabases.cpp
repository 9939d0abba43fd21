/*
 * Describes the databases under test and gives the tests their own ODBC access to them. A Database
 * connects in its constructor, and its calls then share that connection and one error text. Exec
 * reports failure by its result, while Query, and with it Value and Count, also records a gtest
 * failure.
 */
#include "tests/integration_support/OrderDatabases.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace dbtest {

void PrintTo(const Dialect& dialect, std::ostream* out) {
    *out << dialect.name;
}

const std::vector<Dialect>& Dialects() {
    // Entries are filled by position, so their order must follow the fields of Dialect. The list
    // lives until the program ends, which lets a Database keep a reference to its entry.
    static const std::vector<Dialect> dialects = {
        {"SQLite", "QS_SQLite", "\"", "VARCHAR(200)", "TEXT", "TEXT", "INTEGER", "NUMERIC(10,2)", "DATE",
         "TIMESTAMP", "TIME", "", ""},
        {"PostgreSQL", "QS_PostgreSQL", "\"", "VARCHAR(200)", "TEXT", "TEXT", "INTEGER", "NUMERIC(10,2)", "DATE",
         "TIMESTAMP", "TIME", "shipping", "qs_test"},
        // Exact comparisons: a binary collation without trailing-blank padding.
        {"MariaDB", "QS_MariaDB", "`", "VARCHAR(200)", "VARCHAR(12000) CHARACTER SET latin1 COLLATE latin1_nopad_bin",
         "MEDIUMTEXT", "INTEGER", "NUMERIC(10,2)", "DATE", "DATETIME", "TIME", "", ""},
    };
    return dialects;
}

// An unknown name gives the first entry, SQLite, not an error.
const Dialect& DialectNamed(const std::string& name) {
    for (const Dialect& dialect : Dialects())
        if (dialect.name == name) return dialect;
    return Dialects().front();
}

std::string PrintDialect(const ::testing::TestParamInfo<Dialect>& info) {
    return info.param.name;
}

std::string User() {
    const char* user = std::getenv("QS_DB_USER");
    return user ? user : "";
}

std::string Password() {
    const char* password = std::getenv("QS_DB_PASSWORD");
    return password ? password : "";
}

// The control characters keep this marker apart from ordinary text, including the plain "<NULL>"
// that Query returns.
const std::string& Database::Null() {
    static const std::string null("\x01<NULL>\x01");
    return null;
}

// The environment is declared before the connection in the class, so it is built first and
// destroyed last. A failed connect does not throw; it shows in IsOpen and Error.
Database::Database(const Dialect& dialect)
    : m_dialect(dialect), m_connection(new fw::OdbcConnection(m_environment)) {
    std::string text = "DSN=" + dialect.dsn + ";UID=" + User() + ";PWD=" + fw::OdbcConnection::Brace(Password()) + ";";
    if (!m_connection->Connect(text)) m_error = m_connection->GetError();
}

std::string Database::Q(const std::string& name) const {
    return m_dialect.quote + name + m_dialect.quote;
}

bool Database::Exec(const std::string& sql) {
    return Exec(sql, {});
}

bool Database::Exec(const std::string& sql, const std::vector<std::string>& parameters) {
    fw::OdbcStatement statement(*m_connection);
    bool ok = statement.Prepare(sql);
    // The first step that fails stops the rest, and its error is kept together with the SQL. ODBC
    // counts parameters from 1, hence i + 1.
    for (size_t i = 0; ok && i < parameters.size(); ++i) {
        SQLUSMALLINT index = static_cast<SQLUSMALLINT>(i + 1);
        ok = parameters[i] == Null() ? statement.BindNull(index) : statement.BindText(index, parameters[i]);
    }
    ok = ok && statement.Execute();
    m_error = ok ? std::string() : statement.GetError() + "\n" + sql;
    return ok;
}

// Binds every parameter as text, so the Null() marker has no special meaning here. An empty result
// can mean no rows or a failure; the failure is already recorded with gtest.
std::vector<std::vector<std::string>> Database::Query(const std::string& sql,
                                                      const std::vector<std::string>& parameters) {
    std::vector<std::vector<std::string>> rows;
    fw::OdbcStatement statement(*m_connection);
    bool ok = statement.Prepare(sql);
    for (size_t i = 0; ok && i < parameters.size(); ++i)
        ok = statement.BindText(static_cast<SQLUSMALLINT>(i + 1), parameters[i]);
    if (!ok || !statement.Execute()) {
        m_error = statement.GetError() + "\n" + sql;
        ADD_FAILURE() << m_error;
        return rows;
    }
    int columns = statement.GetColumnCount();
    while (statement.Fetch()) {
        std::vector<std::string> row;
        for (int c = 1; c <= columns; ++c) {
            std::string value;
            bool isNull = false;
            statement.GetText(static_cast<SQLUSMALLINT>(c), value, &isNull);
            row.push_back(isNull ? "<NULL>" : value);
        }
        rows.push_back(row);
    }
    return rows;
}

std::string Database::Value(const std::string& sql, const std::vector<std::string>& parameters) {
    std::vector<std::vector<std::string>> rows = Query(sql, parameters);
    // Keeps a missing row apart from a NULL value, which reads as "<NULL>", and from an empty
    // string.
    return rows.empty() || rows[0].empty() ? "<NO ROW>" : rows[0][0];
}

// A failed query ends up as atol("<NO ROW>"), which is 0, so the count alone does not prove the
// table empty.
long Database::Count(const std::string& table) {
    return std::atol(Value("SELECT COUNT(*) FROM " + table).c_str());
}

// Returns true whatever happened; a failure is left in Error().
bool Database::DropTable(const std::string& table) {
    Exec("DROP TABLE IF EXISTS " + table);
    return true;
}

}  // namespace dbtest
