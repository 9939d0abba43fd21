// Which protocol or HID device each model name selects, and the lists the
// Setup Weight dialog offers.
#include "connectors/CWYVscales.h"
#include "connectors/ScaleModelTable.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Checks the table that turns a model name into a serial protocol, a pair of HID ids or both.
// MapModel is tried on every name of the table, then on names in another case and on names that
// must not match. The setup lists are read through a first/next pair whose position is kept in the
// CWYVscales object. Each listed name is finally looked up again, to prove that it can be used for
// the kind of port it is offered for.
struct ModelCase {
    const char* name;
    int protocol;
    unsigned short vendor;
    unsigned short product;
    bool hid;  // on port "COM1"
};

// The rows stand in the same order as the driver's table, since the test compares them by index.
// Protocol 0 means HID only. Two rows have both a protocol and ids: protocol 10 is HID even on a
// COM port, while the one with product 0xF000 is serial there.
const ModelCase kModels[] = {
    {"Fairbanks 70-2453-4", 3, 0, 0, false},
    {"Fairbanks 70-2455", 3, 0, 0, false},
    {"Fairbanks SCB R9000", 3, 0, 0, false},
    {"Fairbanks SCB R9000 P2", 4, 0, 0, false},
    {"Fairbanks SCB R9000-144", 0, 0x0B67, 0x77E7, true},
    {"Fairbanks SCB R9000-14U", 0, 0x0B67, 0x555E, true},
    {"NCI 7010", 12, 0, 0, false},
    {"NCI 7620", 1, 0, 0, false},
    {"NCI 7720", 1, 0, 0, false},
    {"NCI 7880", 1, 0, 0, false},
    {"NCI 7880 (lo-res)", 15, 0, 0, false},
    {"NCI 3825", 2, 0, 0, false},
    {"NCI 3835", 2, 0, 0, false},
    {"Toledo PS3L", 0, 0x0EB8, 0xF001, true},
    {"Toledo PS60", 5, 0x0EB8, 0xF000, false},
    {"Toledo PS30", 5, 0, 0, false},
    {"Toledo PS15", 0, 0x0EB8, 0xF002, true},
    {"Toledo PS - FedEx", 13, 0, 0, false},
    {"Toledo PS - UPS", 14, 0, 0, false},
    {"Toledo 8213", 6, 0, 0, false},
    {"Detecto AS400", 7, 0, 0, false},
    {"Detecto AS420", 8, 0, 0, false},
    {"Digi 610", 9, 0, 0, false},
    {"Corvana PX10", 10, 0x1446, 0x6A73, true},
    {"Corvana PX30", 0, 0x1446, 0x6A78, true},
    {"Pelouze 5-lb USB 40149", 0, 0x0922, 0x8000, true},
    {"Pelouze 10-lb USB", 0, 0x6096, 0x0158, true},
    {"Pelouze 4030", 17, 0, 0, false},
    {"Pelouze 4060", 17, 0, 0, false},
    {"Ostrel PX20", 0, 0x1446, 0x6A75, true},
    {"Ohaus Adventurer Pro", 11, 0, 0, false},
    {"ExpressCube", 16, 0, 0, false},
    {"Pitney Bowes MP06", 0, 0x0D8F, 0x0105, true},
    {"Precision Parcel PS30/PS311", 0, 0x7B7C, 0x0100, true},
    {"My Weigh UltraShip U-2", 0, 0x04D9, 0xE002, true},
    {"Dymo M10", 0, 0x0922, 0x8003, true},
    {"Dymo M25", 0, 0x0922, 0x8004, true},
};

TEST(ScaleModels, EveryNameSelectsItsProtocolOrDevice) {
    std::size_t count = 0;
    const ScaleModel* models = ScaleModels(count);
    // Has to stop the test on a mismatch, because the loop indexes kModels with the driver's
    // count.
    ASSERT_EQ(count, sizeof(kModels) / sizeof(kModels[0]));
    for (std::size_t i = 0; i < count; ++i) {
        const ModelCase& expected = kModels[i];
        SCOPED_TRACE(expected.name);
        EXPECT_STREQ(models[i].name, expected.name);
        CWYVscales scale;
        EXPECT_TRUE(scale.MapModel(expected.name));
        EXPECT_EQ(scale.GetProtocol(), expected.protocol);
        EXPECT_EQ(scale.GetHidVendorId(), expected.vendor);
        EXPECT_EQ(scale.GetHidProductId(), expected.product);
        EXPECT_EQ(scale.IsHid(), expected.hid);
    }
}

