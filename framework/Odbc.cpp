/*
 * Wraps ODBC handles in three layers: an environment allocates connections, and a connected
 * connection allocates statements. Each owner frees its handle when destroyed, so statements must
 * go before their connection and connections before their environment. A statement is prepared,
 * bound, executed and fetched, and the results of those driver calls pass through Check, which
 * keeps the outcome and its diagnostics. Bound values stay in the statement until Close, because
 * the driver reads them by address at execution. One process-wide observer is told of connection
 * attempts and bound parameters.
 */
#include "framework/Odbc.h"

namespace fw {
namespace {

// SQL_NO_DATA does not count as success here, so callers for which it is an ordinary end must test
// for it first.
bool Succeeded(SQLRETURN result) {
    return result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO;
}

// ODBC takes non-const text. The pointer is good only while the string lives unchanged, which is
// why bound values point into stored copies and not at the caller's string.
SQLCHAR* Text(const std::string& text) {
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str()));
}

OdbcObserver& Observer() {
    // Made on first use, so it can be set during static initialisation. Replacing it takes no
    // lock: set it while no other thread connects or binds.
    static OdbcObserver observer;
    return observer;
}

}  // namespace

void SetOdbcObserver(OdbcObserver observer) {
    Observer() = std::move(observer);
}

// Counts digits only; sign and point are skipped, and leading zeros count. "0.05" gives precision
// 3 and scale 2, "1200" gives 4 and 0. An exponent is not understood, so the text must be in plain
// notation.
void NumberPrecision(const std::string& text, SQLULEN& precision, SQLSMALLINT& scale) {
    precision = 0;
    scale = 0;
    bool afterPoint = false;
    for (char c : text) {
        if (c == '.') afterPoint = true;
        if (c < '0' || c > '9') continue;
        ++precision;
        if (afterPoint) ++scale;
    }
    // A text without digits, such as "" or "-", still gets precision 1, as a column size of 0 can
    // be refused.
    if (precision == 0) precision = 1;
}

// Call this right after the failing call: the next ODBC call on the same handle discards its
// records.
std::string OdbcDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle) {
    std::string text;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLCHAR message[1024] = {};
        SQLSMALLINT length = 0;
        SQLRETURN result = SQLGetDiagRec(handleType, handle, record, state, &native, message, sizeof message, &length);
        // Ends at SQL_NO_DATA after the last record. A message too long for the buffer comes back
        // cut with SQL_SUCCESS_WITH_INFO and is still added.
        if (!Succeeded(result)) break;
        if (!text.empty()) text += "\n";
        text += reinterpret_cast<char*>(state);
        text += ": ";
        text += reinterpret_cast<char*>(message);
    }
    return text;
}

std::string DbmsName(SQLHDBC connection) {
    SQLCHAR name[128] = {};
    SQLSMALLINT length = 0;
    if (!Succeeded(SQLGetInfo(connection, SQL_DBMS_NAME, name, sizeof name, &length))) return std::string();
    return reinterpret_cast<char*>(name);
}

OdbcEnvironment::OdbcEnvironment() {
    if (!Succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env))) {
        m_env = SQL_NULL_HENV;
        m_error = "The ODBC environment could not be allocated.";
        return;
    }
    // The version must be set before a connection can be allocated from this environment. The
    // number itself travels in the pointer argument.
    if (!Succeeded(SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)))
        m_error = OdbcDiagnostics(SQL_HANDLE_ENV, m_env);
}

OdbcEnvironment::~OdbcEnvironment() {
    if (m_env != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, m_env);
}

