#pragma once
// A small schema browser over the ODBC call-level interface: connects to a
// named data source, lists its tables and one table's columns with their
// literal prefix and suffix, and answers the identifier quote. Never throws;
// every operation answers a result and leaves a last-error text.
#include <windows.h>
#include <sql.h>

#include <string>
#include <vector>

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

    CJuxDataSource() = default;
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
    std::string GetIdentifierQuote();
    std::string GetLastError() const { return m_lastError; }

private:
    bool GetTypeLiterals(SQLHSTMT statement, SQLSMALLINT dataType, std::string& prefix, std::string& suffix);
    std::string GetDiagnosticText(SQLSMALLINT handleType, SQLHANDLE handle) const;
    const COLUMN_INFO* FindColumn(const std::string& name) const;
    void Release();

    SQLHENV m_environment = SQL_NULL_HENV;
    SQLHDBC m_connection = SQL_NULL_HDBC;
    bool m_connected = false;
    std::string m_lastError;
    std::vector<COLUMN_INFO> m_columns;
};
