#pragma once
// Small owners of ODBC handles. Failures come back as false, with the
// driver's diagnostics as text. Only the plain entry points are called
// (SQLDriverConnect, SQLPrepare, ...): Wine's odbc32 has no ...A names.
#include <windows.h>
#include <sql.h>
#include <sqlext.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace fw {

// Every diagnostic record of a handle, "STATE: message" one per line.
std::string OdbcDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle);

// The database a connection reaches, as its driver names it ("MariaDB",
// "PostgreSQL"); empty when the driver does not say.
std::string DbmsName(SQLHDBC connection);

// What the driver was handed, for tests to read: each parameter as bound
// and each connection's prompt mode with its owner window and thread.
struct BoundParameter {
    SQLUSMALLINT index = 0;
    SQLSMALLINT cType = 0, sqlType = 0;
    SQLULEN columnSize = 0;
    SQLSMALLINT decimalDigits = 0;
    std::string text;  // character data only
    bool isNull = false;
};
struct ConnectRequest {
    HWND owner = nullptr;
    SQLUSMALLINT completion = SQL_DRIVER_NOPROMPT;
    DWORD threadId = 0;
};
struct OdbcObserver {
    std::function<void(const BoundParameter&)> bound;
    std::function<void(const ConnectRequest&)> connecting;
};
void SetOdbcObserver(OdbcObserver observer);  // an empty observer: nothing is told

// Precision and scale of a plain number's text ("-8.95" is 3 and 2).
void NumberPrecision(const std::string& text, SQLULEN& precision, SQLSMALLINT& scale);

class OdbcEnvironment {
public:
    OdbcEnvironment();  // ODBC 3 behaviour
    ~OdbcEnvironment();
    OdbcEnvironment(const OdbcEnvironment&) = delete;
    OdbcEnvironment& operator=(const OdbcEnvironment&) = delete;

    bool IsValid() const { return m_env != SQL_NULL_HENV; }
    SQLHENV Handle() const { return m_env; }
    // Names of the user and system data sources.
    bool GetDataSources(std::vector<std::string>& names) const;
    const std::string& GetError() const { return m_error; }

private:
    SQLHENV m_env = SQL_NULL_HENV;
    mutable std::string m_error;
};

class OdbcConnection {
public:
    explicit OdbcConnection(const OdbcEnvironment& environment);
    ~OdbcConnection();
    OdbcConnection(const OdbcConnection&) = delete;
    OdbcConnection& operator=(const OdbcConnection&) = delete;

    // Build the string with Brace() around every value. Never prompts
    // unless a completion other than SQL_DRIVER_NOPROMPT and an owner
    // window for the driver's dialog are given.
    bool Connect(const std::string& connectionString, HWND owner = nullptr,
                 SQLUSMALLINT completion = SQL_DRIVER_NOPROMPT);
    void Disconnect();
    bool IsConnected() const { return m_connected; }
    bool SetLoginTimeout(unsigned seconds);
    SQLHDBC Handle() const { return m_dbc; }
    const std::string& GetError() const { return m_error; }

    // The source's identifier quote ("" when it has none).
    std::string GetIdentifierQuote();
    // The name between the source's quotes, a quote inside doubled.
    std::string QuoteIdentifier(const std::string& name);
    // A connection-string value in braces, a closing brace inside doubled.
    static std::string Brace(const std::string& value);

private:
    SQLHDBC m_dbc = SQL_NULL_HDBC;
    bool m_connected = false;
    std::string m_error;
};

class OdbcStatement {
public:
    explicit OdbcStatement(const OdbcConnection& connection);
    ~OdbcStatement();
    OdbcStatement(const OdbcStatement&) = delete;
    OdbcStatement& operator=(const OdbcStatement&) = delete;

    bool Prepare(const std::string& sql);
    // Parameters count from 1; values are kept until Close().
    bool BindText(SQLUSMALLINT index, const std::string& value);
    // Text for a parameter of the given SQL type (a number as text, say); the
    // driver converts it.
    bool BindText(SQLUSMALLINT index, const std::string& value, SQLSMALLINT sqlType);
    // A plain number as text for a numeric parameter, with its own
    // precision and scale, so a driver that honours the scale keeps 8.95.
    bool BindNumber(SQLUSMALLINT index, const std::string& value, SQLSMALLINT sqlType = SQL_DECIMAL);
    bool BindInteger(SQLUSMALLINT index, long value);
    bool BindNull(SQLUSMALLINT index);
    bool BindNull(SQLUSMALLINT index, SQLSMALLINT sqlType);
    bool BindDate(SQLUSMALLINT index, const SQL_DATE_STRUCT& date);
    bool BindTime(SQLUSMALLINT index, const SQL_TIME_STRUCT& time);
    bool BindTimestamp(SQLUSMALLINT index, const SQL_TIMESTAMP_STRUCT& stamp);
    bool Execute();
    bool ExecuteDirect(const std::string& sql);

    // True on a row; false at the end or on failure (then Failed() is true).
    bool Fetch();
    bool Failed() const { return m_failed; }
    // A column (from 1) as text; a NULL gives "" and sets *isNull.
    bool GetText(SQLUSMALLINT column, std::string& value, bool* isNull = nullptr);
    int GetColumnCount();
    std::string GetColumnName(SQLUSMALLINT column);
    long GetRowCount();
    bool SetQueryTimeout(unsigned seconds);
    // Ends the result set and forgets the bound parameters.
    void Close();
    SQLHSTMT Handle() const { return m_stmt; }
    const std::string& GetError() const { return m_error; }
    // The diagnostics of the last call that succeeded with information
    // (a value cut on its way, say); "" after a plain success.
    const std::string& GetWarnings() const { return m_warnings; }

private:
    bool Check(SQLRETURN result);
    struct Parameter {
        std::string text;
        SQLINTEGER number = 0;
        SQL_TIMESTAMP_STRUCT stamp{};
        SQL_DATE_STRUCT date{};
        SQL_TIME_STRUCT time{};
        SQLLEN indicator = 0;
    };
    Parameter& NewParameter();
    bool BindCharacters(SQLUSMALLINT index, const std::string& value, SQLSMALLINT sqlType, SQLULEN size,
                        SQLSMALLINT digits);
    void Tell(SQLUSMALLINT index, SQLSMALLINT cType, SQLSMALLINT sqlType, SQLULEN size, SQLSMALLINT digits,
              const std::string& text, bool isNull) const;

    SQLHSTMT m_stmt = SQL_NULL_HSTMT;
    std::deque<Parameter> m_parameters;  // stable addresses for the driver
    bool m_failed = false;
    std::string m_error;
    std::string m_warnings;
};

}  // namespace fw
