#include "connectors/MonitorThread.h"

#include "connectors/CMonitorPoller.h"
#include "connectors/CFedEx.h"
#include "connectors/CUps.h"
#include "connectors/MainWindowSource.h"
#include "connectors/WorkerEventNames.h"
#include "foundation/DebugLog.h"
#include "framework/Format.h"

#include <ole2.h>

namespace {

const DWORD kPassIntervalMs = 50;

int HandleValue(const void* handle) { return static_cast<int>(reinterpret_cast<INT_PTR>(handle)); }

// The screen's window once it is there; null when the stop came first.
HWND WaitForMainWindow(HANDLE stop) {
    while (WaitForSingleObject(stop, kPassIntervalMs) == WAIT_TIMEOUT) {
        WriteDebugLog("MonitorThread() - waiting for g_JuxWindow to != NULL");
        if (HWND window = ReadMainWindow()) return window;
    }
    return nullptr;
}

void Work(HWND mainWindow, HANDLE stop) {
    WriteDebugLog(fw::Format("MonitorThread() - JUX window is %d", HandleValue(mainWindow)));
    CWYVscales scale;
    // A stop ends a reading that waits for the scale's reply.
    scale.SetStopEvent(stop);
    // FedEx Ship Manager is built before WorldShip and typed into after it.
    CFedEx fedEx;
    CUps ups;
    CMonitorPoller poller(mainWindow, scale,
                          {{&ups, &CSettings::GetConnectorUPS}, {&fedEx, &CSettings::GetConnectorFDX}});
    poller.ConfigureScale();
    WriteDebugLog("MonitorThread() - about to WaitForSingleObject");
    // The wait runs from the end of one pass to the start of the next.
    while (WaitForSingleObject(stop, kPassIntervalMs) == WAIT_TIMEOUT) poller.RunPass();
}

}  // namespace

DWORD WINAPI MonitorThread(LPVOID) {
    const HRESULT ole = OleInitialize(nullptr);
    HANDLE stop = CreateEventA(nullptr, TRUE, FALSE, kStopEventName);
    WriteDebugLog("MonitorThread() - starting...");
    if (stop) {
        WriteDebugLog(fw::Format("MonitorThread() - stopEvent is %d", HandleValue(stop)));
        if (HWND mainWindow = WaitForMainWindow(stop))
            Work(mainWindow, stop);
        else if (!ReadMainWindow())
            WriteDebugLog("MonitorThread() - JUX window is NULL!!!");
        CloseHandle(stop);
    } else {
        // Nothing could ever end it: it does not start.
        WriteDebugLog("MonitorThread() - stopEvent is NULL!!!");
    }
    if (SUCCEEDED(ole)) OleUninitialize();
    return 0;
}
