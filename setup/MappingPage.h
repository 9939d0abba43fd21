#pragma once
// One tab page of the lookup or post-back mapping: a child dialog with one
// drop-down list per shipment field, filled with an empty entry (not mapped)
// and the table's columns.
#include "foundation/CWYVtab.h"
#include "framework/Dialog.h"

#include <functional>
#include <string>
#include <vector>

struct MappingRow {
    int boxId;
    const char* field;  // null: the lookup's order-number column, kept apart
};

// Boxes 1007 to 1016: "RubberStamp1" to "RubberStamp10", as both rubber-stamp pages have them.
std::vector<MappingRow> RubberStampRows();

class MappingPage : public fw::Dialog, public CWYVtab {
public:
    // The stored column of a field (null: the lookup's order-number column).
    using StoredColumn = std::function<std::string(const char* field)>;

    MappingPage(int templateId, std::vector<MappingRow> rows);

    // Made as a child of the mapping dialog.
    bool CreateIn(HWND parent);
    // Every box: the empty entry, then the columns in order; the empty entry selected.
    void FillColumnCombos(const std::vector<std::string>& columns) const;
    // Every box: the entry equal to its stored column without regard to
    // case; none (or an empty one) selects the empty entry.
    virtual void SelectStoredMapping(const StoredColumn& stored) const;
    // Appends (field, column) for every box with a column, in row order.
    void CollectFieldMapping(std::vector<std::string>& fields, std::vector<std::string>& columns) const;

protected:
    bool OnInitDialog() override;
    // Enter and Esc inside a page neither close nor hide it, nor reach the
    // dialog's Save and Cancel.
    bool PreTranslateMessage(MSG& message) override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    std::vector<MappingRow> m_rows;
};
