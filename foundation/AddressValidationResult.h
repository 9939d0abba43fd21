#pragma once
// What the last validation of a ship-to address said, as the validation
// client fills it and the address model keeps it.
#include <string>

struct AddressValidationResult {
    std::string ResultCode;           // "" not validated, "OK", "2", "3", "A" or "X"
    std::string ResultMessage;
    std::string ValidatedBlock;       // lines joined by CR LF; empty for "X"
    std::string ValidatedStreetLine;  // upper-cased
    std::string ValidatedLastLine;    // "CITY ST 12345[-6789]"
    int AddressMatch = 0;
    int Residential = 0;
    int StatusCode = 0;
};
