#pragma once
// UPS WorldShip: reads the shipment keyed into WorldShip, hands it over when
// it changed, clears it after a USPS label and types scale weights into it.
#include "connectors/CConnector.h"
#include "connectors/CWYVdevice.h"
#include "connectors/UpsScreen.h"
#include "foundation/UpsConnectorSettings.h"

class CUps : public CConnector, public CWYVdevice {
public:
    enum { Number = 1 };

    CUps();
    ~CUps() override;

    int Poll(int lastConnector) override;
    void ReadShipment() override;
    std::string GetWindowTitle() override { return m_WindowTitle; }
    std::string GetWindowClass() const { return m_WindowClass; }

    void LoadSettings();
    void ClearShipment();
    void WriteWeight(double pounds) override;
    bool GetProgramWindowRect(int& left, int& top, int& right, int& bottom);
    int GetVersionClass() const { return m_versionClass; }
    int GetFileBuildNumber() const { return m_fileBuildNumber; }

private:
    void DetectVersion();
    void WriteIf(UpsWrite write);

    UpsConnectorSettings m_references = {};
    int m_versionClass = kUpsDefaultVersionClass;
    int m_fileBuildNumber = -1;
    UpsWriteRule m_writeRule;
    double m_lastWeightWritten = 0.0;
};
