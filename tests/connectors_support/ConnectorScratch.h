#pragma once
// A scratch world for the connector tests: the temporary, common
// application-data and program folders point into a fresh folder, so the
// exchange file and the settings file are the test's own; the connectors wait
// for a window brought forward or a popup as long as the tests wait for anything.
#include "connectors/CConnector.h"
#include "connectors/DeviceWaits.h"

#include <string>

namespace connectortest {

class ConnectorScratch {
public:
    void Enter(const std::string& name);
    void Leave();

    std::string Root() const { return m_root; }
    std::string Temp() const { return m_root + "temp\\"; }
    std::string ExchangePath() const { return Temp() + "jux_input.xml"; }
    std::string SettingsPath() const { return m_root + "common\\Corvana\\QuenloftShipper.ini"; }
    // Replaces the settings file; "\n" becomes "\r\n".
    void WriteSettings(const std::string& text) const;
    // Files in the temporary folder other than the exchange file (temporary names left behind).
    int StrayTemporaryFiles() const;
    // The exchange file's bytes, and removes it; "" when there is none.
    std::string TakeExchangeFile() const;

private:
    std::string m_root;
};

// The connectors' waits for a window as long as the tests' one time-out.
DeviceWaits PatientWaits();
// No wait for the window to come forward, where it is meant never to come.
DeviceWaits NoFrontWait();

// A connector with no carrier program, for the base's own behaviour.
class ProbeConnector : public CConnector {
public:
    explicit ProbeConnector(int number = 1) { m_connectorNumber = number; }
    int Poll(int lastConnector) override { return lastConnector; }
    void ReadShipment() override {}
    std::string GetWindowTitle() override { return std::string(); }
    ShipmentRecord& Record() { return m_current; }
};

// "\n" line ends as "\r\n".
std::string WithCrLf(const std::string& text);

}  // namespace connectortest
