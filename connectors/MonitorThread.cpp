#include "connectors/MonitorThread.h"

// Until the scale and hand-off work lands, the thread only waits to be stopped.
DWORD WINAPI MonitorThread(LPVOID) {
    HANDLE stop = OpenEventA(SYNCHRONIZE, FALSE, "Local\\QuenloftShipperStopEvent");
    if (!stop) return 0;
    WaitForSingleObject(stop, INFINITE);
    CloseHandle(stop);
    return 0;
}
