#include "integration/CJuxDataSource.h"

#include "integration/OrderDatabase.h"

#include <sqlext.h>

#include <cstring>

namespace {

bool Succeeded(SQLRETURN result) {
    return result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO;
}

SQLCHAR* Text(const char* text) {
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text));
}

std::string Bound(const SQLCHAR* buffer, SQLLEN indicator) {
    if (indicator == SQL_NULL_DATA) return std::string();
    return reinterpret_cast<const char*>(buffer);
}

const char kNotOpen[] = "Data source is not open.";
const char kNoStatement[] = "Unable to allocate ODBC statement handle.";

// Table types the pickers leave out: the source's own catalog.
bool IsSystemTableType(const std::string& type) {
    return type == "SYSTEM TABLE" || type == "SYSTEM VIEW";
}

}  // namespace

CJuxDataSource::~CJuxDataSource() {
    Close();
}

void CJuxDataSource::Release() {
    if (m_connected) SQLDisconnect(m_connection);
    m_connected = false;
    if (m_connection != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, m_connection);
    m_connection = SQL_NULL_HDBC;
    if (m_environment != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, m_environment);
    m_environment = SQL_NULL_HENV;
}

bool CJuxDataSource::Open(const char* dataSource, const char* user, const char* password) {
    Release();
    m_columns.clear();
    m_lastError.clear();

    if (!Succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_environment))) {
        m_environment = SQL_NULL_HENV;
        m_lastError = "Unable to allocate ODBC environment handle.";
        return false;
    }
    // Version 2 type codes throughout, for the column list and the type information alike.
    SQLSetEnvAttr(m_environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC2), 0);
    if (!Succeeded(SQLAllocHandle(SQL_HANDLE_DBC, m_environment, &m_connection))) {
        m_connection = SQL_NULL_HDBC;
        m_lastError = "Unable to allocate ODBC connection handle.";
        Release();
        return false;
    }
    SQLSetConnectAttr(m_connection, SQL_ATTR_LOGIN_TIMEOUT,
                      reinterpret_cast<SQLPOINTER>(static_cast<ULONG_PTR>(OrderDatabase::kLoginTimeoutSeconds)), 0);

    const char* name = dataSource ? dataSource : "";
    SQLRETURN result;
    if (!user) {
        result = SQLConnect(m_connection, Text(name), SQL_NTS, nullptr, 0, nullptr, 0);
    } else if (!password) {
        result = SQLConnect(m_connection, Text(name), SQL_NTS, Text(user), SQL_NTS, nullptr, 0);
    } else {
        result = SQLConnect(m_connection, Text(name), SQL_NTS, Text(user), SQL_NTS, Text(password), SQL_NTS);
    }
    m_connected = Succeeded(result);
    if (!m_connected) {
        m_lastError = GetDiagnosticText(SQL_HANDLE_DBC, m_connection);
        Release();
    }
    return m_connected;
}

bool CJuxDataSource::Close() {
    Release();
    return true;
}

