/*
 * Reads tables, columns and column types from an ODBC data source without letting a hanging driver
 * block the caller. Open starts a DatabaseThread and logs on there; later calls go through
 * Bounded, which hands a lambda to that thread and waits a limited time. The lambdas capture
 * copies and shared pointers, never the object, because a call that was given up may still be
 * running after its method has returned. A timeout closes the source, and Open must be called
 * again. Columns that were already read stay available until the next Open.
 */
#include "integration/CJuxDataSource.h"

#include "framework/Odbc.h"
#include "integration/DatabaseThread.h"
#include "integration/OrderDatabase.h"
#include "integration/PendingLogOns.h"
#include "integration/SqlStates.h"
#include "integration/SqlText.h"

#include <sqlext.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace {

// SQL_NO_DATA counts as not succeeded, which is what ends the fetch loops below.
bool Succeeded(SQLRETURN result) {
    return result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO;
}

// ODBC declares its input texts as non-const, so the cast only satisfies the signature.
SQLCHAR* Text(const char* text) {
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text));
}

// A NULL column becomes an empty text. Otherwise the buffer is read up to its ending zero, so a
// name too long for it arrives cut: 255 characters from a buffer of 256.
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

// The sizes are compared first, so a match has the same number of bytes on both sides: "OrderID"
// matches "ORDERID" but not "Order_ID".
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.data(),
                                                  static_cast<int>(a.size()), b.data(),
                                                  static_cast<int>(b.size())) == CSTR_EQUAL;
}

DWORD Milliseconds(unsigned seconds) {
    return static_cast<DWORD>(seconds) * 1000;
}

}  // namespace

// Owned by the object and its thread together: freed on the thread after its
// last call, so a call given up never finds them gone.
struct CJuxDataSource::Handles {
    // Each handle starts as null and goes back to null after a failed allocation, so Free can run
    // after any stage of the log-on.
    SQLHENV environment = SQL_NULL_HENV;
    SQLHDBC connection = SQL_NULL_HDBC;
    bool connected = false;
    std::string dataSource;
    // Set by Open when the log-on timed out; Free then takes the mark for this source away again.
    std::atomic<bool> logOnPending{false};
    std::mutex statementLock;  // the cancel reads it from a thread of its own
    SQLHSTMT statement = SQL_NULL_HSTMT;

    // The one statement of a call, under the same limit as the lookup's
    // and the post-back's statements.
    SQLHSTMT NewStatement() {
        // There is room for one current statement only, so each one must go through FreeStatement
        // before the next is made. The result of setting the limit is not checked: a driver that
        // does not support it still gets its statement.
        SQLHSTMT made = SQL_NULL_HSTMT;
        if (!Succeeded(SQLAllocHandle(SQL_HANDLE_STMT, connection, &made))) return SQL_NULL_HSTMT;
        SQLSetStmtAttr(made, SQL_ATTR_QUERY_TIMEOUT,
                       reinterpret_cast<SQLPOINTER>(static_cast<ULONG_PTR>(OrderDatabase::ServerLimit())), 0);
        // Publishes the handle under the lock, because from here on CancelStatement may use it.
        std::lock_guard<std::mutex> guard(statementLock);
        statement = made;
        return made;
    }
    void FreeStatement(SQLHSTMT done) {
        {
            // The field is cleared before the handle is freed. A cancel either runs while the
            // handle is still valid, and this waits for it, or finds null and does nothing.
            std::lock_guard<std::mutex> guard(statementLock);
            statement = SQL_NULL_HSTMT;
        }
        SQLFreeHandle(SQL_HANDLE_STMT, done);
    }
    void CancelStatement() {
        std::lock_guard<std::mutex> guard(statementLock);
        // ODBC lets SQLCancel be called from another thread while the statement is executing. The
        // lock is held during the call so that the handle cannot be freed under it.
        if (statement != SQL_NULL_HSTMT) SQLCancel(statement);
    }

