// USB HID scales: finding the device by its ids and reading its reports.
#include "connectors/CWYVscales.h"

#include "connectors/HidWeightRule.h"
#include "framework/Format.h"

#include <cstdio>

namespace {

// One reading waits at most this long for a usable report, whatever the
// device sends meanwhile (reports of other ids included).
const DWORD kHidReadingTimeoutMs = 1000;

// Swaps the two product ids ReadPx10 tries. Any other id comes back unchanged, so for such an id
// the second try there repeats the first search.
unsigned short OtherPx10Product(unsigned short product) {
    if (product == 0x6A73) return 0x6A78;
    if (product == 0x6A78) return 0x6A73;
    return product;
}

}  // namespace

// A matching entry that can't be opened doesn't end the search: a later entry with the same ids
// still gets its turn. The result is nullptr when no match opens.
std::unique_ptr<HidScaleDevice> CWYVscales::OpenHidDevice(unsigned short vendor, unsigned short product) {
    if (vendor == 0 && product == 0) return nullptr;  // a model without HID ids
    HidScaleBus& bus = CurrentHidScaleBus();
    for (const HidDeviceEntry& entry : bus.PresentDevices()) {
        if (entry.vendor != vendor || entry.product != product) continue;
        if (std::unique_ptr<HidScaleDevice> device = bus.Open(entry.path)) return device;
    }
    return nullptr;
}

ScaleReading CWYVscales::ReadHidWeight() {
    if (!OpenPort()) return ScaleReading::Failed();
    PortSession session(*this);
    return ReadHidReports(HidWeightRule::General);
}

ScaleReading CWYVscales::ReadPx10() {
    m_hidDevice = OpenHidDevice(m_hidVendor, m_hidProduct);
    if (!m_hidDevice) {
        // The swap is stored in the member, so the next reading begins with the id tried last
        // here, and the usual case then needs one search.
        m_hidProduct = OtherPx10Product(m_hidProduct);
        m_hidDevice = OpenHidDevice(m_hidVendor, m_hidProduct);
        if (!m_hidDevice) return ScaleReading::Failed();
    }
    PortSession session(*this);
    return ReadHidReports(HidWeightRule::Px10);
}

ScaleReading CWYVscales::ReadHidReports(HidWeightRule::Kind kind) {
    HidWeightRule rule(kind);
    const DWORD start = GetTickCount();
    for (;;) {
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // gives 32 ms.
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= kHidReadingTimeoutMs) break;
        unsigned char report[HidWeightRule::ReportSize] = {};
        std::size_t length = 0;
        // Each wait gets only what is left of the limit, for example 700 ms after 300 ms have
        // passed. A wait that brings no report goes to the rule as length 0, and the rule decides
        // whether to read on.
        if (m_hidDevice->ReadReport(report, sizeof(report), length, kHidReadingTimeoutMs - elapsed, m_stopEvent) !=
            HidReadResult::Report)
            length = 0;
        if (m_reportLogging) LogReport(report, length);
        if (!rule.Take(report, length)) break;
    }
    return rule.Result();
}

void CWYVscales::LogReport(const unsigned char* report, std::size_t length) {
    FILE* file = std::fopen(m_debugFilePath.c_str(), "ab");
    if (!file) return;
    // Each entry starts with 16 hex digits, the vendor 0x1234 and product 0x6A73 giving
    // "0000123400006a73". The report follows as raw bytes, which is why the file is opened in
    // binary mode.
    const std::string ids = fw::Format("%08x%08x", m_hidVendor, m_hidProduct);
    std::fwrite(ids.data(), 1, ids.size(), file);
    std::fwrite(report, 1, length, file);
    std::fputs("        \r\n", file);
    std::fclose(file);
}
