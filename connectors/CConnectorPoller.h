#pragma once
// One pass of the connector thread at a time: polls the connector of the
// carrier program whose main window is active (UPS WorldShip, then FedEx
// Ship Manager, then Clippership; a switched-off one is not looked for), then
// answers the reload and clear requests.
#include "connectors/CClippership.h"
#include "connectors/CFedEx.h"
#include "connectors/CUps.h"
#include "connectors/WorkerEventNames.h"
#include "foundation/CSettings.h"
#include "framework/OwnedHandle.h"

#include <windows.h>

#include <string>
#include <vector>

class CConnectorPoller {
public:
    CConnectorPoller();  // builds the connectors, opens the events, loads the settings
    CConnectorPoller(const CConnectorPoller&) = delete;
    CConnectorPoller& operator=(const CConnectorPoller&) = delete;

    void RunPass();
    int LastConnector() const { return m_lastConnector; }
    HANDLE StopEvent() const { return m_stopEvent.get(); }

private:
    struct Carrier {
        CConnector* connector;
        int (CSettings::*switchedOn)() const;
        bool partMatch;
        std::string windowClass;
    };

    CFedEx m_fedex;  // built first, as the thread builds its connectors
    CUps m_ups;
    CClippership m_clippership;
    CSettings m_settings;
    std::vector<Carrier> m_carriers;  // in poll order
    int m_lastConnector = 0;
    fw::UniqueHandle m_stopEvent;
    fw::UniqueHandle m_connectorEvent;
    fw::UniqueHandle m_clearEvent;
};
