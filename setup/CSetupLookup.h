#pragma once
// "Setup Lookup": the data source and table the order lookup reads and which
// column feeds which shipment field. Edits a lookup settings object of its
// own, written only by Save.
#include "integration/CLookup.h"
#include "setup/MappingDialog.h"

class CSetupLookupPackage;

class CSetupLookup : public MappingDialog {
public:
    explicit CSetupLookup(HWND parent = nullptr);
    CLookup& Lookup() { return m_lookup; }

protected:
    Connection StoredConnection() const override;
    MappingPage::StoredColumn StoredColumns() const override;
    void OnOK() override;

private:
    CLookup m_lookup;
    CSetupLookupPackage* m_package;
};
