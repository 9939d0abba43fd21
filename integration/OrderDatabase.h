#pragma once
// One connection to the order database for one lookup or one post-back: the
// data source by name with its login, opened with a login time-out, and
// statements that carry a query time-out. Never prompts. The driver manager
// pools the connections of the process, so a lookup after the first one does
// not log on again (a log-on costs more than the query).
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

    // False with the driver's text in GetError().
    bool Open(const std::string& dataSource, const std::string& user, const std::string& password);
    bool IsOpen() const { return m_connection && m_connection->IsConnected(); }
    const std::string& GetError() const { return m_error; }

    // A statement on the open connection with the query time-out set.
    std::unique_ptr<fw::OdbcStatement> NewStatement();

private:
    // Switches pooling on for the process before the first environment exists.
    struct Pooling {
        Pooling();
    };
    Pooling m_pooling;
    fw::OdbcEnvironment m_environment;
    std::unique_ptr<fw::OdbcConnection> m_connection;
    std::string m_error;
};
