#pragma once
// "Configure UPS": which shipment field receives UPS WorldShip's Reference 1
// to Reference 5. The two delays of the section have no control and are
// written back as read.
#include "foundation/UpsConnectorSettings.h"
#include "setup/CarrierReferenceDialog.h"

class CConfigureUpsDlg : public CarrierReferenceDialog {
public:
    explicit CConfigureUpsDlg(CSettings* settings, HWND parent = nullptr);

protected:
    Keys LoadRecord() override;
    bool SaveRecord(const Keys& keys) override;

private:
    UpsConnectorSettings m_record{};
};
