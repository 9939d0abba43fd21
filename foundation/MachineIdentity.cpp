/*
 * Lists the network adapters through the IP helper, asks each driver for its permanent address and
 * keeps those that look like real hardware. ReadAdapterAddresses gathers all the probes first and
 * hands them to Accept, which decides without touching the system and so can also run on probes
 * from elsewhere. Each accepted adapter overwrites the last address and IP text, so the final one
 * in platform order wins.
 */
#include "foundation/MachineIdentity.h"

#include "framework/Format.h"

#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>

#include <cstring>

namespace {

const DWORD kAdapterInfoBytes = 10368;  // room for 16 adapters
const DWORD kQueryGlobalStats = 0x00170002;      // IOCTL_NDIS_QUERY_GLOBAL_STATS
const DWORD kPermanentAddressOid = 0x01010101;   // OID_802_3_PERMANENT_ADDRESS
// Two bytes more than the six of an Ethernet address, so a longer answer keeps a length that
// IsPhysicalAddress turns down.
const DWORD kAnswerRoom = 8;

// Address ranges handed out to virtual adapters.
const char* const kVirtualPrefixes[] = {"00-50-56", "00-A0-D5"};

AdapterProbe Probe(const IP_ADAPTER_INFO& adapter) {
    AdapterProbe probe;
    for (const IP_ADDR_STRING* ip = &adapter.IpAddressList; ip; ip = ip->Next) probe.lastIpAddress = ip->IpAddress.String;
    const std::string device = std::string("\\\\.\\") + adapter.AdapterName;
    // Access 0 is enough to send a query and asks for no read or write rights to the adapter.
    HANDLE handle = CreateFileA(device.c_str(), 0, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return probe;
    DWORD oid = kPermanentAddressOid;
    unsigned char answer[kAnswerRoom] = {};
    DWORD returned = 0;
    probe.answered = DeviceIoControl(handle, kQueryGlobalStats, &oid, sizeof oid, answer, sizeof answer, &returned,
                                     nullptr) != FALSE;
    CloseHandle(handle);
    if (probe.answered) probe.permanent.assign(answer, answer + (returned < kAnswerRoom ? returned : kAnswerRoom));
    return probe;
}

}  // namespace

MachineIdentity::MachineIdentity() = default;

MachineIdentity::~MachineIdentity() = default;

bool MachineIdentity::ReadAdapterAddresses() {
    m_addresses.clear();
    std::vector<unsigned char> buffer(kAdapterInfoBytes, 0);
    ULONG size = kAdapterInfoBytes;
    auto* first = reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data());
    // A list larger than the buffer makes this call fail; the result is then false and the address
    // list stays empty.
    if (GetAdaptersInfo(first, &size) != ERROR_SUCCESS) return false;
    std::vector<AdapterProbe> adapters;
    for (const IP_ADAPTER_INFO* adapter = first; adapter; adapter = adapter->Next) adapters.push_back(Probe(*adapter));
    return Accept(adapters);
}

bool MachineIdentity::Accept(const std::vector<AdapterProbe>& adapters) {
    m_addresses.clear();
    for (const AdapterProbe& adapter : adapters) {
        if (!adapter.answered || !IsPhysicalAddress(adapter.permanent.data(), adapter.permanent.size())) continue;
        m_lastAddress = FormatAddress(adapter.permanent.data());
        m_addresses.push_back(m_lastAddress);
        m_lastIpAddress = adapter.lastIpAddress;
        m_found = 1;
    }
    return !m_addresses.empty();
}

bool MachineIdentity::IsPhysicalAddress(const unsigned char* bytes, size_t length) {
    // Must come first: the tests below read bytes 0 to 5, and an empty answer has none.
    if (length != 6) return false;
    if (bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0) return false;
    // After any maker prefix, an ending of 00-00-0F is refused and 00-00-10 passes.
    if (bytes[3] == 0 && bytes[4] == 0 && bytes[5] <= 15) return false;
    // Upper-case hex with hyphens, the same spelling as the entries of kVirtualPrefixes, since the
    // comparison is exact.
    const std::string prefix = fw::Format("%02X-%02X-%02X", bytes[0], bytes[1], bytes[2]);
    for (const char* virtualPrefix : kVirtualPrefixes)
        if (prefix == virtualPrefix) return false;
    return true;
}

std::string MachineIdentity::FormatAddress(const unsigned char* bytes) {
    return fw::Format("%02X-%02X-%02X-%02X-%02X-%02X", bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5]);
}
