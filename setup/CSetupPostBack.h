#pragma once
// "Setup Post Back Data": the data source and table each printed shipment's
// result is written into, whether every result is a new row, how long to
// wait for the label program's output, and which column receives which
// result field. Edits a post-back settings object of its own, written only
// by Save.
#include "integration/CPostBack.h"
#include "setup/MappingDialog.h"

class CSetupPostBackPackage;

class CSetupPostBack : public MappingDialog {
public:
    explicit CSetupPostBack(HWND parent = nullptr);
    CPostBack& PostBack() { return m_postBack; }

protected:
    bool OnInitDialog() override;
    Connection StoredConnection() const override;
    MappingPage::StoredColumn StoredColumns() const override;
    void OnOK() override;

private:
    CPostBack m_postBack;
    CSetupPostBackPackage* m_package;
};
