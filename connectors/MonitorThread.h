#pragma once
#include <windows.h>

// Scale and hand-off worker; the parameter is ignored. Ends when
// "Local\QuenloftShipperStopEvent" is set.
DWORD WINAPI MonitorThread(LPVOID);