bool OdbcEnvironment::GetDataSources(std::vector<std::string>& names) const {
    if (!IsValid()) return false;
    std::vector<std::string> found;
    // SQL_FETCH_FIRST restarts the listing, so each call gives the full list again.
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    for (;;) {
        SQLCHAR name[SQL_MAX_DSN_LENGTH + 1] = {};
        SQLCHAR description[256] = {};
        SQLSMALLINT nameLength = 0, descriptionLength = 0;
        SQLRETURN result = SQLDataSources(m_env, direction, name, sizeof name, &nameLength, description,
                                          sizeof description, &descriptionLength);
        if (result == SQL_NO_DATA) break;
        if (!Succeeded(result)) {
            m_error = OdbcDiagnostics(SQL_HANDLE_ENV, m_env);
            return false;
        }
        found.emplace_back(reinterpret_cast<char*>(name));
        direction = SQL_FETCH_NEXT;
    }
    // The caller's list is replaced only once the whole listing has succeeded; on failure it keeps
    // its old contents.
    names.swap(found);
    return true;
}

OdbcConnection::OdbcConnection(const OdbcEnvironment& environment) {
    if (!environment.IsValid() || !Succeeded(SQLAllocHandle(SQL_HANDLE_DBC, environment.Handle(), &m_dbc))) {
        m_dbc = SQL_NULL_HDBC;
        m_error = "The ODBC connection could not be allocated.";
    }
}

