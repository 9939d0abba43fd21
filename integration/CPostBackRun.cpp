// The post-back's statements and its run against the order database.
#include "integration/CPostBack.h"

#include "foundation/CWYVxml.h"
#include "foundation/DebugLog.h"
#include "framework/Format.h"
#include "framework/Seams.h"
#include "integration/OrderDatabase.h"
#include "integration/ShipmentFieldNames.h"

#include <windows.h>

#include <cstdlib>

namespace {

const char kCaption[] = "Post Back Error";

// The last statement, for reading, replacing the previous one. A log that
// cannot be written does not stop the run.
void WriteStatementLog(const std::string& statement) {
    std::string path = fw::GetFolder(fw::Folder::Program) + "postback.log";
    DeleteFileA(path.c_str());
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, statement.data(), static_cast<DWORD>(statement.size()), &written, nullptr);
    CloseHandle(file);
}

SQL_DATE_STRUCT DateOf(const postback::DateTimeParts& p) {
    SQL_DATE_STRUCT date{};
    date.year = static_cast<SQLSMALLINT>(p.year);
    date.month = static_cast<SQLUSMALLINT>(p.month);
    date.day = static_cast<SQLUSMALLINT>(p.day);
    return date;
}

SQL_TIME_STRUCT TimeOf(const postback::DateTimeParts& p) {
    SQL_TIME_STRUCT time{};
    time.hour = static_cast<SQLUSMALLINT>(p.hour);
    time.minute = static_cast<SQLUSMALLINT>(p.minute);
    time.second = static_cast<SQLUSMALLINT>(p.second);
    return time;
}

SQL_TIMESTAMP_STRUCT StampOf(const postback::DateTimeParts& p) {
    SQL_TIMESTAMP_STRUCT stamp{};
    stamp.year = static_cast<SQLSMALLINT>(p.year);
    stamp.month = static_cast<SQLUSMALLINT>(p.month);
    stamp.day = static_cast<SQLUSMALLINT>(p.day);
    stamp.hour = static_cast<SQLUSMALLINT>(p.hour);
    stamp.minute = static_cast<SQLUSMALLINT>(p.minute);
    stamp.second = static_cast<SQLUSMALLINT>(p.second);
    return stamp;
}

bool Bind(fw::OdbcStatement& statement, SQLUSMALLINT index, const postback::Parameter& parameter) {
    switch (parameter.type) {
    case postback::Parameter::Null: return statement.BindNull(index, static_cast<SQLSMALLINT>(parameter.sqlType));
    case postback::Parameter::Date: return statement.BindDate(index, DateOf(parameter.parts));
    case postback::Parameter::Time: return statement.BindTime(index, TimeOf(parameter.parts));
    case postback::Parameter::Timestamp: return statement.BindTimestamp(index, StampOf(parameter.parts));
    case postback::Parameter::Number:
        return statement.BindNumber(index, parameter.text, static_cast<SQLSMALLINT>(parameter.sqlType));
    default: return statement.BindText(index, parameter.text, static_cast<SQLSMALLINT>(parameter.sqlType));
    }
}

}  // namespace

void CPostBack::Report(const std::string& text) const {
    std::string message = text;
    if (!m_reference.empty()) message += "\n\nOrder number: " + m_reference;
    WriteDebugLog(("CPostBack::Run - " + message).c_str());
    fw::TellOperator(message, kCaption, MB_OK);
}

std::string CPostBack::Refusal() const {
    if (!m_loadFailure.empty()) return m_loadFailure;
    if (m_mapCount == 0 || m_fields.empty())
        return "The post-back is not set up: no value is mapped to a column of the table.";
    return std::string();
}

bool CPostBack::KeyMatches(OrderDatabase& database) const {
    if (m_built.matchSql.empty()) return false;
    std::unique_ptr<fw::OdbcStatement> count = database.NewStatement();
    std::string rows;
    return count && count->Prepare(m_built.matchSql) && Bind(*count, 1, m_built.key) && count->Execute() &&
           count->Fetch() && count->GetText(1, rows) && std::atol(rows.c_str()) > 0;
}

bool CPostBack::Build(const std::string& outputText, bool insert) {
    m_statement.clear();
    m_built = postback::Statement();
    m_reference.clear();
    CWYVxml output;
    if (!output.Load(outputText)) {
        Report(fw::Format(insert ? "Unable to build INSERT statement.\n%s" : "Unable to build UPDATE statement.\n%s",
                          output.GetErrorText().c_str()));
        return false;
    }
    m_reference = output.GetTagText(fieldnames::kReferenceID, 1);
    std::vector<postback::MapValue> values;
    for (int i = 0; i < m_mapCount && i < static_cast<int>(m_fields.size()); ++i)
        values.push_back(ValueOf(static_cast<size_t>(i), output, outputText));
    m_built = insert ? postback::BuildInsert(m_tableName, m_identifierQuote, values, m_postEmptyData)
                     : postback::BuildUpdate(m_tableName, m_identifierQuote, values, m_postEmptyData, m_reference);
    if (!m_built.refusal.empty()) {
        Report(m_built.refusal + "\nNothing was posted back.");
        m_built = postback::Statement();
        return false;
    }
    m_statement = m_built.display;
    return true;
}

void CPostBack::BuildInsert(const std::string& outputText) {
    Build(outputText, true);
}

void CPostBack::BuildUpdate(const std::string& outputText) {
    Build(outputText, false);
}

bool CPostBack::Run(const std::string& outputText) {
    // Name the order in every message, even one from before the build.
    {
        CWYVxml output;
        m_reference = output.Load(outputText) ? output.GetTagText(fieldnames::kReferenceID, 1) : std::string();
    }
    // Settings that could not be read when loaded are read again now.
    if (!m_loadFailure.empty()) LoadSettings();
    const std::string refusal = Refusal();
    if (!refusal.empty()) {
        Report(refusal + "\nNothing was posted back.");
        return false;
    }
    OrderDatabase database;
    if (!database.Open(m_sourceTable.dataSource, m_sourceTable.username, m_sourceTable.password, m_owner)) {
        std::string reason = database.GetError();
        Report(reason.empty() ? "Unable to open data source." : "Unable to open data source.\n" + reason);
        return false;
    }
    if (!Build(outputText, m_alwaysInsert)) return false;

    WriteStatementLog(m_statement);
    WriteDebugLog(("CPostBack::Run - " + m_statement).c_str());
    std::unique_ptr<fw::OdbcStatement> statement = database.NewStatement();
    bool executed = statement && statement->Prepare(m_built.sql);
    for (size_t i = 0; executed && i < m_built.parameters.size(); ++i)
        executed = Bind(*statement, static_cast<SQLUSMALLINT>(i + 1), m_built.parameters[i]);
    executed = executed && statement->Execute();
    if (!executed) {
        std::string reason = statement ? statement->GetError() : database.GetError();
        Report(fw::Format("%s\n%s", reason.c_str(), m_statement.c_str()));
        return false;
    }
    // Success means a row was reached. Drivers that count only changed rows
    // say 0 for a row that already held these values: the key decides then.
    const long counted = statement->GetRowCount();
    if (m_alwaysInsert ? counted == 0 : counted < 1 && !KeyMatches(database)) {
        Report(fw::Format(m_alwaysInsert ? "The database added no row; nothing was posted back.\n%s"
                                         : "No row of the table has that order number; nothing was posted back.\n%s",
                          m_statement.c_str()));
        return false;
    }
    return true;
}
