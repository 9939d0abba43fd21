#include "integration/OrderDatabase.h"

#include "integration/SqlText.h"

OrderDatabase::OrderDatabase() = default;
OrderDatabase::~OrderDatabase() = default;

SQLUSMALLINT OrderDatabase::Completion(const std::string& user, const std::string& password, HWND owner) {
    const bool incomplete = user.empty() || password.empty();
    const bool ownersThread = owner && IsWindow(owner) && GetWindowThreadProcessId(owner, nullptr) == GetCurrentThreadId();
    return incomplete && ownersThread ? SQL_DRIVER_COMPLETE_REQUIRED : SQL_DRIVER_NOPROMPT;
}

bool OrderDatabase::Open(const std::string& dataSource, const std::string& user, const std::string& password,
                         HWND owner) {
    m_connection.reset(new fw::OdbcConnection(m_environment));
    if (!m_environment.IsValid()) {
        m_error = m_environment.GetError();
        return false;
    }
    // A driver that knows no login time-out still connects.
    m_connection->SetLoginTimeout(kLoginTimeoutSeconds);
    SQLSetConnectAttr(m_connection->Handle(), SQL_ATTR_CONNECTION_TIMEOUT,
                      reinterpret_cast<SQLPOINTER>(static_cast<ULONG_PTR>(kQueryTimeoutSeconds)), 0);
    const SQLUSMALLINT completion = Completion(user, password, owner);
    if (!m_connection->Connect(sqltext::ConnectionString(dataSource, user, password),
                               completion == SQL_DRIVER_NOPROMPT ? nullptr : owner, completion)) {
        m_error = m_connection->GetError();
        return false;
    }
    m_error.clear();
    return true;
}

std::unique_ptr<fw::OdbcStatement> OrderDatabase::NewStatement() {
    std::unique_ptr<fw::OdbcStatement> statement;
    if (!IsOpen()) return statement;
    statement.reset(new fw::OdbcStatement(*m_connection));
    statement->SetQueryTimeout(kQueryTimeoutSeconds);
    return statement;
}
