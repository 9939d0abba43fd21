#pragma once
// What one address validation says about the typed ship-to address: the
// result code and one-line message shown beside it, the validated address
// block and the residential flag. Worked out from the service's reply alone,
// so every case can be checked without a network.
#include "app/AddressRecord.h"
#include "foundation/AddressValidationResult.h"

#include <string>

// The service's reply as the validation client read it.
struct AddressServiceReply {
    int Status = 0;
    std::string StatusMessage;    // AddressStatusMessage, or the reply's error message
    std::string CleansingResult;  // AddressCleansingResult
    int AddressMatch = 0;
    int Residential = 0;          // only ever 1 with AddressMatch 1
    int CityStateZipOk = 0;
    AddressRecord Address;        // the validated address the reply carries
};

// The service's statuses with a message of their own, and "Unknown status code."
bool HasOwnStatusMessage(int status);
std::string AddressStatusMessage(int status);

// The steps of InterpretAddressReply, for a reply of status 31 or 32:
// AcceptValidatedReply takes the validated block, lines and flags, then
// CompareWithValidatedReply says how the typed address differs.
void AcceptValidatedReply(const AddressServiceReply& reply, AddressValidationResult& result);
void CompareWithValidatedReply(const AddressServiceReply& reply, const AddressRecord& typed, bool military,
                               AddressValidationResult& result);
// Status 21 (result already "X"): a reply that found city, state and ZIP valid.
void HandleStreetNotVerifiedReply(const AddressServiceReply& reply, bool military, AddressValidationResult& result);

// The result of a reply for the address as typed (Address1, Address2, City,
// State, PostalCode and Zip4 are compared); `military`: an APO, FPO or DPO address.
AddressValidationResult InterpretAddressReply(const AddressServiceReply& reply, const AddressRecord& typed,
                                              bool military);
