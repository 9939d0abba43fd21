/*
 * Holds which table column each field is mapped to and checks that mapping against the real table.
 * ConnectToTable opens the source, settles the identifier quote and the table name, and then hands
 * the source to the caller's readColumns. ResolveColumn, called during that step, notes missing
 * columns and the first failure in members that ConnectToTable clears beforehand and afterwards
 * turns into m_loadFailure. The source table and m_useFullName must be set before connecting.
 */
#include "integration/OrderTableSettings.h"

#include "foundation/DebugLog.h"
#include "integration/CJuxDataSource.h"
#include "integration/SqlStates.h"
#include "integration/SqlText.h"

OrderTableSettings::OrderTableSettings() : m_iniPath(integrationsettings::IniPath()) {}

OrderTableSettings::~OrderTableSettings() = default;

void OrderTableSettings::SetFieldMap(const std::vector<std::string>& fields, const std::vector<std::string>& columns) {
    m_fields = fields;
    m_columns = columns;
    // Keeps both lists the same length, so that an index into the fields is valid for the columns:
    // three fields with two columns leave the third mapped to an empty name, and surplus columns
    // are dropped.
    m_columns.resize(m_fields.size());
    m_mapCount = static_cast<int>(m_fields.size());
}

// The match is exact and the first of duplicate fields wins. An empty result means either an
// unknown field or one without a column.
std::string OrderTableSettings::GetMappedColumn(const std::string& field) const {
    for (int i = 0; i < m_mapCount && i < static_cast<int>(m_fields.size()); ++i)
        if (m_fields[i] == field) return m_columns[i];
    return std::string();
}

std::string OrderTableSettings::ResolveColumn(CJuxDataSource& source, const std::string& name) {
    if (name.empty()) return std::string();  // not set up: refused as such
    // After one failure the remaining columns return at once, so a source that hangs is not waited
    // for again for each of them.
    if (!m_matchFailure.empty()) return std::string();  // the source is no longer asked
    std::string column = source.ResolveColumn(name, m_tableName, m_identifierQuote);
    // An empty column with an error means the source could not answer, which must not be reported
    // as a missing column.
    if (column.empty() && !source.GetLastError().empty()) {
        m_matchFailure = source.GetLastError();
        return column;
    }
    if (column.empty()) {
        bool known = false;
        // A name mapped to several fields is listed once in the message.
        for (const std::string& missing : m_missingColumns) known = known || missing == name;
        if (!known) m_missingColumns.push_back(name);
    }
    return column;
}

// Leaves m_loadFailure untouched when everything matches; each failing path sets it and writes a
// log line.
void OrderTableSettings::ConnectToTable(const SettingsFile& file, const char* quoteSection, const char* tableKind,
                                        const char* owner,
                                        const std::function<void(CJuxDataSource&)>& readColumns) {
    CJuxDataSource source;
    const integrationsettings::SourceTable& at = m_sourceTable;
    m_missingColumns.clear();
    m_matchFailure.clear();
    if (source.Open(at.dataSource.c_str(), at.username.c_str(), at.password.c_str())) {
        // The quote and the table's name first: matching a column's name may
        // ask the source how it reads it.
        m_identifierQuote = integrationsettings::HandSet(file, quoteSection, "IdentifierQuote",
                                                         integrationsettings::kIdentifierQuoteNotSet,
                                                         source.GetIdentifierQuote());
        m_tableName = sqltext::TableName(m_identifierQuote, m_useFullName, at.catalog, at.schema, at.table);
        if (source.GetColumns(at.table, at.schema, at.catalog)) {
            readColumns(source);
            // Checked before the missing columns, because a list gathered before the failure may
            // be incomplete.
            if (!m_matchFailure.empty()) {
                // Given up or refused while matching: no column is known missing.
                const bool late = source.TimedOut() || sqlstates::IsTimeOut(m_matchFailure);
                m_loadFailure = std::string("The columns of the ") + tableKind + " table \"" + at.table +
                                "\" could not be matched" +
                                (late ? ": the database did not answer in time.\n" : ".\n") + m_matchFailure;
                WriteDebugLog((std::string(owner) + "::LoadSettings - columns not matched: " + m_matchFailure).c_str());
            } else if (!m_missingColumns.empty()) {
                std::string names;
                // Builds a quoted list: A and B become "A", "B".
                for (const std::string& name : m_missingColumns)
                    names += (names.empty() ? "\"" : ", \"") + name + "\"";
                const bool one = m_missingColumns.size() == 1;
                m_loadFailure = std::string(one ? "The column " : "The columns ") + names + " mapped for the " +
                                tableKind + (one ? " is" : " are") + " missing from the table \"" + at.table + "\".";
                WriteDebugLog((std::string(owner) + "::LoadSettings - missing columns: " + names).c_str());
            }
        } else {
            m_loadFailure = std::string("The columns of the ") + tableKind + " table \"" + at.table +
                            "\" could not be read.\n" + source.GetLastError();
            WriteDebugLog((std::string(owner) + "::LoadSettings - no columns: " + source.GetLastError()).c_str());
        }
        source.Close();
    } else {
        m_loadFailure = "Unable to open data source.\n" + source.GetLastError();
        WriteDebugLog(
            (std::string(owner) + "::LoadSettings - data source not opened: " + source.GetLastError()).c_str());
    }
    // Built again on every path, so the table has a name even when the source did not open; the
    // quote is then the one held from before.
    m_tableName = sqltext::TableName(m_identifierQuote, m_useFullName, at.catalog, at.schema, at.table);
}
