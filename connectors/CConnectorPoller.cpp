#include "connectors/CConnectorPoller.h"

#include "connectors/IsCarrierWindowActive.h"

namespace {

// Manual reset, not signalled when created here; opened when it exists.
HANDLE OpenNamedEvent(const char* name) { return CreateEventA(nullptr, TRUE, FALSE, name); }

bool IsSet(HANDLE event) { return event && WaitForSingleObject(event, 0) == WAIT_OBJECT_0; }

}  // namespace

CConnectorPoller::CConnectorPoller() {
    m_carriers = {
        {&m_ups, &CSettings::GetConnectorUPS, false, m_ups.GetWindowClass()},
        {&m_fedex, &CSettings::GetConnectorFDX, true, std::string()},
        {&m_clippership, &CSettings::GetConnectorCS, true, std::string()},
    };
    m_stopEvent = OpenNamedEvent(kStopEventName);
    m_connectorEvent = OpenNamedEvent(kConnectorEventName);
    m_clearEvent = OpenNamedEvent(kConnectorClearEventName);
    m_settings.Load();
}

CConnectorPoller::~CConnectorPoller() {
    for (HANDLE event : {m_stopEvent, m_connectorEvent, m_clearEvent})
        if (event) CloseHandle(event);
}

void CConnectorPoller::RunPass() {
    for (const Carrier& carrier : m_carriers) {
        if (!(m_settings.*carrier.switchedOn)()) continue;
        if (!IsCarrierWindowActive(carrier.connector->GetWindowTitle(), carrier.partMatch, carrier.windowClass))
            continue;
        m_lastConnector = carrier.connector->Poll(m_lastConnector);
        break;  // at most one carrier per pass
    }
    if (IsSet(m_connectorEvent)) {
        ResetEvent(m_connectorEvent);
        m_settings.Load();
        m_ups.LoadSettings();
        m_fedex.LoadSettings();
        m_clippership.CConnector::LoadSettings();
    }
    if (IsSet(m_clearEvent)) {
        ResetEvent(m_clearEvent);
        m_lastConnector = 0;
    }
}
