#pragma once
// What the lookup and the post-back keep alike: the settings file, the data
// source with its login and table, the map from the program's fields to the
// table's columns, the owner of the driver's log-in dialog, and what loading
// the settings found out about the table.
#include "integration/IntegrationSettings.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class CJuxDataSource;

class OrderTableSettings {
public:
    // The window that owns the driver's log-in dialog (the shipping screen).
    void SetOwnerWindow(HWND owner) { m_owner = owner; }

    std::string GetDataSource() const { return m_sourceTable.dataSource; }
    std::string GetUsername() const { return m_sourceTable.username; }
    std::string GetPassword() const { return m_sourceTable.password; }
    std::string GetTable() const { return m_sourceTable.table; }
    std::string GetSchema() const { return m_sourceTable.schema; }
    std::string GetCatalog() const { return m_sourceTable.catalog; }
    void SetDataSource(const std::string& text) { m_sourceTable.dataSource = text; }
    void SetUsername(const std::string& text) { m_sourceTable.username = text; }
    void SetPassword(const std::string& text) { m_sourceTable.password = text; }
    void SetTable(const std::string& text) { m_sourceTable.table = text; }
    void SetSchema(const std::string& text) { m_sourceTable.schema = text; }
    void SetCatalog(const std::string& text) { m_sourceTable.catalog = text; }
    bool GetUseFullName() const { return m_useFullName; }
    void SetUseFullName(bool on) { m_useFullName = on; }

    void SetFieldMap(const std::vector<std::string>& fields, const std::vector<std::string>& columns);
    std::string GetMappedColumn(const std::string& field) const;

protected:
    OrderTableSettings();
    ~OrderTableSettings();

    // Opens the data source and reads the table's columns; `readColumns` runs
    // when they could be read. Sets the identifier quote (hand-set in
    // `quoteSection`, else the source's) and the table's name for statements;
    // a failure is kept in m_loadFailure (`tableKind` names the table in it)
    // and logged under `owner`.
    void ConnectToTable(const SettingsFile& file, const char* quoteSection, const char* tableKind, const char* owner,
                        const std::function<void(CJuxDataSource&)>& readColumns);
    // Within `readColumns`: the table's column that a mapped name stands for,
    // matched as the source matches names; empty, and the name kept as
    // missing, when the table has none (told by m_loadFailure afterwards).
    std::string ResolveColumn(CJuxDataSource& source, const std::string& name);

    std::string m_iniPath;
    integrationsettings::SourceTable m_sourceTable;
    bool m_useFullName = false;
    std::string m_identifierQuote;
    std::string m_tableName;  // quoted, and full when m_useFullName
    int m_mapCount = 0;
    std::vector<std::string> m_fields, m_columns;
    HWND m_owner = nullptr;
    std::string m_loadFailure;  // not empty: the source or its columns could not be read
    std::vector<std::string> m_missingColumns;  // mapped names the table lacks, at the last load
    std::string m_matchFailure;  // not empty: a name could not be matched (a time-out, say)
};
