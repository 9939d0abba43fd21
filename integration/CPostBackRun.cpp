// The post-back's statements and its run against the order database.
#include "integration/CPostBack.h"

#include "foundation/CWYVxml.h"
#include "foundation/DebugLog.h"
#include "framework/Format.h"
#include "framework/Seams.h"
#include "integration/OrderDatabase.h"
#include "integration/PostBackLog.h"
#include "integration/SqlStates.h"
#include "integration/ShipmentFieldNames.h"

#include <windows.h>

#include <cstdlib>
#include <memory>

namespace {

const char kCaption[] = "Post Back Error";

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

void CPostBack::Fail(const std::string& reason, bool outcomeUnknown) {
    m_repair.reference = m_reference;
    m_repair.outcomeUnknown = outcomeUnknown;
    AppendPostBackLog(m_reference, m_statement, m_statement.empty() ? m_repair.values : ColumnValues(),
                      (outcomeUnknown ? "not known whether the row was stored: " : "not posted back: ") + reason);
    const std::string message = postback::RepairText(reason, m_repair, PostBackLogPath());
    WriteDebugLog(("CPostBack::Run - " + message).c_str());
    fw::TellOperator(message, kCaption, MB_OK | MB_ICONERROR);
}

std::string CPostBack::Refusal() const {
    if (!m_loadFailure.empty()) return m_loadFailure;
    if (m_mapCount == 0 || m_fields.empty())
        return "The post-back is not set up: no value is mapped to a column of the table.";
    return std::string();
}

bool CPostBack::Build(const std::string& outputText, bool insert) {
    m_statement.clear();
    m_built = postback::Statement();
    m_reference.clear();
    CWYVxml output;
    if (!output.Load(outputText)) {
        Fail(fw::Format(insert ? "Unable to build INSERT statement.\n%s" : "Unable to build UPDATE statement.\n%s",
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
        Fail(m_built.refusal + "\nNothing was posted back.");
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

std::string CPostBack::Execute(OrderDatabase& database, bool& answered) {
    // What the driver does runs on the session's thread; it touches only `work`
    // and the session's statements.
    struct Work {
        postback::Statement built;
        bool insert = false;
        bool readWarnings = false;
        std::string failure;  // the database refused or changed it
        long counted = 0;
        bool keyMatches = false;
    };
    auto work = std::make_shared<Work>();
    work->built = m_built;
    work->insert = m_alwaysInsert;
    work->readWarnings = database.IsMariaDbOrMySql();
    fw::OdbcStatement* statement = database.NewStatement();
    fw::OdbcStatement* check = database.NewStatement();
    if (!statement || !check) return database.GetError().empty() ? "Unable to create recordset." : database.GetError();
    answered = database.Run([work, statement, check] {
        bool executed = statement->Prepare(work->built.sql);
        for (size_t i = 0; executed && i < work->built.parameters.size(); ++i)
            executed = Bind(*statement, static_cast<SQLUSMALLINT>(i + 1), work->built.parameters[i]);
        executed = executed && statement->Execute();
        if (!executed) {
            work->failure = statement->GetError() + "\n" + work->built.display;
            return;
        }
        // The driver's own signs of a changed value, and on MariaDB and MySQL
        // any warning or note of the statement (a rounding is only a note).
        std::string changed = sqlstates::IsChangedValue(statement->GetWarnings()) ? statement->GetWarnings() : "";
        work->counted = statement->GetRowCount();
        if (work->readWarnings) {
            bool read = check->ExecuteDirect("SHOW WARNINGS");
            std::string level, code, message;
            while (read && check->Fetch()) {
                check->GetText(1, level);
                check->GetText(2, code);
                check->GetText(3, message);
                changed += (changed.empty() ? "" : "\n") + level + " " + code + ": " + message;
            }
            read = read && !check->Failed();
            if (!read) {
                // Unread warnings may hide a changed value: not kept.
                work->failure = "The database's warnings for the statement could not be read:\n" +
                                check->GetError() + "\n" + work->built.display;
                return;
            }
            check->Close();
        }
        if (!changed.empty()) {
            work->failure = "The database did not take the values as they were sent:\n" + changed + "\n" +
                            work->built.display;
            return;
        }
        // Drivers that count only changed rows say 0 for a row that already
        // held these values: the key decides then.
        if (!work->insert && work->counted < 1 && !work->built.matchSql.empty()) {
            std::string rows;
            work->keyMatches = check->Prepare(work->built.matchSql) && Bind(*check, 1, work->built.key) &&
                               check->Execute() && check->Fetch() && check->GetText(1, rows) &&
                               std::atol(rows.c_str()) > 0;
        }
    });
    if (!answered) return database.GetError();
    if (!work->failure.empty()) return work->failure;
    if (m_alwaysInsert ? work->counted == 0 : work->counted < 1 && !work->keyMatches)
        return fw::Format(m_alwaysInsert ? "The database added no row.\n%s"
                                         : "No row of the table has that order number.\n%s",
                          m_statement.c_str());
    return std::string();
}

bool CPostBack::Run(const std::string& outputText) {
    // Name the order in every message, even one from before the build.
    {
        CWYVxml output;
        m_reference = output.Load(outputText) ? output.GetTagText(fieldnames::kReferenceID, 1) : std::string();
    }
    m_statement.clear();
    // Settings that could not be read when loaded are read again now.
    if (!m_loadFailure.empty()) LoadSettings();
    PrepareRepair(outputText);
    const std::string refusal = Refusal();
    if (!refusal.empty()) {
        Fail(refusal + "\nNothing was posted back.");
        return false;
    }
    OrderDatabase database;
    if (!database.Open(m_sourceTable.dataSource, m_sourceTable.username, m_sourceTable.password, m_owner)) {
        std::string reason = database.GetError();
        Fail(reason.empty() ? "Unable to open data source." : "Unable to open data source.\n" + reason);
        return false;
    }
    if (!Build(outputText, m_alwaysInsert)) return false;

    AppendPostBackLog(m_reference, m_statement, ColumnValues(), "sent");
    WriteDebugLog(("CPostBack::Run - " + m_statement).c_str());
    // One transaction: kept only when every value went in as sent. A run
    // given up is rolled back when the driver returns.
    if (!database.BeginTransaction()) {
        Fail(database.GetError() + "\nNothing was posted back.");
        return false;
    }
    bool answered = true;
    const std::string failure = Execute(database, answered);
    if (!failure.empty()) {
        // A statement given up is rolled back when the driver returns. A
        // rollback that failed closed the session without a commit, but
        // what the server kept is not known.
        if (answered && !database.Rollback()) {
            Fail(failure + "\nThe transaction could not be rolled back:\n" + database.GetError(), true);
            return false;
        }
        Fail(failure + "\nNothing was posted back.");
        return false;
    }
    if (!database.Commit()) {
        // Only a rollback the database reports for certain means nothing was
        // stored; a commit whose answer was lost or late may have been made.
        const bool rolledBack = !database.TimedOut() && sqlstates::IsDefiniteRollback(database.GetError());
        if (rolledBack) Fail(database.GetError() + "\nNothing was posted back.");
        else Fail(database.GetError(), true);
        return false;
    }
    AppendPostBackLog(m_reference, m_statement, ColumnValues(), "posted back");
    return true;
}
