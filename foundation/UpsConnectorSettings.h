#pragma once
// Settings of the UPS WorldShip connector (section "Connector-Ups"). Each
// reference names the shipment field that receives the carrier program's
// reference field n ("CostCenter", "Description", "ReferenceID",
// "RubberStamp1".."RubberStamp10") or is empty.
#include <cstdint>

struct UpsConnectorSettings {
    char Reference1[32];
    char Reference2[32];
    char Reference3[32];
    char Reference4[32];
    char Reference5[32];
    int32_t ClearDelay;  // ms
    int32_t FocusDelay;  // ms
};