    void Free() {
        // ODBC requires this order: disconnect, then free the connection, then the environment.
        // Each field is reset, so a second call frees nothing twice.
        if (connected) SQLDisconnect(connection);
        connected = false;
        if (connection != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, connection);
        connection = SQL_NULL_HDBC;
        if (environment != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, environment);
        environment = SQL_NULL_HENV;
        // Getting here means that the hanging log-on has returned, so new attempts on this source
        // need not be held back any longer.
        if (logOnPending) pendinglogons::Remove(dataSource);
    }
};

CJuxDataSource::CJuxDataSource() = default;

CJuxDataSource::~CJuxDataSource() {
    Close();
}

// Lets go of the thread and the handles without waiting for SQL here. The handles outlive
// m_handles through the pointer captured in the release function that Open set. m_columns,
// m_lastError and m_timedOut stay as they are, so callers can still read them.
void CJuxDataSource::Release() {
    m_connected = false;
    m_thread.reset();  // the thread frees the handles after its last call
    m_handles.reset();
}

// Runs one call on the database thread and returns true only when it finished within the limit. On
// false the source is closed, and the call may still be running, so its results must not be used.
// What the lambda captures must therefore belong to it or be shared with it; a reference to a
// local of the caller could dangle.
bool CJuxDataSource::Bounded(std::function<void()> call, unsigned seconds) {
    if (m_thread && m_thread->Run(std::move(call), Milliseconds(seconds))) return true;
    // Without a thread nothing was waited for, so this does not count as a timeout.
    m_timedOut = m_thread != nullptr;
    if (m_thread && m_handles) {
        // Stop what waits at the server; the release waits for the cancel.
        std::shared_ptr<Handles> handles = m_handles;
        // The cancel holds its own pointer to the handles, since Release drops the member right
        // after.
        m_thread->Cancel([handles] { handles->CancelStatement(); });
    }
    Release();
    return false;
}

