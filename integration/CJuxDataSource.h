#pragma once
// A small schema browser over the ODBC call-level interface: connects to a
// named data source, lists its tables and one table's columns with their
// literal prefix and suffix, and answers the identifier quote. Never throws;
// every operation answers a result and leaves a last-error text. Its driver
// calls run on a thread of their own (DatabaseThread) under the order
// database's limits: the log-on is waited for at most its log-in time-out,
// every other call at most its query time-out, each statement carries its
// query time-out, and a MariaDB or MySQL session its lock-wait and statement
// limits. A call given up is cancelled and closes the object.
#include <windows.h>
#include <sql.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class DatabaseThread;

class CJuxDataSource {
public:
    struct COLUMN_INFO {
        std::string name;
        std::string typeName;
        long size = 0;
        int decimalDigits = 0;
        bool radix = false;
        std::string literalPrefix;
        std::string literalSuffix;
        SQLSMALLINT sqlDataType = 0;
    };

    CJuxDataSource();
    virtual ~CJuxDataSource();
    CJuxDataSource(const CJuxDataSource&) = delete;
    CJuxDataSource& operator=(const CJuxDataSource&) = delete;

    // A null user passes neither user nor password; a null password the user alone.
    bool Open(const char* dataSource, const char* user, const char* password);
    bool Close();

    // Appends to the three arrays (never clears them); true when a table was appended.
    bool GetTables(std::vector<std::string>& tables, std::vector<std::string>& schemas,
                   std::vector<std::string>& catalogs);
    // Appends the table's columns to the column list; true when one was read.
    bool GetColumns(const std::string& table, const std::string& schema, const std::string& catalog);
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    // Position from 1.
    std::string GetColumnName(int position) const;
    bool GetColumnLiterals(const std::string& name, std::string& prefix, std::string& suffix) const;
    // The column's SQL data type (ODBC 2 codes), for binding values of its type.
    bool GetColumnType(const std::string& name, SQLSMALLINT& sqlDataType) const;
    // The column's decimal digits as the driver reports them.
    bool GetColumnDecimalDigits(const std::string& name, int& decimalDigits) const;
    std::string GetIdentifierQuote();
    std::string GetLastError() const { return m_lastError; }
    // A call since the last Open was given up at its time-out.
    bool TimedOut() const { return m_timedOut; }

    // The name as the source reads it in a statement of `tableName` (quoted
    // with `quote`): a column of the list equal to it, else the one column
    // differing only in case when the source accepts the name (it compares
    // names without regard to case). Empty when the source has no such
    // column; empty with GetLastError() set when the source could not be
    // asked (a lock wait, a time-out): the column is then not known missing.
    std::string ResolveColumn(const std::string& name, const std::string& tableName, const std::string& quote);

    struct Handles;

private:
    static bool GetTypeLiterals(SQLHSTMT statement, SQLSMALLINT dataType, std::string& prefix, std::string& suffix);
    static std::string GetDiagnosticText(SQLSMALLINT handleType, SQLHANDLE handle);
    const COLUMN_INFO* FindColumn(const std::string& name) const;
    void Release();
    // Runs `call` on the thread; false when it was given up (the object is closed then).
    bool Bounded(std::function<void()> call, unsigned seconds);

    std::shared_ptr<Handles> m_handles;
    std::unique_ptr<DatabaseThread> m_thread;
    bool m_connected = false;
    bool m_timedOut = false;
    std::string m_dataSource;
    std::string m_lastError;
    std::vector<COLUMN_INFO> m_columns;
};
