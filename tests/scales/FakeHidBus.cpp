/*
 * Replaces the HID bus that the scale driver uses with scripted devices. While a bus object lives
 * it is the installed one; the driver lists its devices, opens one by path and reads reports that
 * follow that device's script. Opened devices write their counts back into the bus, where tests
 * can check them.
 */
#include "tests/scales/FakeHidBus.h"

namespace testsupport {

HidStep Report(unsigned char id, unsigned char status, unsigned char unit, signed char exponent, int value) {
    // The value goes out as 16 bits, low byte first, and a negative one in two's complement: -2
    // becomes 0xFFFE, sent as FE then FF.
    const unsigned v = static_cast<unsigned>(value) & 0xFFFF;
    return HidStep{HidStep::Report,
                   {id, status, unit, static_cast<unsigned char>(exponent), static_cast<unsigned char>(v & 0xFF),
                    static_cast<unsigned char>(v >> 8)}};
}

HidStep Bytes(std::array<unsigned char, 6> report) { return HidStep{HidStep::Report, report}; }

const HidStep kSilence = {HidStep::Silence, {}};
const HidStep kUnplugged = {HidStep::Unplugged, {}};

namespace {

// Keeps a reference to the bus, which must outlive it, and its own copy of the script, so clearing
// the bus does not disturb an open device.
class FakeDevice : public HidScaleDevice {
public:
    FakeDevice(FakeHidBus& bus, const FakeHidDeviceScript& script) : m_bus(bus), m_script(script) {
        ++m_bus.openDevices;
    }
    ~FakeDevice() override { --m_bus.openDevices; }

    HidReadResult ReadReport(unsigned char* report, std::size_t size, std::size_t& length, DWORD timeoutMs,
                             HANDLE) override {
        ++m_bus.reads;
        if (timeoutMs > m_bus.longestTimeoutMs) m_bus.longestTimeoutMs = timeoutMs;
        length = 0;
        if (m_script.steps.empty()) return HidReadResult::TimedOut;
        // Once the script runs out, its last step repeats: three steps are read as 0, 1, 2, 2, 2.
        const HidStep& step = m_script.steps[std::min(m_next++, m_script.steps.size() - 1)];
        if (m_script.reportIntervalMs) Sleep(m_script.reportIntervalMs);
        // Returns at once without waiting for timeoutMs, which keeps tests of silent devices fast.
        if (step.kind == HidStep::Silence) return HidReadResult::TimedOut;
        if (step.kind == HidStep::Unplugged) return HidReadResult::Failed;
        // A buffer smaller than the six-byte report receives just the part that fits.
        length = std::min(size, step.report.size());
        std::copy(step.report.begin(), step.report.begin() + length, report);
        return HidReadResult::Report;
    }

private:
    FakeHidBus& m_bus;
    FakeHidDeviceScript m_script;
    std::size_t m_next = 0;
};

}  // namespace

FakeHidBus::FakeHidBus() { SetHidScaleBus(this); }

FakeHidBus::~FakeHidBus() { SetHidScaleBus(nullptr); }

std::vector<HidDeviceEntry> FakeHidBus::PresentDevices() {
    std::vector<HidDeviceEntry> entries;
    for (std::size_t i = 0; i < m_devices.size(); ++i)
        entries.push_back({"\\\\?\\hid#fake#" + std::to_string(i), m_devices[i].vendor, m_devices[i].product});
    return entries;
}

std::unique_ptr<HidScaleDevice> FakeHidBus::Open(const std::string& path) {
    // The number after the last '#' is the device's position in the list, as PresentDevices wrote
    // it: "fake#2" opens the third device. Paths taken before a Clear may therefore point to a
    // different device or to none.
    const std::size_t index = std::stoul(path.substr(path.rfind('#') + 1));
    if (index >= m_devices.size() || !m_devices[index].opens) return nullptr;
    // Counted after the checks, so refused attempts do not show in the total.
    ++opens;
    return std::make_unique<FakeDevice>(*this, m_devices[index]);
}

}  // namespace testsupport
