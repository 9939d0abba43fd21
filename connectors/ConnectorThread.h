#pragma once
#include <windows.h>

// Carrier-program worker; the parameter is ignored. Ends when
// "Local\QuenloftShipperStopEvent" is set.
DWORD WINAPI ConnectorThread(LPVOID);
