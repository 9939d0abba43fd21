#include "connectors/ConnectorThread.h"

// Until the carrier connectors land, the thread only waits to be stopped.
DWORD WINAPI ConnectorThread(LPVOID) {
    HANDLE stop = OpenEventA(SYNCHRONIZE, FALSE, "Local\\QuenloftShipperStopEvent");
    if (!stop) return 0;
    WaitForSingleObject(stop, INFINITE);
    CloseHandle(stop);
    return 0;
}
