#pragma once
// The USB HID devices the scale driver can reach: the present devices with
// their vendor and product ids, opening one, and reading its input reports
// with a time-out. The system's bus goes through SetupAPI and the HID
// library; tests install a scripted one, since no HID scale can be plugged
// into a test machine.
#include <windows.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct HidDeviceEntry {
    std::string path;
    unsigned short vendor;
    unsigned short product;
};

enum class HidReadResult {
    Report,    // one input report arrived
    TimedOut,  // none within the time-out, or the stop event was set
    Failed,    // the device failed the read (it was unplugged, for one)
};

class HidScaleDevice {
public:
    virtual ~HidScaleDevice() = default;  // closes the device
    // Waits at most `timeoutMs` for the device's next input report, and no
    // longer once `stopEvent` (may be null) is set. `length` gets the bytes
    // that arrived, at most `size`.
    virtual HidReadResult ReadReport(unsigned char* report, std::size_t size, std::size_t& length,
                                     DWORD timeoutMs, HANDLE stopEvent) = 0;
};

class HidScaleBus {
public:
    virtual ~HidScaleBus() = default;
    virtual std::vector<HidDeviceEntry> PresentDevices() = 0;
    // Null when the device cannot be opened (it went away since the listing).
    virtual std::unique_ptr<HidScaleDevice> Open(const std::string& path) = 0;
};

// The bus the driver uses: the system's unless a test installed its own.
HidScaleBus& CurrentHidScaleBus();
// Null: back to the system's bus. The caller keeps `bus` alive while installed.
void SetHidScaleBus(HidScaleBus* bus);