// Logs on to a data source, dropping an earlier connection and its columns first. A source whose
// earlier log-on is still marked as hanging is refused here, before a thread or a handle is made.
// On false m_lastError tells the reason, as far as the driver gave one, and the object is closed.
bool CJuxDataSource::Open(const char* dataSource, const char* user, const char* password) {
    Release();
    m_columns.clear();
    m_lastError.clear();
    m_timedOut = false;
    m_dataSource = dataSource ? dataSource : "";
    const std::chrono::seconds lapse(OrderDatabase::LogOnLapseSeconds());
    if (!pendinglogons::TryLogOn(m_dataSource, lapse)) {
        m_lastError = pendinglogons::SkippedText(m_dataSource);
        return false;
    }

    m_handles = std::make_shared<Handles>();
    m_handles->dataSource = m_dataSource;
    m_thread.reset(new DatabaseThread);
    std::shared_ptr<Handles> handles = m_handles;
    // Set before the first call, so the handles are freed even when the log-on itself never
    // answers in time.
    m_thread->SetRelease([handles] { handles->Free(); });

    auto error = std::make_shared<std::string>();
    const std::string name = m_dataSource;
    // Once copied, a null user or password looks the same as an empty one. The flags keep them
    // apart, because SQLConnect is given a null pointer for the first and an empty text for the
    // second.
    const bool hasUser = user != nullptr, hasPassword = password != nullptr;
    const std::string userText = user ? user : "", passwordText = password ? password : "";
    const unsigned login = OrderDatabase::LoginTimeout();
    const bool answered = m_thread->Run(
        [handles, error, name, hasUser, hasPassword, userText, passwordText, login] {
            if (!Succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handles->environment))) {
                handles->environment = SQL_NULL_HENV;
                *error = "Unable to allocate ODBC environment handle.";
                return;
            }
            // Version 2 type codes throughout, for the column list and the type information alike.
            SQLSetEnvAttr(handles->environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC2), 0);
            // ODBC wants the version set on the environment before a connection is allocated from
            // it, so the attribute above cannot move below this.
            if (!Succeeded(SQLAllocHandle(SQL_HANDLE_DBC, handles->environment, &handles->connection))) {
                handles->connection = SQL_NULL_HDBC;
                *error = "Unable to allocate ODBC connection handle.";
                return;
            }
            // The login timeout works only when set before SQLConnect. The wait of Run uses the
            // same number of seconds and also covers a driver that ignores the attribute.
            SQLSetConnectAttr(handles->connection, SQL_ATTR_LOGIN_TIMEOUT,
                              reinterpret_cast<SQLPOINTER>(static_cast<ULONG_PTR>(login)), 0);
            SQLRETURN result;
            // Without a user the password is ignored, even when one was given.
            if (!hasUser) {
                result = SQLConnect(handles->connection, Text(name.c_str()), SQL_NTS, nullptr, 0, nullptr, 0);
            } else if (!hasPassword) {
                result = SQLConnect(handles->connection, Text(name.c_str()), SQL_NTS, Text(userText.c_str()), SQL_NTS,
                                    nullptr, 0);
            } else {
                result = SQLConnect(handles->connection, Text(name.c_str()), SQL_NTS, Text(userText.c_str()), SQL_NTS,
                                    Text(passwordText.c_str()), SQL_NTS);
            }
            handles->connected = Succeeded(result);
            if (!handles->connected) {
                *error = GetDiagnosticText(SQL_HANDLE_DBC, handles->connection);
                return;
            }
            // The lock-wait and statement limits the lookup's sessions get.
            for (const std::string& sql : OrderDatabase::ServerLimitStatements(fw::DbmsName(handles->connection))) {
                // Each limit gets a statement of its own. A source that rejects one is still used,
                // as the result is not checked. These statements run inside the log-on's time
                // limit too.
                SQLHSTMT statement = handles->NewStatement();
                if (statement == SQL_NULL_HSTMT) break;
                SQLExecDirect(statement, Text(sql.c_str()), SQL_NTS);
                handles->FreeStatement(statement);
            }
        },
        Milliseconds(login));
    if (!answered) {
        // Still hanging: no other log-on to this source while the mark is fresh.
        pendinglogons::Add(m_dataSource, lapse);
        // The mark and this flag are set before Release. Once released, the thread may run Free,
        // which must find the flag to remove the mark.
        handles->logOnPending = true;
        m_lastError = pendinglogons::TimedOutText(m_dataSource, login);
        Release();
        return false;
    }
    // A refused log-on comes through here as well, because the source did answer; only a timeout
    // leaves a mark behind.
    pendinglogons::Answered(m_dataSource);
    // Run has returned true, so the thread is done with this call and its results can be read
    // here.
    m_connected = handles->connected;
    if (!m_connected) {
        m_lastError = *error;
        Release();
    }
    return m_connected;
}

bool CJuxDataSource::Close() {
    Release();
    return true;
}

