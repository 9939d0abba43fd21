#pragma once
// One connection to the order database for one lookup or one post-back: the
// data source by name with its login, opened with a login time-out, and
// statements that carry a query time-out. No connection outlives its lookup
// or post-back (none is pooled), so a restarted server costs nothing but
// the next log-on. When the stored log-in lacks a user or a password the
// driver may ask for it, in a dialog owned by the caller's window on that
// window's own thread; otherwise it never asks.
#include "framework/Odbc.h"

#include <memory>
#include <string>

class OrderDatabase {
public:
    static const unsigned kLoginTimeoutSeconds = 15;
    static const unsigned kQueryTimeoutSeconds = 30;

    OrderDatabase();
    ~OrderDatabase();
    OrderDatabase(const OrderDatabase&) = delete;
    OrderDatabase& operator=(const OrderDatabase&) = delete;

    // False with the driver's text in GetError(). `owner` (may be none) owns
    // the driver's log-in dialog.
    bool Open(const std::string& dataSource, const std::string& user, const std::string& password,
              HWND owner = nullptr);
    bool IsOpen() const { return m_connection && m_connection->IsConnected(); }
    const std::string& GetError() const { return m_error; }

    // A statement on the open connection with the query time-out set.
    std::unique_ptr<fw::OdbcStatement> NewStatement();

    // SQL_DRIVER_COMPLETE_REQUIRED when the log-in lacks a user or a password
    // and `owner` is a window of the calling thread; else SQL_DRIVER_NOPROMPT.
    static SQLUSMALLINT Completion(const std::string& user, const std::string& password, HWND owner);

private:
    fw::OdbcEnvironment m_environment;
    std::unique_ptr<fw::OdbcConnection> m_connection;
    std::string m_error;
};
