/*
 * Selects a shipping scale by model and port, opens its COM port or USB HID device, and routes
 * each weight request to the exchange for its protocol. Configure must come first: it sets the
 * protocol, port name and HID ids that OpenPort and GetWeight use, and until then GetWeight fails.
 * Its opening of the port is only a trial, closed again before it returns. An optional stop event
 * is checked before a reading starts.
 */
#include "connectors/CWYVscales.h"

#include "connectors/ScaleModelTable.h"
#include "connectors/ScalePortRules.h"
#include "connectors/ScaleSerialFrame.h"
#include "foundation/TextCase.h"

#include <shlobj.h>

namespace {

const char kOpenFailedText[] = "Unable to open the scale port.";
const DWORD kSerialQueueIn = 3072, kSerialQueueOut = 1024;

std::string UserAppDataFolder() {
    char path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path))) return "";
    return path;
}

// The cursor stops at the end of the list, so further calls keep returning an empty string.
std::string ListEntry(const char* const* list, std::size_t count, std::size_t& cursor) {
    return cursor < count ? list[cursor++] : "";
}

}  // namespace

CWYVscales::CWYVscales() {
    std::string folder = UserAppDataFolder() + "\\Wyv";
    // CreateDirectory makes one level at a time, hence two calls; for a folder that already exists
    // it merely fails, which is ignored.
    CreateDirectoryA(folder.c_str(), nullptr);
    folder += "\\Devices";
    CreateDirectoryA(folder.c_str(), nullptr);
    m_debugFilePath = folder + "\\wyv_scales_debug.txt";
    DeleteFileA(m_debugFilePath.c_str());
}

CWYVscales::~CWYVscales() { ClosePort(); }

std::string CWYVscales::GetFirstSerialModel() {
    m_serialCursor = 0;
    return GetNextSerialModel();
}

std::string CWYVscales::GetNextSerialModel() {
    std::size_t count = 0;
    const char* const* list = SerialScaleModels(count);
    return ListEntry(list, count, m_serialCursor);
}

std::string CWYVscales::GetFirstUsbModel() {
    m_usbCursor = 0;
    return GetNextUsbModel();
}

std::string CWYVscales::GetNextUsbModel() {
    std::size_t count = 0;
    const char* const* list = UsbScaleModels(count);
    return ListEntry(list, count, m_usbCursor);
}

bool CWYVscales::MapModel(const std::string& name) {
    const ScaleModel* model = FindScaleModel(name);
    if (!model) {
        m_protocol = 0;
        return false;
    }
    m_protocol = model->protocol;
    // A model without ids leaves the current ones in place, so Configure zeroes them beforehand.
    if (model->hidVendor || model->hidProduct) {
        m_hidVendor = model->hidVendor;
        m_hidProduct = model->hidProduct;
    }
    if (model->forcesHid) m_hid = true;
    return true;
}

bool CWYVscales::Configure(const std::string& model, const std::string& port) {
    ClosePort();
    m_protocol = 0;
    m_portName.clear();
    m_hidVendor = m_hidProduct = 0;
    m_hid = false;
    m_errorCode = 0;
    m_errorText.clear();

    // Set before MapModel, which can only turn the flag on, for models that are HID whatever the
    // port says.
    m_hid = EqualsNoCase(port, "USB");
    m_portName = port;
    if (!MapModel(model)) return false;

    if (m_protocol == 10) {
        // The PX10 enumerates under either of two product ids.
        if (OpenPort()) {
            ClosePort();
        } else {
            m_hidProduct = 0x6A78;
            // The failed first try must leave no error behind, so that the open below reports only
            // its own outcome.
            m_errorCode = 0;
            m_errorText.clear();
        }
    }
    if (!OpenPort()) return false;
    bool ready = true;
    if (!m_hid && !SetupComm(m_port, kSerialQueueIn, kSerialQueueOut)) {
        SetOpenError();
        ready = false;
    }
    ClosePort();
    return ready;
}

void CWYVscales::SetOpenError() {
    m_errorCode = ErrorOpenFailed;
    m_errorText = kOpenFailedText;
}

bool CWYVscales::OpenPort() {
    if (m_port != INVALID_HANDLE_VALUE || m_hidDevice) return true;
    if (m_hid) {
        m_hidDevice = OpenHidDevice(m_hidVendor, m_hidProduct);
    } else if (IsScaleComPort(m_portName)) {
        // The device prefix is needed for COM10 and above, which CreateFile does not open by plain
        // name.
        const std::string device = "\\\\.\\" + m_portName;
        m_port = CreateFileA(device.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    }
    if (m_port == INVALID_HANDLE_VALUE && !m_hidDevice) {
        SetOpenError();
        return false;
    }
    return true;
}

void CWYVscales::ClosePort() {
    if (m_port != INVALID_HANDLE_VALUE) {
        CloseHandle(m_port);
        m_port = INVALID_HANDLE_VALUE;
    }
    m_hidDevice.reset();
}

bool CWYVscales::Stopping() const {
    return m_stopEvent && WaitForSingleObject(m_stopEvent, 0) == WAIT_OBJECT_0;
}

// Sleeps for the given time but wakes early, returning true, when the stop event is set.
bool CWYVscales::WaitForStop(DWORD ms) const {
    if (!m_stopEvent) {
        Sleep(ms);
        return false;
    }
    return WaitForSingleObject(m_stopEvent, ms) == WAIT_OBJECT_0;
}

ScaleReading CWYVscales::GetWeight() {
    m_errorCode = 0;
    m_errorText.clear();
    if (Stopping()) return ScaleReading::Failed();
    // Protocol 10 is left to the switch because it has its own HID reading.
    if (m_hid && m_protocol != 10) return ReadHidWeight();
    switch (m_protocol) {
    case 0: return ScaleReading::Failed();
    case 9: return ReadDigi();
    case 10: return ReadPx10();
    case 11: return ReadOhaus();
    case 16: return QueryExpressCube(1);
    default: break;
    }
    // Protocols without a case of their own are described by a frame table; a number missing there
    // gives a failed reading.
    const ScaleSerialFrame* frame = FindScaleSerialFrame(m_protocol);
    return frame ? ReadFramed(*frame) : ScaleReading::Failed();
}
