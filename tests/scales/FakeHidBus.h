#pragma once
// A scripted USB HID bus: devices with their ids, each answering its reads
// from a script of reports, time-outs and failures.
#include "connectors/HidScaleBus.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

struct HidStep {
    enum Kind { Report, Silence, Unplugged } kind;
    std::array<unsigned char, 6> report;
};

HidStep Report(unsigned char id, unsigned char status, unsigned char unit, signed char exponent, int value);
HidStep Bytes(std::array<unsigned char, 6> report);
extern const HidStep kSilence;    // the read times out
extern const HidStep kUnplugged;  // the read fails

struct FakeHidDeviceScript {
    unsigned short vendor;
    unsigned short product;
    std::vector<HidStep> steps;  // the last step repeats
    bool opens = true;
    // Each read takes this long before it answers (a device's report rate).
    unsigned long reportIntervalMs = 0;
};

class FakeHidBus : public HidScaleBus {
public:
    FakeHidBus();   // installs itself as the driver's bus
    ~FakeHidBus() override;  // and puts the system's back

    void Add(FakeHidDeviceScript device) { m_devices.push_back(std::move(device)); }
    void Clear() { m_devices.clear(); }

    std::vector<HidDeviceEntry> PresentDevices() override;
    std::unique_ptr<HidScaleDevice> Open(const std::string& path) override;

    int opens = 0;
    int openDevices = 0;  // opened and not yet closed
    int reads = 0;
    unsigned long longestTimeoutMs = 0;

private:
    std::vector<FakeHidDeviceScript> m_devices;
};

}  // namespace testsupport
