#include "integration/OrderDatabase.h"

#include "integration/SqlText.h"

OrderDatabase::Pooling::Pooling() {
    static const bool switched = [] {
        SQLSetEnvAttr(SQL_NULL_HENV, SQL_ATTR_CONNECTION_POOLING, reinterpret_cast<SQLPOINTER>(SQL_CP_ONE_PER_DRIVER),
                      SQL_IS_UINTEGER);
        return true;
    }();
    (void)switched;
}

OrderDatabase::OrderDatabase() = default;
OrderDatabase::~OrderDatabase() = default;

bool OrderDatabase::Open(const std::string& dataSource, const std::string& user, const std::string& password) {
    m_connection.reset(new fw::OdbcConnection(m_environment));
    if (!m_environment.IsValid()) {
        m_error = m_environment.GetError();
        return false;
    }
    // A driver that knows no login time-out still connects.
    m_connection->SetLoginTimeout(kLoginTimeoutSeconds);
    SQLSetConnectAttr(m_connection->Handle(), SQL_ATTR_CONNECTION_TIMEOUT,
                      reinterpret_cast<SQLPOINTER>(static_cast<ULONG_PTR>(kQueryTimeoutSeconds)), 0);
    if (!m_connection->Connect(sqltext::ConnectionString(dataSource, user, password))) {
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
