#include "integration/OrderDatabase.h"

#include "foundation/DebugLog.h"
#include "integration/DatabaseThread.h"
#include "integration/PendingLogOns.h"
#include "integration/SqlStates.h"
#include "integration/SqlText.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace {

std::atomic<unsigned> g_loginOverride(0), g_queryOverride(0);

DWORD Milliseconds(unsigned seconds) {
    return static_cast<DWORD>(seconds) * 1000;
}

// A few log-in limits: long enough that a source that hangs is not tried at
// every keystroke, short enough that a server back again is used again soon.
const unsigned kLogOnLapseLimits = 3;

}  // namespace

struct OrderDatabase::Session {
    std::unique_ptr<fw::OdbcEnvironment> environment;
    std::unique_ptr<fw::OdbcConnection> connection;
    std::mutex statementsLock;  // the cancel reads them from a thread of its own
    std::vector<std::unique_ptr<fw::OdbcStatement>> statements;
    std::string dataSource;
    std::atomic<bool> logOnPending{false};

    // On the session's thread, after its last call: anything left open is
    // rolled back, then every handle is freed.
    void Release() {
        {
            std::lock_guard<std::mutex> guard(statementsLock);
            statements.clear();
        }
        if (connection && connection->IsConnected())
            SQLEndTran(SQL_HANDLE_DBC, connection->Handle(), SQL_ROLLBACK);
        connection.reset();
        environment.reset();
        if (logOnPending) pendinglogons::Remove(dataSource);
    }
};

void OrderDatabase::SetTimeouts(unsigned loginSeconds, unsigned querySeconds) {
    g_loginOverride = loginSeconds;
    g_queryOverride = querySeconds;
}

unsigned OrderDatabase::LoginTimeout() {
    const unsigned login = g_loginOverride;
    return login ? login : kLoginTimeoutSeconds;
}

unsigned OrderDatabase::QueryTimeout() {
    const unsigned query = g_queryOverride;
    return query ? query : kQueryTimeoutSeconds;
}

unsigned OrderDatabase::ServerLimit() {
    const unsigned query = QueryTimeout();
    return query > 4 ? query - 2 : (query > 1 ? query - 1 : 1);
}

unsigned OrderDatabase::LogOnLapseSeconds() {
    return kLogOnLapseLimits * LoginTimeout();
}

std::vector<std::string> OrderDatabase::ServerLimitStatements(const std::string& dbms) {
    const bool mariaDb = dbms.find("MariaDB") != std::string::npos;
    if (!mariaDb && dbms.find("MySQL") == std::string::npos) return {};
    const std::string limit = std::to_string(ServerLimit());
    // Its driver does not bound a lock wait by the ODBC query time-out, and a
    // server left non-strict would cut or clamp a value without an error.
    std::vector<std::string> settings = {
        "SET SESSION sql_mode = TRIM(BOTH ',' FROM CONCAT(@@SESSION.sql_mode, ',STRICT_ALL_TABLES'))",
        "SET SESSION lock_wait_timeout = " + limit,
        "SET SESSION innodb_lock_wait_timeout = " + limit,
    };
    if (mariaDb) settings.push_back("SET SESSION max_statement_time = " + limit);
    return settings;
}

OrderDatabase::OrderDatabase() = default;

OrderDatabase::~OrderDatabase() = default;  // the thread releases the session

SQLUSMALLINT OrderDatabase::Completion(HWND owner) {
    const bool ownersThread =
        owner && IsWindow(owner) && GetWindowThreadProcessId(owner, nullptr) == GetCurrentThreadId();
    return ownersThread ? SQL_DRIVER_COMPLETE : SQL_DRIVER_NOPROMPT;
}

bool OrderDatabase::IsMariaDbOrMySql() const {
    return m_dbms.find("MariaDB") != std::string::npos || m_dbms.find("MySQL") != std::string::npos;
}

