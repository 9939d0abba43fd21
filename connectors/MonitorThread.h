#pragma once
#include <windows.h>

// Scale and hand-off worker; the parameter is ignored. Waits for the
// shipping screen's window (ReadMainWindow), then makes a pass every 50 ms.
// Ends when "Local\QuenloftShipperStopEvent" is set.
DWORD WINAPI MonitorThread(LPVOID);
