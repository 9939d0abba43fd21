/*
 * Holds the fixed table of scale models and the two lists of names offered for serial and USB
 * scales. The lists carry names only; protocol and HID ids come from looking a name up with
 * FindScaleModel, so a listed name must also stand in the table. The returned pointers lead into
 * constant static data, which the caller must not free.
 */
#include "connectors/ScaleModelTable.h"

#include "foundation/TextCase.h"

namespace {

// Values follow the member order of ScaleModel: name, protocol, vendor, product, forcesHid. A row
// such as {"Dymo M10", 0, 0x0922, 0x8003, true} has no serial protocol and is read through HID
// only, while "NCI 7620" has protocol 1 and no HID ids.
const ScaleModel kModels[] = {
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
    // Serial by default; the port name "USB" makes it a HID scale.
    {"Toledo PS60", 5, 0x0EB8, 0xF000, false},
    {"Toledo PS30", 5, 0, 0, false},
    {"Toledo PS15", 0, 0x0EB8, 0xF002, true},
    {"Toledo PS - FedEx", 13, 0, 0, false},
    {"Toledo PS - UPS", 14, 0, 0, false},
    {"Toledo 8213", 6, 0, 0, false},
    {"Detecto AS400", 7, 0, 0, false},
    {"Detecto AS420", 8, 0, 0, false},
    {"Digi 610", 9, 0, 0, false},
    // Its own HID reading; enumerates as 0x6A73 or 0x6A78.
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

// Not every serial model is offered here: "Toledo 8213" and "Digi 610", for example, are still
// found by FindScaleModel when named.
const char* const kSerialList[] = {
    "Fairbanks 70-2453-4", "Fairbanks 70-2455", "Fairbanks SCB R9000", "Fairbanks SCB R9000 P2",
    "NCI 7010", "NCI 7620", "NCI 7720", "NCI 7880", "NCI 3825", "NCI 3835",
    "Toledo PS60", "Toledo PS30", "Toledo PS - FedEx", "Toledo PS - UPS",
    "Pelouze 4030", "Pelouze 4060",
};

// Each name here has HID ids in kModels. "Toledo PS60" stands in both lists, as it can be
// connected either way.
const char* const kUsbList[] = {
    "Corvana PX10", "Corvana PX30", "Pelouze 5-lb USB 40149", "Pelouze 10-lb USB",
    "Pitney Bowes MP06", "Fairbanks SCB R9000-144", "Fairbanks SCB R9000-14U",
    "Toledo PS15", "Toledo PS3L", "Toledo PS60", "Dymo M10", "Dymo M25",
    "Precision Parcel PS30/PS311", "My Weigh UltraShip U-2", "Ostrel PX20",
};

}  // namespace

const ScaleModel* ScaleModels(std::size_t& count) {
    // The count comes from the array itself, so a new row needs no second change here.
    count = sizeof(kModels) / sizeof(kModels[0]);
    return kModels;
}

const ScaleModel* FindScaleModel(const std::string& name) {
    for (const ScaleModel& model : kModels) {
        if (EqualsNoCase(name, model.name)) return &model;
    }
    return nullptr;
}

const char* const* SerialScaleModels(std::size_t& count) {
    count = sizeof(kSerialList) / sizeof(kSerialList[0]);
    return kSerialList;
}

const char* const* UsbScaleModels(std::size_t& count) {
    count = sizeof(kUsbList) / sizeof(kUsbList[0]);
    return kUsbList;
}