void OrderDatabase::GiveUp(const std::string& why) {
    m_timedOut = true;
    m_error = why;
    if (m_session) {
        std::shared_ptr<Session> session = m_session;
        // Cancel what runs; the release waits for the cancel.
        m_thread->Cancel([session] {
            std::lock_guard<std::mutex> guard(session->statementsLock);
            for (auto& statement : session->statements)
                if (statement && statement->Handle() != SQL_NULL_HSTMT) SQLCancel(statement->Handle());
        });
    }
    CloseSession();  // the release waits for the call given up to end
}

bool OrderDatabase::LogOn(const std::string& connection, HWND owner, SQLUSMALLINT completion, bool& connected,
                          std::string& error) {
    struct Result {
        bool connected = false;
        std::string error;
    };
    auto result = std::make_shared<Result>();
    std::shared_ptr<Session> session = m_session;
    const unsigned login = LoginTimeout(), query = QueryTimeout();
    // A driver's log-in dialog owned by the caller's window needs the
    // caller to answer what the dialog sends it.
    const bool prompting = completion != SQL_DRIVER_NOPROMPT;
    const bool answered = m_thread->Run(
        [session, result, connection, login, query, owner, completion] {
            if (!session->environment) {
                session->environment.reset(new fw::OdbcEnvironment);
                if (!session->environment->IsValid()) {
                    result->error = session->environment->GetError();
                    return;
                }
                session->connection.reset(new fw::OdbcConnection(*session->environment));
                // A driver that knows no login time-out still connects.
                session->connection->SetLoginTimeout(login);
                SQLSetConnectAttr(session->connection->Handle(), SQL_ATTR_CONNECTION_TIMEOUT,
                                  reinterpret_cast<SQLPOINTER>(static_cast<ULONG_PTR>(query)), 0);
            }
            result->connected = session->connection->Connect(connection, owner, completion);
            result->error = session->connection->GetError();
        },
        Milliseconds(login), prompting);
    if (!answered) {
        pendinglogons::Add(session->dataSource, std::chrono::seconds(LogOnLapseSeconds()));
        session->logOnPending = true;
        GiveUp(pendinglogons::TimedOutText(session->dataSource, login));
        return false;
    }
    pendinglogons::Answered(session->dataSource);
    connected = result->connected;
    error = result->error;
    return true;
}

bool OrderDatabase::Open(const std::string& dataSource, const std::string& user, const std::string& password,
                         HWND owner) {
    m_thread.reset();
    m_session.reset();
    m_open = false;
    m_timedOut = false;
    m_dbms.clear();
    if (!pendinglogons::TryLogOn(dataSource, std::chrono::seconds(LogOnLapseSeconds()))) {
        m_error = pendinglogons::SkippedText(dataSource);
        return false;
    }
    m_session = std::make_shared<Session>();
    m_session->dataSource = dataSource;
    m_thread.reset(new DatabaseThread);
    std::shared_ptr<Session> session = m_session;
    m_thread->SetRelease([session] { session->Release(); });

    const std::string connection = sqltext::ConnectionString(dataSource, user, password);
    bool connected = false;
    std::string error;
    if (!LogOn(connection, nullptr, SQL_DRIVER_NOPROMPT, connected, error)) return false;
    // Only a log-in the server refused is worth asking the operator about;
    // a dropped or broken connection is told as it is.
    if (!connected && sqlstates::IsLogInRefusal(error) && Completion(owner) != SQL_DRIVER_NOPROMPT) {
        std::string retryError;
        if (!LogOn(connection, owner, SQL_DRIVER_COMPLETE, connected, retryError)) return false;
        // Refused again: the first answer says why better than a driver
        // that cannot ask.
    }
    if (!connected) {
        m_error = error.empty() ? "The data source could not be connected." : error;
        return false;
    }
    m_open = true;
    m_error.clear();
    // The session's set-up belongs to the log-on and shares its time-out.
    auto dbms = std::make_shared<std::string>();
    RunWithin([session, dbms] { *dbms = fw::DbmsName(session->connection->Handle()); }, LoginTimeout());
    if (!m_open) return false;
    m_dbms = *dbms;
    ApplySessionLimits();
    return m_open;
}

