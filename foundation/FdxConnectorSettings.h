#pragma once
// Settings of the FedEx Ship Manager connector (section "Connector-Fdx"):
// for each FedEx field, the shipment field that receives it, or empty.
#include <cstdint>

struct FdxConnectorSettings {
    char DepartmentNotes[32];
    char CustomerReference[32];
    char PONumber[32];
    char InvoiceNumber[32];
    char ShipmentID[32];
    int32_t UseLegacyIntegration;  // read the program's windows, not its automation object
};
