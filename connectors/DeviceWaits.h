#pragma once
// How long the connectors wait for another program's window: for the target
// to come to the front after it was brought forward, and for Clippership's
// ship-to popup after the key that opens it. Tests on a loaded machine
// lengthen them, or shorten them where the window is meant never to come.
#include <windows.h>

struct DeviceWaits {
    DWORD frontMs = 500;
    double popupSeconds = 1.0;
};

DeviceWaits GetDeviceWaits();
void SetDeviceWaits(const DeviceWaits& waits);
