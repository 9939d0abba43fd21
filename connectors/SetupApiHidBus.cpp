/*
 * Finds HID devices through SetupAPI and opens one for timed reads. PresentDevices opens each
 * interface briefly to learn its vendor and product ids and returns them with the path, which Open
 * then takes. An opened device is read with overlapped I/O, so that a wait can end on a time-out
 * or a stop event.
 */
#include "connectors/SetupApiHidBus.h"

#include <setupapi.h>
extern "C" {
#include <hidsdi.h>
}

namespace {

HANDLE OpenDevicePath(const std::string& path, DWORD flags) {
    return CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, flags, nullptr);
}

// Owns both handles and closes them at the end. One event serves every read, so a device takes one
// ReadReport at a time.
class SystemHidDevice : public HidScaleDevice {
public:
    SystemHidDevice(HANDLE device, HANDLE readDone) : m_device(device), m_readDone(readDone) {}
    ~SystemHidDevice() override {
        CloseHandle(m_device);
        CloseHandle(m_readDone);
    }

    HidReadResult ReadReport(unsigned char* report, std::size_t size, std::size_t& length, DWORD timeoutMs,
                             HANDLE stopEvent) override {
        length = 0;
        OVERLAPPED overlapped = {};
        overlapped.hEvent = m_readDone;
        // The event is manual-reset and may still be set from the previous read, which would end
        // the wait below at once.
        ResetEvent(m_readDone);
        DWORD read = 0;
        if (!ReadFile(m_device, report, static_cast<DWORD>(size), &read, &overlapped)) {
            if (GetLastError() != ERROR_IO_PENDING) return HidReadResult::Failed;
            const HANDLE waits[2] = {m_readDone, stopEvent};
            // Without a stop event only the first handle is waited on.
            const DWORD waited = WaitForMultipleObjects(stopEvent ? 2 : 1, waits, FALSE, timeoutMs);
            // A time-out, a set stop event and a failed wait all end as TimedOut with length 0.
            if (waited != WAIT_OBJECT_0) {
                // The report buffer must not be written after we return.
                CancelIo(m_device);
                // Waits until the cancelled read has really ended, because the system may still
                // write to the buffer and to `overlapped` on this stack frame.
                GetOverlappedResult(m_device, &overlapped, &read, TRUE);
                return HidReadResult::TimedOut;
            }
            if (!GetOverlappedResult(m_device, &overlapped, &read, FALSE)) return HidReadResult::Failed;
        }
        length = read;
        return HidReadResult::Report;
    }

private:
    HANDLE m_device;
    HANDLE m_readDone;
};

}  // namespace

std::vector<HidDeviceEntry> SetupApiHidBus::PresentDevices() {
    std::vector<HidDeviceEntry> devices;
    GUID hidClass;
    HidD_GetHidGuid(&hidClass);
    HDEVINFO list = SetupDiGetClassDevsA(&hidClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (list == INVALID_HANDLE_VALUE) return devices;
    for (DWORD index = 0;; ++index) {
        SP_DEVICE_INTERFACE_DATA item = {};
        item.cbSize = sizeof(item);
        if (!SetupDiEnumDeviceInterfaces(list, nullptr, &hidClass, index, &item)) break;
        DWORD size = 0;
        // This first call only asks for the size needed; it is expected to fail, so its result is
        // not tested.
        SetupDiGetDeviceInterfaceDetailA(list, &item, nullptr, 0, &size, nullptr);
        if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A)) continue;
        std::vector<char> buffer(size);
        auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_A*>(buffer.data());
        // cbSize is the size of the fixed structure, not of the buffer with the path behind it;
        // SetupAPI rejects other values.
        detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A);
        if (!SetupDiGetDeviceInterfaceDetailA(list, &item, detail, size, nullptr, nullptr)) continue;
        const std::string path = detail->DevicePath;
        HANDLE device = OpenDevicePath(path, 0);
        // A device that cannot be opened for reading and writing is left out of the list, and the
        // search goes on.
        if (device == INVALID_HANDLE_VALUE) continue;
        HIDD_ATTRIBUTES attributes = {};
        attributes.Size = sizeof(attributes);
        if (HidD_GetAttributes(device, &attributes))
            devices.push_back({path, attributes.VendorID, attributes.ProductID});
        CloseHandle(device);
    }
    SetupDiDestroyDeviceInfoList(list);
    return devices;
}

std::unique_ptr<HidScaleDevice> SetupApiHidBus::Open(const std::string& path) {
    // The overlapped flag is needed here for ReadReport; the brief open in PresentDevices does
    // without it.
    HANDLE device = OpenDevicePath(path, FILE_FLAG_OVERLAPPED);
    if (device == INVALID_HANDLE_VALUE) return nullptr;
    HANDLE readDone = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!readDone) {
        // The device handle has no owner yet, so it must be closed here; from the constructor on,
        // SystemHidDevice closes both.
        CloseHandle(device);
        return nullptr;
    }
    return std::make_unique<SystemHidDevice>(device, readDone);
}
