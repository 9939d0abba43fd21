#pragma once
// The system's HID devices: the device-interface class of the HID library,
// listed through SetupAPI; reads are overlapped so that they can time out.
#include "connectors/HidScaleBus.h"

class SetupApiHidBus : public HidScaleBus {
public:
    std::vector<HidDeviceEntry> PresentDevices() override;
    std::unique_ptr<HidScaleDevice> Open(const std::string& path) override;
};
