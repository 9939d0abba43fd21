#pragma once
// One connection to the order database for one lookup or one post-back: the
// data source by name with its login, and statements. No connection
// outlives its lookup or post-back (none is pooled), so a restarted server
// costs nothing but the next log-on.
//
// Every driver call runs on the session's own thread (DatabaseThread) and
// the caller waits at most the log-in time-out for the log-on and the query
// time-out for each piece of work, whatever the driver does with the ODBC
// time-outs. A call that overruns is given up: its statements are cancelled
// from another thread, a transaction it left open is rolled back when it
// ends, and the caller is told at once. The server is also asked to stop
// first where it can (MariaDB and MySQL: statement and lock-wait limits set
// on the session), so that its own, definite answer usually comes first.
//
// The driver may ask the operator for log-in data when the server refused
// the log-in: that log-on is tried once more with SQL_DRIVER_COMPLETE over
// the caller's window, when the caller passed a window of its own thread.
// It runs on the session's thread under the log-in time-out like the first
// (the caller's wait answers messages sent to it, so the driver's dialog
// may be owned by its window); any other failure is told at once.
#include "framework/Odbc.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class DatabaseThread;

class OrderDatabase {
public:
    static const unsigned kLoginTimeoutSeconds = 15;
    static const unsigned kQueryTimeoutSeconds = 30;

    // For tests: shorter waits (seconds); 0 gives back the program's own.
    static void SetTimeouts(unsigned loginSeconds, unsigned querySeconds);
    static unsigned LoginTimeout();
    static unsigned QueryTimeout();
    // What the driver and the server are asked to stop at: a little under the
    // query time-out, so that their own answer comes before the watchdog's.
    static unsigned ServerLimit();
    // How long a log-on given up keeps its source from being tried again.
    static unsigned LogOnLapseSeconds();
    // What MariaDB and MySQL sessions are told (`dbms` as the driver names
    // the database): a strict sql_mode, and lock-wait and statement limits
    // at ServerLimit(), which their driver does not take from ODBC. None for
    // other databases.
    static std::vector<std::string> ServerLimitStatements(const std::string& dbms);

    OrderDatabase();
    ~OrderDatabase();
    OrderDatabase(const OrderDatabase&) = delete;
    OrderDatabase& operator=(const OrderDatabase&) = delete;

    // False with the reason in GetError(). `owner` (may be none) owns the
    // driver's log-in dialog.
    bool Open(const std::string& dataSource, const std::string& user, const std::string& password,
              HWND owner = nullptr);
    bool IsOpen() const { return m_open; }
    const std::string& GetError() const { return m_error; }
    // The last call was given up: what it did is not known to the caller.
    bool TimedOut() const { return m_timedOut; }
    // The database's own name for itself ("MariaDB", "PostgreSQL", ...).
    const std::string& DbmsName() const { return m_dbms; }
    bool IsMariaDbOrMySql() const;

    // A statement of this session with the driver's query time-out set; it
    // lives as long as the session. Null when the session is not open.
    fw::OdbcStatement* NewStatement();
    // Runs `work` on the session's thread within the query time-out. `work`
    // may use only what it holds itself (values, shared pointers) and this
    // session's statements. False when it was given up (GetError says so);
    // the session is then closed.
    bool Run(std::function<void()> work);
    // Driver calls that change the session, each within the query time-out.
    // Autocommit comes back on only after the transaction ended; a commit or
    // rollback that failed closes the session without committing (GetError
    // holds the driver's diagnostics).
    bool BeginTransaction();
    bool Commit();
    bool Rollback();

    // SQL_DRIVER_COMPLETE when `owner` is a window of the calling thread
    // (the driver may then ask over it); else SQL_DRIVER_NOPROMPT.
    static SQLUSMALLINT Completion(HWND owner);

private:
    struct Session;
    bool RunWithin(std::function<void()> work, unsigned seconds);
    bool EndTransaction(SQLSMALLINT completion);
    void GiveUp(const std::string& why);
    // Ends the session; its thread rolls back what is open and frees it.
    void CloseSession();
    // One log-on on the session's thread within the log-in time-out; false
    // when it was given up.
    bool LogOn(const std::string& connection, HWND owner, SQLUSMALLINT completion, bool& connected,
               std::string& error);
    void ApplySessionLimits();

    std::shared_ptr<Session> m_session;
    std::unique_ptr<DatabaseThread> m_thread;
    bool m_open = false;
    bool m_timedOut = false;
    std::string m_error;
    std::string m_dbms;
};
