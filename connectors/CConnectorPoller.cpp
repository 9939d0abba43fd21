/*
 * Each pass polls at most one carrier, the first that is switched on and has its window active,
 * and then answers two named events. The number a poll returns is kept and passed to the next
 * poll, which is how a connector learns whether it was the last one active.
 */
#include "connectors/CConnectorPoller.h"

#include "connectors/IsCarrierWindowActive.h"

namespace {

// Manual reset, not signalled when created here; opened when it exists.
HANDLE OpenNamedEvent(const char* name) { return CreateEventA(nullptr, TRUE, FALSE, name); }

// The zero timeout only tests the event without waiting; an event that could not be opened counts
// as not set.
bool IsSet(HANDLE event) { return event && WaitForSingleObject(event, 0) == WAIT_OBJECT_0; }

}  // namespace

CConnectorPoller::CConnectorPoller() {
    m_carriers = {
        {&m_ups, &CSettings::GetConnectorUPS, false, m_ups.GetWindowClass()},
        {&m_fedex, &CSettings::GetConnectorFDX, true, std::string()},
        {&m_clippership, &CSettings::GetConnectorCS, true, std::string()},
    };
    m_stopEvent.reset(OpenNamedEvent(kStopEventName));
    m_connectorEvent.reset(OpenNamedEvent(kConnectorEventName));
    m_clearEvent.reset(OpenNamedEvent(kConnectorClearEventName));
    m_settings.Load();
}

void CConnectorPoller::RunPass() {
    for (const Carrier& carrier : m_carriers) {
        if (!(m_settings.*carrier.switchedOn)()) continue;
        if (!IsCarrierWindowActive(carrier.connector->GetWindowTitle(), carrier.partMatch, carrier.windowClass))
            continue;
        m_lastConnector = carrier.connector->Poll(m_lastConnector);
        break;  // at most one carrier per pass
    }
    if (IsSet(m_connectorEvent.get())) {
        // Manual-reset events stay set until reset here. Resetting before the reload means a
        // signal arriving during it is still seen on the next pass.
        ResetEvent(m_connectorEvent.get());
        m_settings.Load();
        m_ups.LoadSettings();
        m_fedex.LoadSettings();
        m_clippership.CConnector::LoadSettings();
    }
    if (IsSet(m_clearEvent.get())) {
        ResetEvent(m_clearEvent.get());
        // No connector counts as the last one now, so Clippership, for one, reads its screen again
        // even if the charges text is the same.
        m_lastConnector = 0;
    }
}