// Appends the tables to three parallel lists: the same index in each gives one table's name,
// schema and catalog. Entries the caller already had are kept. False with an empty m_lastError
// means that the source answered but no table was found.
bool CJuxDataSource::GetTables(std::vector<std::string>& tables, std::vector<std::string>& schemas,
                               std::vector<std::string>& catalogs) {
    m_lastError.clear();
    if (!m_connected) {
        m_lastError = kNotOpen;
        return false;
    }
    struct Found {
        std::vector<std::string> tables, schemas, catalogs;
        std::string error;
    };
    // The thread fills this shared result, and the caller's vectors are touched only after an
    // answer in time, so a late call cannot write into them.
    auto found = std::make_shared<Found>();
    std::shared_ptr<Handles> handles = m_handles;
    if (!Bounded(
            [handles, found] {
                SQLHSTMT statement = handles->NewStatement();
                if (statement == SQL_NULL_HSTMT) {
                    found->error = kNoStatement;
                    return;
                }
                // Null for catalog, schema, table and type means no restriction, so all types come
                // back and the system ones are left out row by row.
                if (!Succeeded(SQLTables(statement, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0))) {
                    found->error = GetDiagnosticText(SQL_HANDLE_STMT, statement);
                } else {
                    SQLCHAR catalog[256], schema[256], table[256], type[32];
                    SQLLEN catalogLength = 0, schemaLength = 0, tableLength = 0, typeLength = 0;
                    // The numbers are the fixed positions in the result of SQLTables: 1 catalog, 2
                    // schema, 3 table, 4 type.
                    SQLBindCol(statement, 1, SQL_C_CHAR, catalog, sizeof catalog, &catalogLength);
                    SQLBindCol(statement, 2, SQL_C_CHAR, schema, sizeof schema, &schemaLength);
                    SQLBindCol(statement, 3, SQL_C_CHAR, table, sizeof table, &tableLength);
                    SQLBindCol(statement, 4, SQL_C_CHAR, type, sizeof type, &typeLength);
                    for (;;) {
                        // A driver need not write to the buffer of a NULL column, so clearing
                        // keeps the previous row's text from showing up in this one.
                        std::memset(catalog, 0, sizeof catalog);
                        std::memset(schema, 0, sizeof schema);
                        std::memset(table, 0, sizeof table);
                        std::memset(type, 0, sizeof type);
                        if (!Succeeded(SQLFetch(statement))) break;
                        if (IsSystemTableType(Bound(type, typeLength))) continue;
                        found->tables.push_back(Bound(table, tableLength));
                        found->schemas.push_back(Bound(schema, schemaLength));
                        found->catalogs.push_back(Bound(catalog, catalogLength));
                    }
                    SQLCloseCursor(statement);
                }
                handles->FreeStatement(statement);
            },
            OrderDatabase::QueryTimeout())) {
        m_lastError = pendinglogons::QueryTimedOutText(OrderDatabase::QueryTimeout());
        return false;
    }
    m_lastError = found->error;
    tables.insert(tables.end(), found->tables.begin(), found->tables.end());
    schemas.insert(schemas.end(), found->schemas.begin(), found->schemas.end());
    catalogs.insert(catalogs.end(), found->catalogs.begin(), found->catalogs.end());
    return !found->tables.empty();
}