void OrderDatabase::ApplySessionLimits() {
    const std::vector<std::string> settings = ServerLimitStatements(m_dbms);
    if (settings.empty()) return;
    fw::OdbcStatement* statement = NewStatement();
    if (!statement) return;
    auto failures = std::make_shared<std::string>();
    RunWithin(
        [statement, settings, failures] {
            for (const std::string& sql : settings) {
                if (!statement->ExecuteDirect(sql)) *failures += sql + ": " + statement->GetError() + "\n";
                statement->Close();
            }
        },
        LoginTimeout());
    if (!failures->empty()) WriteDebugLog("OrderDatabase - session limits not set: " + *failures);
}

fw::OdbcStatement* OrderDatabase::NewStatement() {
    if (!m_open || !m_session) return nullptr;
    // Made on the session's thread too: a driver manager that serialises its
    // calls would otherwise keep the caller behind a call that hangs.
    std::shared_ptr<Session> session = m_session;
    auto made = std::make_shared<fw::OdbcStatement*>(nullptr);
    const unsigned limit = ServerLimit();
    if (!Run([session, made, limit] {
            std::unique_ptr<fw::OdbcStatement> statement(new fw::OdbcStatement(*session->connection));
            statement->SetQueryTimeout(limit);
            *made = statement.get();
            std::lock_guard<std::mutex> guard(session->statementsLock);
            session->statements.push_back(std::move(statement));
        }))
        return nullptr;
    return *made;
}

bool OrderDatabase::Run(std::function<void()> work) {
    return RunWithin(std::move(work), QueryTimeout());
}

bool OrderDatabase::RunWithin(std::function<void()> work, unsigned seconds) {
    if (!m_open || !m_thread) return false;
    if (m_thread->Run(std::move(work), Milliseconds(seconds))) return true;
    GiveUp(pendinglogons::QueryTimedOutText(seconds));
    return false;
}

void OrderDatabase::CloseSession() {
    m_open = false;
    m_thread.reset();  // the thread releases the session: rollback, disconnect, free
    m_session.reset();
}

bool OrderDatabase::EndTransaction(SQLSMALLINT completion) {
    if (!m_open) return false;
    std::shared_ptr<Session> session = m_session;
    auto outcome = std::make_shared<std::string>();
    auto done = std::make_shared<bool>(false);
    if (!Run([session, completion, outcome, done] {
            SQLHDBC dbc = session->connection->Handle();
            *done = SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, dbc, completion));
            if (!*done) {
                *outcome = fw::OdbcDiagnostics(SQL_HANDLE_DBC, dbc);
                return;  // autocommit on now would commit what is still open
            }
            // Back to one transaction per statement for what follows.
            SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
        }))
        return false;
    if (*done) return true;
    m_error = outcome->empty() ? "The transaction could not be ended." : *outcome;
    CloseSession();
    return false;
}

bool OrderDatabase::BeginTransaction() {
    if (!m_open) return false;
    std::shared_ptr<Session> session = m_session;
    auto outcome = std::make_shared<std::string>();
    auto done = std::make_shared<bool>(false);
    if (!Run([session, outcome, done] {
            SQLHDBC dbc = session->connection->Handle();
            *done = SQL_SUCCEEDED(SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT,
                                                    reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0));
            if (!*done) *outcome = fw::OdbcDiagnostics(SQL_HANDLE_DBC, dbc);
        }))
        return false;
    if (!*done) m_error = outcome->empty() ? "The transaction could not be started." : *outcome;
    return *done;
}

bool OrderDatabase::Commit() {
    return EndTransaction(SQL_COMMIT);
}

bool OrderDatabase::Rollback() {
    return EndTransaction(SQL_ROLLBACK);
}
