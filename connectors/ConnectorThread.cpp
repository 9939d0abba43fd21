#include "connectors/ConnectorThread.h"

#include "connectors/CConnectorPoller.h"

#include <ole2.h>

namespace {

const DWORD kPassIntervalMs = 100;

}  // namespace

DWORD WINAPI ConnectorThread(LPVOID) {
    // The FedEx connector needs COM and Active Accessibility on this thread.
    const HRESULT ole = OleInitialize(nullptr);
    {
        CConnectorPoller poller;
        // The wait runs from the end of one pass to the start of the next.
        while (WaitForSingleObject(poller.StopEvent(), kPassIntervalMs) == WAIT_TIMEOUT) poller.RunPass();
    }
    if (SUCCEEDED(ole)) OleUninitialize();
    return 0;
}