// Reads the columns of one table and adds them to m_columns after those of earlier calls. The
// literal prefix and suffix of each column's type are looked up in the same call, so later lookups
// need no connection. True means that at least one column was read.
bool CJuxDataSource::GetColumns(const std::string& table, const std::string& schema, const std::string& catalog) {
    m_lastError.clear();
    if (!m_connected) return false;
    struct Found {
        std::vector<COLUMN_INFO> columns;
        std::string error;
        bool read = false;
    };
    auto found = std::make_shared<Found>();
    std::shared_ptr<Handles> handles = m_handles;
    if (!Bounded(
            [handles, found, table, schema, catalog] {
                SQLHSTMT statement = handles->NewStatement();
                if (statement == SQL_NULL_HSTMT) {
                    found->error = kNoStatement;
                    return;
                }
                // The schema restricts only when given; the catalog only with a schema.
                bool useSchema = !schema.empty();
                // Schema "dbo" with an empty catalog restricts by schema alone; a catalog without
                // a schema restricts nothing.
                bool useCatalog = useSchema && !catalog.empty();
                SQLRETURN result = SQLColumns(statement, useCatalog ? Text(catalog.c_str()) : nullptr,
                                              useCatalog ? SQL_NTS : 0, useSchema ? Text(schema.c_str()) : nullptr,
                                              useSchema ? SQL_NTS : 0, Text(table.c_str()), SQL_NTS, nullptr, 0);
                if (!Succeeded(result)) {
                    found->error = GetDiagnosticText(SQL_HANDLE_STMT, statement);
                    handles->FreeStatement(statement);
                    return;
                }
                SQLCHAR name[256], typeName[32];
                SQLSMALLINT dataType = 0, digits = 0, radix = 0;
                SQLINTEGER size = 0;
                SQLLEN nameLength = 0, typeNameLength = 0, dataTypeLength = 0, sizeLength = 0, digitsLength = 0,
                       radixLength = 0;
                // Positions in the result of SQLColumns: 4 name, 5 type code, 6 type name, 7 size,
                // 9 decimal digits, 10 radix. Position 8, the buffer length, is not needed.
                SQLBindCol(statement, 4, SQL_C_CHAR, name, sizeof name, &nameLength);
                SQLBindCol(statement, 5, SQL_C_SSHORT, &dataType, 0, &dataTypeLength);
                SQLBindCol(statement, 6, SQL_C_CHAR, typeName, sizeof typeName, &typeNameLength);
                SQLBindCol(statement, 7, SQL_C_SLONG, &size, 0, &sizeLength);
                SQLBindCol(statement, 9, SQL_C_SSHORT, &digits, 0, &digitsLength);
                SQLBindCol(statement, 10, SQL_C_SSHORT, &radix, 0, &radixLength);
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
                    // The source gives a radix for numeric types, usually 10 or 2, and NULL for
                    // others. Only whether there is a positive one is kept.
                    column.radix = radixLength != SQL_NULL_DATA && radix > 0;
                    column.sqlDataType = dataType;
                    found->columns.push_back(column);
                    found->read = true;
                }
                SQLCloseCursor(statement);
                // Unbind before the type queries reuse the statement.
                SQLFreeStmt(statement, SQL_UNBIND);
                // This has to wait until the column list is read to its end and closed, as the
                // same statement cannot hold two open results.
                for (COLUMN_INFO& column : found->columns)
                    GetTypeLiterals(statement, column.sqlDataType, column.literalPrefix, column.literalSuffix);
                handles->FreeStatement(statement);
            },
            OrderDatabase::QueryTimeout())) {
        m_lastError = pendinglogons::QueryTimedOutText(OrderDatabase::QueryTimeout());
        return false;
    }
    m_lastError = found->error;
    m_columns.insert(m_columns.end(), found->columns.begin(), found->columns.end());
    return found->read;
}

// Asks the source how literals of a type are enclosed and leaves the statement closed and unbound
// for the next type. Only the first row is read when several types share the code. It must run on
// the database thread, inside a call that owns the statement. False with both texts empty is the
// usual answer for numbers.
bool CJuxDataSource::GetTypeLiterals(SQLHSTMT statement, SQLSMALLINT dataType, std::string& prefix,
                                     std::string& suffix) {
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
    // A prefix of ' with a NULL suffix thus gives ' for both.
    if (suffix.empty() && !prefix.empty()) suffix = prefix;
    SQLCloseCursor(statement);
    SQLFreeStmt(statement, SQL_UNBIND);
    return found;
}

// Positions count from 1: position 1 is m_columns[0], while 0 and anything past the count give an
// empty text.
std::string CJuxDataSource::GetColumnName(int position) const {
    if (position < 1 || position > GetColumnCount()) return std::string();
    return m_columns[position - 1].name;
}

// Compares with exact case and returns the first match. The pointer leads into m_columns, so it
// must not be kept across GetColumns or Open, which change that list.
const CJuxDataSource::COLUMN_INFO* CJuxDataSource::FindColumn(const std::string& name) const {
    for (const COLUMN_INFO& column : m_columns)
        if (column.name == name) return &column;
    return nullptr;
}

// False means that the column is unknown and leaves both outputs untouched. True with empty texts
// means a type whose literals are not enclosed.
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

// 0 can mean no decimals as well as a type for which the source reports none.
bool CJuxDataSource::GetColumnDecimalDigits(const std::string& name, int& decimalDigits) const {
    const COLUMN_INFO* column = FindColumn(name);
    if (!column) return false;
    decimalDigits = column->decimalDigits;
    return true;
}

