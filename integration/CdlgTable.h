#pragma once
// Picks one table of a data source, shown by its bare name or, with "Use
// fully qualified name" ticked, as catalog.schema.table. The caller gives
// the source and its login and the current table; on OK it reads the table,
// schema, catalog and the flag back.
#include "framework/Dialog.h"

#include <string>
#include <vector>

class CdlgTable : public fw::Dialog {
public:
    explicit CdlgTable(HWND parent = nullptr);

    std::string dataSource;
    std::string username;
    std::string password;
    std::string table;
    std::string schema;
    std::string catalog;
    bool fullyQualified = false;
    // The source's tables, filled when the dialog opens.
    std::vector<std::string> tables;
    std::vector<std::string> schemas;
    std::vector<std::string> catalogs;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    void OnOK() override;

private:
    void FillList();
};
