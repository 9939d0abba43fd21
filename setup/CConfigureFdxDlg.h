#pragma once
// "Configure FedEx": which shipment field receives FedEx Ship Manager's
// reference fields, and whether the program is read through its windows
// (the legacy method) or its automation object.
#include "foundation/FdxConnectorSettings.h"
#include "setup/CarrierReferenceDialog.h"

class CConfigureFdxDlg : public CarrierReferenceDialog {
public:
    explicit CConfigureFdxDlg(CSettings* settings, HWND parent = nullptr);

protected:
    Keys LoadRecord() override;
    bool SaveRecord(const Keys& keys) override;
    void ShowMore() override;

private:
    FdxConnectorSettings m_record{};
};
