/*
 * Turns a parsed service reply and the typed address into a result code, a message and the
 * validated address lines. InterpretAddressReply chooses the path: statuses 31 and 32 first copy
 * the validated address into the result and then compare it with the typed one, while other
 * statuses become "X" with the reply's message, which status 21 may refine. No state is kept
 * between calls; the steps work on the result passed to them, so their order matters.
 */
#include "app/AddressValidationResult.h"

#include "foundation/TextCase.h"

namespace {

struct StatusText {
    int status;
    const char* message;
};

// Note the two blanks in 21's message: the service's own wording.
const StatusText kStatusTexts[] = {
    {10, "Unknown address - invalid."},
    {11, "Unknown address - invalid zip code."},
    {12, "Unknown address - invalid state code."},
    {13, "Unknown address - invalid city."},
    {21, "Unknown address -  not found."},
    {22, "Unknown address - too ambiguous."},
    {31, "Exact match"},
    {32, "More information may give a more specific zip+4."},
    {3002, "Invalid Account ID"},
    {12507, "Invalid passphrase"},
};

const char kUnknownStatus[] = "Unknown status code.";
// Compared character for character with the reply's CleansingResult, so rewording it would break
// that test.
const char kStreetNotVerified[] = "City, State, and Zip are valid, but the Street could not be verified.";
const char kCityStateZipChanged[] = "Suggested change to city, state and zip.";
const char kStreetChanged[] = "Suggested change to street address.";
const char kOnlyCityStateZip[] = "Validated ONLY city, state and ZIP.";
const char kDoesNotExist[] = "Address does not exist.";
const char kInvalidLine2[] = "Unknown address - invalid line 2.";

// Needed for the comparison of streets: joining Address1 "1 MAIN ST" and an empty Address2 with a
// blank leaves "1 MAIN ST ", which would never equal the validated line.
std::string WithoutTrailingSpace(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}

// "CITY ST 12345", with "-" and the ZIP+4 when there is one.
std::string LastLine(const AddressRecord& address) {
    std::string line = address.City + " " + address.State + " " + address.PostalCode;
    if (!address.Zip4.empty()) line += "-" + address.Zip4;
    return line;
}

void Mark(AddressValidationResult& result, const char* code, const std::string& message) {
    result.ResultCode = code;
    result.ResultMessage = message;
}

}  // namespace

bool HasOwnStatusMessage(int status) {
    for (const StatusText& entry : kStatusTexts)
        if (entry.status == status) return true;
    return false;
}

std::string AddressStatusMessage(int status) {
    for (const StatusText& entry : kStatusTexts)
        if (entry.status == status) return entry.message;
    return kUnknownStatus;
}

// The block puts Address2, when there is one, above the street line and the last line, with no
// line break at the end. No result code is set here; CompareWithValidatedReply does that from the
// lines stored here.
void AcceptValidatedReply(const AddressServiceReply& reply, AddressValidationResult& result) {
    result.ValidatedStreetLine = reply.Address.Address1;
    result.ValidatedLastLine = LastLine(reply.Address);
    result.ValidatedBlock = reply.Address.Address2.empty() ? std::string() : reply.Address.Address2 + "\r\n";
    result.ValidatedBlock += result.ValidatedStreetLine + "\r\n" + result.ValidatedLastLine;
    result.AddressMatch = reply.AddressMatch;
    result.Residential = reply.Residential;
}

// The last line is tested first, so a different city, state or ZIP gives "3" even when the street
// differs too or there is no match. The upper-casing and the ZIP+4 cut below change the separate
// lines only; ValidatedBlock keeps the reply's spelling.
void CompareWithValidatedReply(const AddressServiceReply& reply, const AddressRecord& typed, bool military,
                               AddressValidationResult& result) {
    // Both typed lines count as the street: "1 Main St" and "Apt 4" equal a validated Address1 of
    // "1 MAIN ST APT 4".
    const std::string typedStreet = UpperCase(WithoutTrailingSpace(typed.Address1 + " " + typed.Address2));
    result.ValidatedStreetLine = UpperCase(result.ValidatedStreetLine);
    const std::string typedLast = UpperCase(LastLine(typed));
    // A ZIP+4 the operator did not type is no difference.
    std::string& validatedLast = result.ValidatedLastLine;
    // In "TROY NY 12180-1234" (18 characters) the hyphen is at index 13, so the cut leaves "TROY
    // NY 12180".
    if (typed.Zip4.empty() && validatedLast.size() >= 5 && validatedLast[validatedLast.size() - 5] == '-')
        validatedLast.erase(validatedLast.size() - 5);

    // Survives only in the "OK" case, since the other branches replace it through Mark. An
    // unchanged address of status 32 therefore still shows the hint about a more specific zip+4.
    result.ResultMessage = AddressStatusMessage(reply.Status);
    if (typedLast != UpperCase(validatedLast)) {
        Mark(result, "3", kCityStateZipChanged);
    } else if (!reply.AddressMatch) {
        if (military) {
            Mark(result, "A", kOnlyCityStateZip);
        } else {
            Mark(result, "X", kDoesNotExist);
            result.ValidatedBlock.clear();
        }
    } else if (typedStreet != result.ValidatedStreetLine) {
        if (military)
            Mark(result, "A", kOnlyCityStateZip);
        else
            Mark(result, "2", kStreetChanged);
    } else {
        result.ResultCode = "OK";
    }
}

// Either the cleansing text or the flag is enough. A military address becomes "A"; any other stays
// "X" and only its message changes.
void HandleStreetNotVerifiedReply(const AddressServiceReply& reply, bool military, AddressValidationResult& result) {
    const bool cityStateZipValid = reply.CleansingResult == kStreetNotVerified || reply.CityStateZipOk;
    if (!cityStateZipValid) return;
    if (military)
        Mark(result, "A", kOnlyCityStateZip);
    else
        result.ResultMessage = kInvalidLine2;
}

AddressValidationResult InterpretAddressReply(const AddressServiceReply& reply, const AddressRecord& typed,
                                              bool military) {
    AddressValidationResult result;
    result.StatusCode = reply.Status;
    if (reply.Status == 31 || reply.Status == 32) {
        AcceptValidatedReply(reply, result);
        CompareWithValidatedReply(reply, typed, military, result);
        return result;
    }
    // Set before the status 21 step, which returns without touching the result when city, state
    // and ZIP were not found valid.
    Mark(result, "X", reply.StatusMessage);
    if (reply.Status == 21) HandleStreetNotVerifiedReply(reply, military, result);
    return result;
}
