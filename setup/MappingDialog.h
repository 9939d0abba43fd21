#pragma once
// The frame of "Setup Lookup" and "Setup Post Back Data": the data source
// with its login and the table, chosen in the pickers; the table's columns
// read through the schema browser; and the mapping pages in a tab control.
#include "framework/Dialog.h"
#include "setup/MappingPage.h"

#include <memory>
#include <string>
#include <vector>

class MappingDialog : public fw::Dialog {
public:
    // The data source, its login and the table, as the dialog works on them.
    struct Connection {
        std::string dataSource, username, password, table, schema, catalog;
        bool useFullName = false;
        bool SameTable(const Connection& other) const {
            return dataSource == other.dataSource && table == other.table && schema == other.schema &&
                   catalog == other.catalog;
        }
    };

    ~MappingDialog() override;

    // The columns of the working table; false (and a message) when the
    // source cannot be opened or its columns read.
    bool LoadColumnNames();
    // The page at that tab index.
    HWND PageWindow(size_t index) const { return m_pages[index]->Handle(); }

protected:
    MappingDialog(int templateId, HWND parent, std::string caption);

    void AddPage(const char* tabText, std::unique_ptr<MappingPage> page);
    // The connection as stored.
    virtual Connection StoredConnection() const = 0;
    virtual MappingPage::StoredColumn StoredColumns() const = 0;

    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnNotify(int id, NMHDR& header, LRESULT& result) override;

    void OnSelectDataSource();
    void OnSelectTable();
    void OnTabChanged();
    void ShowPage(int index) const;
    // Save refused: the notice, the first page forward, the focus on its box.
    void RefuseSave(const std::string& text, int boxId) const;
    // Every page's pairs, in page order.
    void CollectFieldMapping(std::vector<std::string>& fields, std::vector<std::string>& columns) const;
    // True when the stored mapping could not be shown (the columns of the
    // stored table could not be read): Save then keeps it as stored.
    bool MappingUnseen() const;
    MappingPage& Page(size_t index) const { return *m_pages[index]; }

    Connection m_working;
    std::vector<std::string> m_columns;

private:
    void ResetMapping();

    std::string m_caption;
    Connection m_opened;
    bool m_columnsLoaded = false;
    std::vector<std::string> m_tabTexts;
    std::vector<std::unique_ptr<MappingPage>> m_pages;
};