TEST(ScaleModels, NamesMatchWithoutRegardToCase) {
    CWYVscales scale;
    EXPECT_TRUE(scale.MapModel("toledo ps60"));
    EXPECT_EQ(scale.GetProtocol(), 5);
    EXPECT_TRUE(scale.MapModel("DYMO M25"));
    EXPECT_TRUE(scale.IsHid());
    EXPECT_EQ(scale.GetHidProductId(), 0x8004);
}

TEST(ScaleModels, UnknownNamesSelectNothing) {
    // "Toledo PS6" is the start of a real name and "NCI 7880 " a real name with a blank after it,
    // so neither prefixes nor trimmed names may match. An unknown name is no port failure:
    // Configure returns false, but the error code stays 0.
    for (const char* name : {"", "(none)", "Toledo PS6", "NCI 7880 ", "Unknown Scale"}) {
        SCOPED_TRACE(name);
        CWYVscales scale;
        EXPECT_FALSE(scale.MapModel(name));
        EXPECT_EQ(scale.GetProtocol(), 0);
        EXPECT_FALSE(scale.Configure(name, "COM1"));
        EXPECT_EQ(scale.GetErrorCode(), 0);
        EXPECT_EQ(scale.GetErrorText(), "");
    }
}

// An empty name ends the list. The position lives in the scale, so the first call has to come
// before the next ones.
std::vector<std::string> ReadList(CWYVscales& scale, bool usb) {
    std::vector<std::string> names;
    for (std::string name = usb ? scale.GetFirstUsbModel() : scale.GetFirstSerialModel(); !name.empty();
         name = usb ? scale.GetNextUsbModel() : scale.GetNextSerialModel())
        names.push_back(name);
    return names;
}

TEST(ScaleModels, SetupListsInTheirOrder) {
    CWYVscales scale;
    // Not every serial model is offered: the lo-res variant and protocols 6 to 11 and 16 are
    // absent. "Toledo PS60" stands in both lists.
    const std::vector<std::string> serial = {
        "Fairbanks 70-2453-4", "Fairbanks 70-2455", "Fairbanks SCB R9000", "Fairbanks SCB R9000 P2",
        "NCI 7010", "NCI 7620", "NCI 7720", "NCI 7880", "NCI 3825", "NCI 3835",
        "Toledo PS60", "Toledo PS30", "Toledo PS - FedEx", "Toledo PS - UPS",
        "Pelouze 4030", "Pelouze 4060"};
    const std::vector<std::string> usb = {
        "Corvana PX10", "Corvana PX30", "Pelouze 5-lb USB 40149", "Pelouze 10-lb USB",
        "Pitney Bowes MP06", "Fairbanks SCB R9000-144", "Fairbanks SCB R9000-14U",
        "Toledo PS15", "Toledo PS3L", "Toledo PS60", "Dymo M10", "Dymo M25",
        "Precision Parcel PS30/PS311", "My Weigh UltraShip U-2", "Ostrel PX20"};
    EXPECT_EQ(ReadList(scale, false), serial);
    EXPECT_EQ(ReadList(scale, true), usb);
    // Past the end stays empty; "first" starts over.
    EXPECT_EQ(scale.GetNextUsbModel(), "");
    // Leaves the USB list at its second name; the serial list read next still has to come out
    // whole.
    EXPECT_EQ(scale.GetFirstUsbModel(), "Corvana PX10");
    EXPECT_EQ(ReadList(scale, false), serial);
}

TEST(ScaleModels, ListedNamesAreModelsOfTheirKind) {
    CWYVscales scale;
    for (const std::string& name : ReadList(scale, false)) {
        SCOPED_TRACE(name);
        ASSERT_NE(FindScaleModel(name), nullptr);
        // A name in the serial list needs a protocol above 0 and one in the USB list a vendor id;
        // a model in both lists needs both.
        EXPECT_GT(FindScaleModel(name)->protocol, 0);
    }
    for (const std::string& name : ReadList(scale, true)) {
        SCOPED_TRACE(name);
        ASSERT_NE(FindScaleModel(name), nullptr);
        EXPECT_NE(FindScaleModel(name)->hidVendor, 0);
    }
}

}  // namespace
