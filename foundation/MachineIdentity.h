#pragma once
// The machine's physical network adapters by their burned-in (permanent)
// addresses, as the driver reports them; virtual adapters are skipped. The
// usage report names the machine by the last accepted address.
#include <cstddef>
#include <string>
#include <vector>

// What the platform told of one adapter.
struct AdapterProbe {
    bool answered = false;                 // the device opened and the permanent-address query succeeded
    std::vector<unsigned char> permanent;  // the bytes that query returned
    std::string lastIpAddress;             // the last entry of the adapter's IP address list
};

class MachineIdentity {
public:
    MachineIdentity();
    virtual ~MachineIdentity();

    // Asks the IP helper and each adapter's driver; true when at least one
    // adapter was accepted. The list is emptied first; the two texts and the
    // flag keep earlier values when nothing is accepted.
    bool ReadAdapterAddresses();
    // The decision alone, over adapters in the platform's order.
    bool Accept(const std::vector<AdapterProbe>& adapters);

    // A permanent address of a physical adapter: six bytes, not a null or
    // low-numbered placeholder, not of a virtual adapter's range.
    static bool IsPhysicalAddress(const unsigned char* bytes, size_t length);
    // "%02X-%02X-%02X-%02X-%02X-%02X"
    static std::string FormatAddress(const unsigned char* bytes);

    const std::vector<std::string>& GetAddresses() const { return m_addresses; }
    std::string GetLastAddress() const { return m_lastAddress; }
    std::string GetLastIpAddress() const { return m_lastIpAddress; }
    int IsFound() const { return m_found; }

private:
    std::vector<std::string> m_addresses;
    std::string m_lastAddress;
    std::string m_lastIpAddress;
    int m_found = 0;
};
