#pragma once
// Whether the shipment on the screen may print. One rule for every way into
// a print (Process Shipment, the Print menu item, Ctrl+P, the tool bar, a
// posted command, a multi-package or a demonstration print): the screen greys
// all of them by it, and the print asks it again before it starts.
#include <string>

enum class PrintRefusal {
    None,
    Printing,             // a print of this screen is running
    NoPricedClass,        // no class marked, or its rate reads "-" or "*"
    AddressNotConfirmed,  // validation on, no match or not validated, results not to be ignored
    DimensionsMissing,    // Large Package with a class priced by size and a dimension missing
};

struct PrintPermissionInputs {
    bool printing = false;
    std::string mailClass;
    std::string rate;  // the marked row's rate text; empty when no row is marked
    bool international = false;
    bool validateAddress = false;
    bool ignoreAddressResults = false;
    std::string addressResult;  // the ship-to's validation result code
    bool largePackage = false;
    bool anyDimensionZero = false;
};

PrintRefusal DecidePrint(const PrintPermissionInputs& in);
// The operator's reason; empty for None and for Printing (a press behind the
// running print's own box is not worth a second box).
std::string PrintRefusalText(PrintRefusal refusal);
