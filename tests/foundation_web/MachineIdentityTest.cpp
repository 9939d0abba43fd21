/*
 * Feeds hand-made adapter answers to the code that picks a machine's hardware address, so that
 * filtering, formatting and the choice of the last adapter can be checked without real network
 * cards. The final test reads the adapters of the machine it runs on and checks only that the
 * results agree with one another.
 */
#include "foundation/MachineIdentity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

AdapterProbe Adapter(std::vector<unsigned char> bytes, const std::string& ip = "10.0.0.1", bool answered = true) {
    AdapterProbe probe;
    probe.answered = answered;
    probe.permanent = std::move(bytes);
    probe.lastIpAddress = ip;
    return probe;
}

}  // namespace

TEST(MachineIdentity, WhichPermanentAddressesArePhysical) {
    // The last three bytes are weighed as one number: 00-00-0F is refused and 00-00-10 passes.
    // 00-01-00 passes too, although its last byte alone would be low.
    const struct {
        std::vector<unsigned char> bytes;
        bool physical;
    } cases[] = {
        {{0x00, 0x1B, 0x21, 0x3A, 0x4F, 0x10}, true},
        {{0x00, 0x00, 0x00, 0x3A, 0x4F, 0x10}, false},  // null vendor
        {{0x00, 0x00, 0x01, 0x3A, 0x4F, 0x10}, true},
        {{0xAC, 0xDE, 0x48, 0x00, 0x00, 0x0F}, false},  // low-numbered placeholder
        {{0xAC, 0xDE, 0x48, 0x00, 0x00, 0x10}, true},
        {{0xAC, 0xDE, 0x48, 0x00, 0x01, 0x00}, true},
        {{0x00, 0x50, 0x56, 0xC0, 0x00, 0x08}, false},  // virtual adapter ranges
        {{0x00, 0xA0, 0xD5, 0x12, 0x34, 0x56}, false},
        {{0x00, 0x50, 0x57, 0xC0, 0x00, 0x08}, true},
        {{0x00, 0x1B, 0x21, 0x3A, 0x4F}, false},  // short answer
        {{0x00, 0x1B, 0x21, 0x3A, 0x4F, 0x10, 0x00}, false},
        {{}, false},
    };
    for (const auto& c : cases) {
        // An empty vector may give a null pointer, so the length has to be checked before a byte
        // is read.
        EXPECT_EQ(c.physical, MachineIdentity::IsPhysicalAddress(c.bytes.data(), c.bytes.size()))
            << "address of " << c.bytes.size() << " bytes, first " << (c.bytes.empty() ? -1 : c.bytes[0]);
    }
}

TEST(MachineIdentity, AddressTextIsUpperCaseHex) {
    const unsigned char bytes[] = {0x0a, 0xbc, 0xde, 0xf0, 0x01, 0x9f};
    // No length is passed, so the caller has to hold six bytes. Each gives two digits: 0x0a
    // becomes "0A", not "A".
    EXPECT_EQ("0A-BC-DE-F0-01-9F", MachineIdentity::FormatAddress(bytes));
}

TEST(MachineIdentity, EveryPhysicalAdapterListedTheLastOneNamesTheMachine) {
    MachineIdentity identity;
    // Only the first and the last adapter count: the second is virtual, the third did not answer
    // and the fourth gave five bytes. The IP address comes from the same adapter as the last
    // hardware address.
    EXPECT_TRUE(identity.Accept({Adapter({0x00, 0x1B, 0x21, 0x3A, 0x4F, 0x10}, "192.168.1.5"),
                                 Adapter({0x00, 0x50, 0x56, 0xC0, 0x00, 0x08}, "192.168.56.1"),
                                 Adapter({0x00, 0x1B, 0x21, 0x3A, 0x4F, 0x11}, "", false),
                                 Adapter({0x00, 0x1B, 0x21, 0x3A, 0x4F}, "172.16.0.9"),
                                 Adapter({0xF4, 0x8E, 0x38, 0x01, 0x02, 0x03}, "10.1.2.3")}));
    EXPECT_EQ((std::vector<std::string>{"00-1B-21-3A-4F-10", "F4-8E-38-01-02-03"}), identity.GetAddresses());
    EXPECT_EQ("F4-8E-38-01-02-03", identity.GetLastAddress());
    EXPECT_EQ("10.1.2.3", identity.GetLastIpAddress());
    EXPECT_EQ(1, identity.IsFound());
}

TEST(MachineIdentity, OnlyVirtualAdaptersLeaveNothingAndEarlierValuesStay) {
    MachineIdentity identity;
    EXPECT_FALSE(identity.Accept({Adapter({0x00, 0x50, 0x56, 0xC0, 0x00, 0x01})}));
    EXPECT_TRUE(identity.GetAddresses().empty());
    EXPECT_EQ("", identity.GetLastAddress());
    EXPECT_EQ(0, identity.IsFound());

    ASSERT_TRUE(identity.Accept({Adapter({0x00, 0x1B, 0x21, 0x3A, 0x4F, 0x10}, "192.168.1.5")}));
    // Accept empties the list even when it finds nothing, but the last address, its IP and the
    // found flag keep their earlier values. IsFound therefore does not tell whether the latest
    // call succeeded; the return value does.
    EXPECT_FALSE(identity.Accept({Adapter({0x00, 0xA0, 0xD5, 0x12, 0x34, 0x56})}));
    EXPECT_TRUE(identity.GetAddresses().empty());
    EXPECT_EQ("00-1B-21-3A-4F-10", identity.GetLastAddress());
    EXPECT_EQ("192.168.1.5", identity.GetLastIpAddress());
    EXPECT_EQ(1, identity.IsFound());
}

TEST(MachineIdentity, ReadingThisMachineAgreesWithItsRecord) {
    // Wine's adapters have no device to ask, so here this usually finds none.
    MachineIdentity identity;
    const bool found = identity.ReadAdapterAddresses();
    EXPECT_EQ(found, !identity.GetAddresses().empty());
    EXPECT_EQ(found ? 1 : 0, identity.IsFound());
    if (found) {
        EXPECT_EQ(identity.GetAddresses().back(), identity.GetLastAddress());
    }
}