// Finds the column that a name stands for. An exact match is returned at once; a single match that
// differs in case is put to the source, since only it knows whether case matters there. An empty
// result with an empty m_lastError means missing or ambiguous; with a text it means that the
// question could not be settled.
std::string CJuxDataSource::ResolveColumn(const std::string& name, const std::string& tableName,
                                          const std::string& quote) {
    m_lastError.clear();
    if (FindColumn(name)) return name;
    std::string candidate;
    for (const COLUMN_INFO& column : m_columns) {
        if (!SameIgnoringCase(column.name, name)) continue;
        if (!candidate.empty()) return std::string();  // two columns only the case tells apart
        candidate = column.name;
    }
    if (candidate.empty()) return std::string();
    if (!m_connected) {
        m_lastError = kNotOpen;
        return std::string();
    }
    // Ask the source itself whether it reads the name as that column.
    struct Answer {
        bool accepted = false;
        std::string error;
    };
    auto answer = std::make_shared<Answer>();
    std::shared_ptr<Handles> handles = m_handles;
    // The condition is never true, so no rows come back and only the names are checked. For
    // "orderid" with a column "OrderID", a source that ignores case accepts the quoted "orderid",
    // and "OrderID" is returned. tableName goes in as given, so the caller must already have
    // quoted it where needed.
    const std::string sql =
        "SELECT " + sqltext::QuoteIdentifier(name, quote) + " FROM " + tableName + " WHERE 1 = 0";
    if (!Bounded(
            [handles, answer, sql] {
                SQLHSTMT statement = handles->NewStatement();
                if (statement == SQL_NULL_HSTMT) {
                    answer->error = kNoStatement;
                    return;
                }
                answer->accepted = Succeeded(SQLExecDirect(statement, Text(sql.c_str()), SQL_NTS));
                // The diagnostics are needed before the statement is freed, because they are lost
                // with the handle.
                if (!answer->accepted) answer->error = fw::OdbcDiagnostics(SQL_HANDLE_STMT, statement);
                handles->FreeStatement(statement);
            },
            OrderDatabase::QueryTimeout())) {
        m_lastError = pendinglogons::QueryTimedOutText(OrderDatabase::QueryTimeout());
        return std::string();
    }
    if (answer->accepted) return candidate;
    // Only the source's own "no such column" makes it missing; a lock wait
    // or a limit it ran into leaves the question open.
    if (!sqlstates::IsUnknownColumn(answer->error))
        m_lastError = answer->error.empty() ? "The column could not be matched." : answer->error;
    return std::string();
}

std::string CJuxDataSource::GetIdentifierQuote() {
    m_lastError.clear();
    if (!m_connected) {
        m_lastError = kNotOpen;
        return std::string();
    }
    // The double quote of standard SQL stays in force when the driver gives no answer or one too
    // long for the buffer.
    auto quote = std::make_shared<std::string>("\"");
    std::shared_ptr<Handles> handles = m_handles;
    if (!Bounded(
            [handles, quote] {
                char answer[4] = {};
                SQLSMALLINT length = 0;
                // The length reported is that of the whole text, even when it was cut to fit. Up
                // to 3 characters fit beside the ending zero, so 4 or more means a cut text, and
                // the default stays.
                if (Succeeded(SQLGetInfo(handles->connection, SQL_IDENTIFIER_QUOTE_CHAR, answer, sizeof answer,
                                         &length)) &&
                    length < static_cast<SQLSMALLINT>(sizeof answer))
                    quote->assign(answer, length);
            },
            OrderDatabase::QueryTimeout()))
        m_lastError = pendinglogons::QueryTimedOutText(OrderDatabase::QueryTimeout());
    return *quote;
}

// Returns the message of the first diagnostic record only, without its state, or an empty text
// when there is none. It must be called before another call on the same handle, which would
// replace the records.
std::string CJuxDataSource::GetDiagnosticText(SQLSMALLINT handleType, SQLHANDLE handle) {
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLCHAR message[1024] = {};
    SQLSMALLINT length = 0;
    if (!Succeeded(SQLGetDiagRec(handleType, handle, 1, state, &native, message, sizeof message, &length)))
        return std::string();
    return reinterpret_cast<char*>(message);
}