OdbcConnection::~OdbcConnection() {
    // A handle that is still connected cannot be freed, so the disconnect comes first.
    Disconnect();
    if (m_dbc != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
}

bool OdbcConnection::SetLoginTimeout(unsigned seconds) {
    if (m_dbc == SQL_NULL_HDBC) return false;
    // Takes effect for a later Connect, so set it beforehand.
    return Succeeded(SQLSetConnectAttr(m_dbc, SQL_ATTR_LOGIN_TIMEOUT,
                                       reinterpret_cast<SQLPOINTER>(static_cast<ULONG_PTR>(seconds)), 0));
}

bool OdbcConnection::Connect(const std::string& connectionString, HWND owner, SQLUSMALLINT completion) {
    if (m_dbc == SQL_NULL_HDBC) return false;
    // A connected handle cannot be connected again. Statements made on the old connection are
    // dropped with it and must be destroyed before this.
    Disconnect();
    if (!owner) completion = SQL_DRIVER_NOPROMPT;  // a prompt needs a window to own it
    // Told before the attempt, with the completion mode really used, so failed attempts are
    // reported too.
    if (Observer().connecting) Observer().connecting({owner, completion, GetCurrentThreadId()});
    SQLCHAR completed[1024] = {};
    SQLSMALLINT completedLength = 0;
    SQLRETURN result = SQLDriverConnect(m_dbc, owner, Text(connectionString), SQL_NTS, completed, sizeof completed,
                                        &completedLength, completion);
    m_connected = Succeeded(result);
    m_error = m_connected ? std::string() : OdbcDiagnostics(SQL_HANDLE_DBC, m_dbc);
    // A prompt the user cancels returns SQL_NO_DATA without diagnostics; this gives that case a
    // text as well.
    if (!m_connected && m_error.empty()) m_error = "The data source could not be connected.";
    return m_connected;
}

void OdbcConnection::Disconnect() {
    if (m_connected) SQLDisconnect(m_dbc);
    m_connected = false;
}

std::string OdbcConnection::GetIdentifierQuote() {
    SQLCHAR quote[8] = {};
    SQLSMALLINT length = 0;
    if (!m_connected || !Succeeded(SQLGetInfo(m_dbc, SQL_IDENTIFIER_QUOTE_CHAR, quote, sizeof quote, &length)))
        return std::string();
    std::string text(reinterpret_cast<char*>(quote));
    return text == " " ? std::string() : text;  // a blank means no quoting
}

std::string OdbcConnection::QuoteIdentifier(const std::string& name) {
    std::string quote = GetIdentifierQuote();
    // This return also protects the loop below: an empty quote would match at every position and
    // never advance.
    if (quote.empty()) return name;
    std::string quoted = quote;
    for (size_t at = 0; at < name.size();) {
        // Compares the whole quote, which may be longer than one character. With the quote ", the
        // name a"b becomes "a""b".
        if (name.compare(at, quote.size(), quote) == 0) {
            quoted += quote + quote;
            at += quote.size();
        } else {
            quoted += name[at++];
        }
    }
    return quoted + quote;
}

// Inside braces a semicolon is part of the value, and only the closing brace needs doubling: a;b}c
// becomes {a;b}}c}.
std::string OdbcConnection::Brace(const std::string& value) {
    std::string braced = "{";
    for (char c : value) {
        braced += c;
        if (c == '}') braced += '}';
    }
    return braced + "}";
}

OdbcStatement::OdbcStatement(const OdbcConnection& connection) {
    if (!connection.IsConnected() || !Succeeded(SQLAllocHandle(SQL_HANDLE_STMT, connection.Handle(), &m_stmt))) {
        m_stmt = SQL_NULL_HSTMT;
        // Starts out failed, so a Fetch on a statement without a handle is not taken for the end
        // of the rows.
        m_failed = true;
        m_error = "The ODBC statement could not be allocated.";
    }
}

OdbcStatement::~OdbcStatement() {
    if (m_stmt != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
}

// Records the latest call only: error and warnings from the one before are overwritten.
// SQL_NO_DATA would count as a failure, so Execute, Fetch and GetText deal with it before coming
// here.
bool OdbcStatement::Check(SQLRETURN result) {
    m_failed = !Succeeded(result);
    m_error = m_failed ? OdbcDiagnostics(SQL_HANDLE_STMT, m_stmt) : std::string();
    m_warnings = result == SQL_SUCCESS_WITH_INFO ? OdbcDiagnostics(SQL_HANDLE_STMT, m_stmt) : std::string();
    if (m_failed && m_error.empty()) m_error = "The statement failed.";
    return !m_failed;
}

bool OdbcStatement::Prepare(const std::string& sql) {
    if (m_stmt == SQL_NULL_HSTMT) return false;
    return Check(SQLPrepare(m_stmt, Text(sql), SQL_NTS));
}

OdbcStatement::Parameter& OdbcStatement::NewParameter() {
    // Binding an index again adds a new entry and keeps the old one until Close. Growing the deque
    // at its end leaves the addresses already given to the driver intact.
    m_parameters.emplace_back();
    return m_parameters.back();
}

bool OdbcStatement::BindText(SQLUSMALLINT index, const std::string& value) {
    return BindText(index, value, SQL_VARCHAR);
}

void OdbcStatement::Tell(SQLUSMALLINT index, SQLSMALLINT cType, SQLSMALLINT sqlType, SQLULEN size,
                         SQLSMALLINT digits, const std::string& text, bool isNull) const {
    // Called before SQLBindParameter, so a binding the driver refuses is reported as well.
    if (Observer().bound) Observer().bound({index, cType, sqlType, size, digits, text, isNull});
}

bool OdbcStatement::BindCharacters(SQLUSMALLINT index, const std::string& value, SQLSMALLINT sqlType, SQLULEN size,
                                   SQLSMALLINT digits) {
    if (m_stmt == SQL_NULL_HSTMT) return false;
    Parameter& parameter = NewParameter();
    parameter.text = value;
    // The length excludes the NUL, while the buffer size passed below includes it. The driver
    // reads both text and indicator at execution, through these addresses.
    parameter.indicator = static_cast<SQLLEN>(value.size());
    Tell(index, SQL_C_CHAR, sqlType, size, digits, value, false);
    return Check(SQLBindParameter(m_stmt, index, SQL_PARAM_INPUT, SQL_C_CHAR, sqlType, size, digits,
                                  Text(parameter.text), static_cast<SQLLEN>(value.size() + 1), &parameter.indicator));
}

bool OdbcStatement::BindText(SQLUSMALLINT index, const std::string& value, SQLSMALLINT sqlType) {
    if (sqlType == SQL_DECIMAL || sqlType == SQL_NUMERIC) return BindNumber(index, value, sqlType);
    // An empty text is declared with size 1, not 0, while its indicator still says 0 bytes.
    return BindCharacters(index, value, sqlType, value.empty() ? 1 : value.size(), 0);
}

bool OdbcStatement::BindNumber(SQLUSMALLINT index, const std::string& value, SQLSMALLINT sqlType) {
    SQLULEN precision = 0;
    SQLSMALLINT scale = 0;
    // "12.50" is declared with precision 4 and scale 2; with a scale of 0 the driver could drop
    // the cents.
    NumberPrecision(value, precision, scale);
    return BindCharacters(index, value, sqlType, precision, scale);
}

bool OdbcStatement::BindInteger(SQLUSMALLINT index, long value) {
    if (m_stmt == SQL_NULL_HSTMT) return false;
    Parameter& parameter = NewParameter();
    // long and SQLINTEGER are both 32 bits on Windows, so nothing is lost.
    parameter.number = static_cast<SQLINTEGER>(value);
    parameter.indicator = 0;
    Tell(index, SQL_C_SLONG, SQL_INTEGER, 0, 0, std::to_string(value), false);
    return Check(SQLBindParameter(m_stmt, index, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &parameter.number,
                                  0, &parameter.indicator));
}

bool OdbcStatement::BindNull(SQLUSMALLINT index) {
    return BindNull(index, SQL_VARCHAR);
}

bool OdbcStatement::BindNull(SQLUSMALLINT index, SQLSMALLINT sqlType) {
    if (m_stmt == SQL_NULL_HSTMT) return false;
    Parameter& parameter = NewParameter();
    // The indicator alone makes the value NULL; the empty text only supplies a valid address.
    parameter.indicator = SQL_NULL_DATA;
    Tell(index, SQL_C_CHAR, sqlType, 1, 0, std::string(), true);
    return Check(SQLBindParameter(m_stmt, index, SQL_PARAM_INPUT, SQL_C_CHAR, sqlType, 1, 0,
                                  Text(parameter.text), 1, &parameter.indicator));
}

bool OdbcStatement::BindDate(SQLUSMALLINT index, const SQL_DATE_STRUCT& date) {
    if (m_stmt == SQL_NULL_HSTMT) return false;
    Parameter& parameter = NewParameter();
    parameter.date = date;
    parameter.indicator = sizeof parameter.date;
    // The column size 10 is the length of yyyy-mm-dd. The observer gets no text for a date.
    Tell(index, SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10, 0, std::string(), false);
    return Check(SQLBindParameter(m_stmt, index, SQL_PARAM_INPUT, SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10, 0,
                                  &parameter.date, 0, &parameter.indicator));
}

bool OdbcStatement::BindTime(SQLUSMALLINT index, const SQL_TIME_STRUCT& time) {
    if (m_stmt == SQL_NULL_HSTMT) return false;
    Parameter& parameter = NewParameter();
    parameter.time = time;
    parameter.indicator = sizeof parameter.time;
    // The column size 8 is the length of hh:mm:ss, without fractions.
    Tell(index, SQL_C_TYPE_TIME, SQL_TYPE_TIME, 8, 0, std::string(), false);
    return Check(SQLBindParameter(m_stmt, index, SQL_PARAM_INPUT, SQL_C_TYPE_TIME, SQL_TYPE_TIME, 8, 0,
                                  &parameter.time, 0, &parameter.indicator));
}

bool OdbcStatement::BindTimestamp(SQLUSMALLINT index, const SQL_TIMESTAMP_STRUCT& stamp) {
    if (m_stmt == SQL_NULL_HSTMT) return false;
    Parameter& parameter = NewParameter();
    // Leave the fraction field 0, since the declared column has no room for it.
    parameter.stamp = stamp;
    parameter.indicator = sizeof parameter.stamp;
    Tell(index, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 19, 0, std::string(), false);
    // Whole seconds: column size 19, no fraction digits.
    return Check(SQLBindParameter(m_stmt, index, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 19, 0,
                                  &parameter.stamp, 0, &parameter.indicator));
}

bool OdbcStatement::Execute() {
    if (m_stmt == SQL_NULL_HSTMT) return false;
    // The bound values are read now, not when they were bound. After a result set, call Close
    // before executing again; the prepared statement survives that, but its parameters must be
    // bound anew.
    SQLRETURN result = SQLExecute(m_stmt);
    return Check(result == SQL_NO_DATA ? SQL_SUCCESS : result);  // a change that touched no row
}

bool OdbcStatement::ExecuteDirect(const std::string& sql) {
    if (m_stmt == SQL_NULL_HSTMT) return false;
    // Parameters bound beforehand apply here too, without a Prepare.
    SQLRETURN result = SQLExecDirect(m_stmt, Text(sql), SQL_NTS);
    return Check(result == SQL_NO_DATA ? SQL_SUCCESS : result);
}

bool OdbcStatement::Fetch() {
    if (m_stmt == SQL_NULL_HSTMT) return false;
    SQLRETURN result = SQLFetch(m_stmt);
    if (result == SQL_NO_DATA) {
        // Clearing the flag lets a caller tell the end of the rows from an error: loop while Fetch
        // is true, then ask Failed().
        m_failed = false;
        m_error.clear();
        return false;
    }
    return Check(result);
}

// Reads a column in parts, as repeated SQLGetData calls continue where the last one stopped. A
// text of 2500 bytes arrives as 1023, 1023 and 454. Read a column once per row: after its last
// part a second read finds no data and gives "". On failure value is left unchanged.
bool OdbcStatement::GetText(SQLUSMALLINT column, std::string& value, bool* isNull) {
    if (m_stmt == SQL_NULL_HSTMT) return false;
    std::string text;
    char buffer[1024];
    for (;;) {
        SQLLEN indicator = 0;
        SQLRETURN result = SQLGetData(m_stmt, column, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
        if (result == SQL_NO_DATA) break;  // every part read
        if (!Check(result)) return false;
        if (indicator == SQL_NULL_DATA) {
            if (isNull) *isNull = true;
            value.clear();
            return true;
        }
        // A part that did not fit fills the buffer but for its NUL.
        size_t part = (indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(sizeof buffer))
                          ? sizeof buffer - 1
                          : static_cast<size_t>(indicator);
        text.append(buffer, part);
        // Plain success marks the last part. A cut part comes with SQL_SUCCESS_WITH_INFO and goes
        // round again.
        if (result == SQL_SUCCESS) break;
    }
    if (isNull) *isNull = false;
    value.swap(text);
    return true;
}

int OdbcStatement::GetColumnCount() {
    SQLSMALLINT count = 0;
    // 0 also means a statement that yields no result set; Failed() tells the two apart.
    if (m_stmt == SQL_NULL_HSTMT || !Check(SQLNumResultCols(m_stmt, &count))) return 0;
    return count;
}

std::string OdbcStatement::GetColumnName(SQLUSMALLINT column) {
    SQLCHAR name[256] = {};
    SQLSMALLINT length = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    if (m_stmt == SQL_NULL_HSTMT ||
        !Check(SQLDescribeCol(m_stmt, column, name, sizeof name, &length, &type, &size, &digits, &nullable)))
        return std::string();
    return reinterpret_cast<char*>(name);
}

long OdbcStatement::GetRowCount() {
    SQLLEN count = 0;
    // A driver may itself report -1 when it does not know the count, so check Failed() before
    // treating -1 as an error.
    if (m_stmt == SQL_NULL_HSTMT || !Check(SQLRowCount(m_stmt, &count))) return -1;
    return static_cast<long>(count);
}

bool OdbcStatement::SetQueryTimeout(unsigned seconds) {
    if (m_stmt == SQL_NULL_HSTMT) return false;
    // Set this before executing; it does not hurry a statement already running.
    return Check(SQLSetStmtAttr(m_stmt, SQL_ATTR_QUERY_TIMEOUT,
                                reinterpret_cast<SQLPOINTER>(static_cast<ULONG_PTR>(seconds)), 0));
}

void OdbcStatement::Close() {
    if (m_stmt == SQL_NULL_HSTMT) return;
    SQLFreeStmt(m_stmt, SQL_CLOSE);
    // The driver must let go of the parameter addresses before the deque that holds them is
    // cleared.
    SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
    m_parameters.clear();
}

}  // namespace fw