bool CJuxDataSource::GetTables(std::vector<std::string>& tables, std::vector<std::string>& schemas,
                               std::vector<std::string>& catalogs) {
    m_lastError.clear();
    if (!m_connected) {
        m_lastError = kNotOpen;
        return false;
    }
    SQLHSTMT statement = SQL_NULL_HSTMT;
    if (!Succeeded(SQLAllocHandle(SQL_HANDLE_STMT, m_connection, &statement))) {
        m_lastError = kNoStatement;
        return false;
    }
    bool appended = false;
    if (!Succeeded(SQLTables(statement, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0))) {
        m_lastError = GetDiagnosticText(SQL_HANDLE_STMT, statement);
    } else {
        SQLCHAR catalog[256], schema[256], table[256], type[32];
        SQLLEN catalogLength = 0, schemaLength = 0, tableLength = 0, typeLength = 0;
        SQLBindCol(statement, 1, SQL_C_CHAR, catalog, sizeof catalog, &catalogLength);
        SQLBindCol(statement, 2, SQL_C_CHAR, schema, sizeof schema, &schemaLength);
        SQLBindCol(statement, 3, SQL_C_CHAR, table, sizeof table, &tableLength);
        SQLBindCol(statement, 4, SQL_C_CHAR, type, sizeof type, &typeLength);
        for (;;) {
            std::memset(catalog, 0, sizeof catalog);
            std::memset(schema, 0, sizeof schema);
            std::memset(table, 0, sizeof table);
            std::memset(type, 0, sizeof type);
            if (!Succeeded(SQLFetch(statement))) break;
            if (IsSystemTableType(Bound(type, typeLength))) continue;
            tables.push_back(Bound(table, tableLength));
            schemas.push_back(Bound(schema, schemaLength));
            catalogs.push_back(Bound(catalog, catalogLength));
            appended = true;
        }
        SQLCloseCursor(statement);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    return appended;
}

bool CJuxDataSource::GetColumns(const std::string& table, const std::string& schema, const std::string& catalog) {
    m_lastError.clear();
    if (!m_connected) return false;
    SQLHSTMT statement = SQL_NULL_HSTMT;
    if (!Succeeded(SQLAllocHandle(SQL_HANDLE_STMT, m_connection, &statement))) {
        m_lastError = kNoStatement;
        return false;
    }
    // The schema restricts only when given; the catalog only with a schema.
    bool useSchema = !schema.empty();
    bool useCatalog = useSchema && !catalog.empty();
    SQLRETURN result = SQLColumns(statement, useCatalog ? Text(catalog.c_str()) : nullptr, useCatalog ? SQL_NTS : 0,
                                  useSchema ? Text(schema.c_str()) : nullptr, useSchema ? SQL_NTS : 0,
                                  Text(table.c_str()), SQL_NTS, nullptr, 0);
    if (!Succeeded(result)) {
        m_lastError = GetDiagnosticText(SQL_HANDLE_STMT, statement);
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
        return false;
    }
    SQLCHAR name[256], typeName[32];
    SQLSMALLINT dataType = 0, digits = 0, radix = 0;
    SQLINTEGER size = 0;
    SQLLEN nameLength = 0, typeNameLength = 0, dataTypeLength = 0, sizeLength = 0, digitsLength = 0,
           radixLength = 0;
    SQLBindCol(statement, 4, SQL_C_CHAR, name, sizeof name, &nameLength);
    SQLBindCol(statement, 5, SQL_C_SSHORT, &dataType, 0, &dataTypeLength);
    SQLBindCol(statement, 6, SQL_C_CHAR, typeName, sizeof typeName, &typeNameLength);
    SQLBindCol(statement, 7, SQL_C_SLONG, &size, 0, &sizeLength);
    SQLBindCol(statement, 9, SQL_C_SSHORT, &digits, 0, &digitsLength);
    SQLBindCol(statement, 10, SQL_C_SSHORT, &radix, 0, &radixLength);
    size_t first = m_columns.size();
    bool read = false;
    for (;;) {
        size = 0;
        digits = 0;
        radix = 0;
        std::memset(name, 0, sizeof name);
        std::memset(typeName, 0, sizeof typeName);
        if (!Succeeded(SQLFetch(statement))) break;
        COLUMN_INFO column;
        column.name = Bound(name, nameLength);
        column.typeName = Bound(typeName, typeNameLength);
        column.size = sizeLength == SQL_NULL_DATA ? 0 : size;
        column.decimalDigits = digitsLength == SQL_NULL_DATA ? 0 : digits;
        column.radix = radixLength != SQL_NULL_DATA && radix > 0;
        column.sqlDataType = dataType;
        m_columns.push_back(column);
        read = true;
    }
    SQLCloseCursor(statement);
    // Unbind before the type queries reuse the statement.
    SQLFreeStmt(statement, SQL_UNBIND);
    for (size_t i = first; i < m_columns.size(); ++i)
        GetTypeLiterals(statement, m_columns[i].sqlDataType, m_columns[i].literalPrefix, m_columns[i].literalSuffix);
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    return read;
}

bool CJuxDataSource::GetTypeLiterals(SQLHSTMT statement, SQLSMALLINT dataType, std::string& prefix,
                                     std::string& suffix) {
    m_lastError.clear();
    prefix.clear();
    suffix.clear();
    if (!Succeeded(SQLGetTypeInfo(statement, dataType))) return false;
    SQLCHAR prefixBuffer[128] = {}, suffixBuffer[128] = {};
    SQLLEN prefixLength = SQL_NULL_DATA, suffixLength = SQL_NULL_DATA;
    SQLBindCol(statement, 4, SQL_C_CHAR, prefixBuffer, sizeof prefixBuffer, &prefixLength);
    SQLBindCol(statement, 5, SQL_C_CHAR, suffixBuffer, sizeof suffixBuffer, &suffixLength);
    bool found = false;
    if (Succeeded(SQLFetch(statement))) {
        if (prefixLength != SQL_NULL_DATA) {
            prefix = reinterpret_cast<char*>(prefixBuffer);
            found = true;
        }
        if (suffixLength != SQL_NULL_DATA) {
            suffix = reinterpret_cast<char*>(suffixBuffer);
            found = true;
        }
    }
    // A driver that reports only one of the two means the same text for both.
    if (prefix.empty() && !suffix.empty()) prefix = suffix;
    if (suffix.empty() && !prefix.empty()) suffix = prefix;
    SQLCloseCursor(statement);
    SQLFreeStmt(statement, SQL_UNBIND);
    return found;
}

std::string CJuxDataSource::GetColumnName(int position) const {
    if (position < 1 || position > GetColumnCount()) return std::string();
    return m_columns[position - 1].name;
}

const CJuxDataSource::COLUMN_INFO* CJuxDataSource::FindColumn(const std::string& name) const {
    for (const COLUMN_INFO& column : m_columns)
        if (column.name == name) return &column;
    return nullptr;
}

bool CJuxDataSource::GetColumnLiterals(const std::string& name, std::string& prefix, std::string& suffix) const {
    const COLUMN_INFO* column = FindColumn(name);
    if (!column) return false;
    prefix = column->literalPrefix;
    suffix = column->literalSuffix;
    return true;
}

bool CJuxDataSource::GetColumnType(const std::string& name, SQLSMALLINT& sqlDataType) const {
    const COLUMN_INFO* column = FindColumn(name);
    if (!column) return false;
    sqlDataType = column->sqlDataType;
    return true;
}

std::string CJuxDataSource::GetIdentifierQuote() {
    m_lastError.clear();
    if (!m_connected) {
        m_lastError = kNotOpen;
        return std::string();
    }
    std::string quote = "\"";
    char answer[4] = {};
    SQLSMALLINT length = 0;
    if (Succeeded(SQLGetInfo(m_connection, SQL_IDENTIFIER_QUOTE_CHAR, answer, sizeof answer, &length)) &&
        length < static_cast<SQLSMALLINT>(sizeof answer))
        quote.assign(answer, length);
    return quote;
}

std::string CJuxDataSource::GetDiagnosticText(SQLSMALLINT handleType, SQLHANDLE handle) const {
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLCHAR message[1024] = {};
    SQLSMALLINT length = 0;
    if (!Succeeded(SQLGetDiagRec(handleType, handle, 1, state, &native, message, sizeof message, &length)))
        return std::string();
    return reinterpret_cast<char*>(message);
}
