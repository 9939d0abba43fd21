/*
 * Turns text read from the shipping program into the fields of a shipment record. The rules keep
 * no state between calls and share just the small helpers at the top. NormaliseFedExShipment is
 * the one that edits a whole record in place, along with the raw ZIP. It settles a military city
 * first, because that step can supply the ZIP which the later split works on.
 */
#include "connectors/FedExText.h"

#include "foundation/TextTrim.h"
#include "framework/Format.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// The unsigned char cast keeps bytes above 127 in the range std::toupper accepts; a negative char
// would be undefined behaviour.
std::string UpperCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// From `from` on; empty when the text is shorter.
std::string From(const std::string& text, size_t from) { return from < text.size() ? text.substr(from) : std::string(); }

struct ServiceName {
    int code;
    const char* domestic;       // null: not a domestic code
    const char* international;  // null: not an international code
};

const ServiceName kServiceNames[] = {
    {1, "FedEx Priority Overnight", "FedEx International Priority"},
    {3, "FedEx 2Day", "FedEx International Economy"},
    {5, "FedEx Standard Overnight", nullptr},
    {6, "FedEx First Overnight", "FedEx International First"},
    {17, nullptr, "FedEx International Economy Direct Distribution"},
    {18, nullptr, "FedEx International Priority Direct Distribution"},
    {20, "FedEx Express Saver", nullptr},
    {39, "FedEx First Overnight Freight", nullptr},
    {49, "FedEx 2Day AM", nullptr},
    {70, "FedEx 1Day Freight", "FedEx International Priority Freight"},
    {80, "FedEx 2Day Freight", nullptr},
    {83, "FedEx 3Day Freight", nullptr},
    {84, nullptr, "FedEx International Priority Direct Distribution Freight"},
    {86, nullptr, "FedEx International Economy Freight"},
    {90, "FedEx Home Delivery", nullptr},
    {92, "FedEx Ground Service", "FedEx International Ground"},
    {95, "FedEx SmartPost", nullptr},
    {951, "FedEx SmartPost Bound Printed Matter", nullptr},
    {952, "FedEx SmartPost Media", nullptr},
};

bool EqualsNoCase(const std::string& a, const char* b) { return UpperCase(a) == UpperCase(b); }

}  // namespace

int FedExVersionFromTitle(const std::string& title) {
    // The three characters of the mark are skipped before the number is read, so "v.3407" after a
    // blank gives 3407, and text after the digits is ignored.
    const size_t mark = title.find(" v.");
    if (mark == std::string::npos) return 0;
    return std::atoi(title.c_str() + mark + 3);  // white space, a sign, digits
}

std::string CleanFedExCountryName(const std::string& country) {
    std::string cleaned;
    // A " - " at index 2 marks the form with the code first. Other text of five or more characters
    // loses its last five, and shorter text leaves the result empty.
    if (country.size() >= 5 && country.compare(2, 3, " - ") == 0)
        cleaned = country.substr(5);  // "US - United States"
    else if (country.size() >= 5)
        cleaned = country.substr(0, country.size() - 5);  // "United States - US"
    std::string result;
    for (char c : cleaned)
        if (c != '*') result += c;
    return result;
}

std::string CleanFedExService(const std::string& service) {
    if (service.compare(0, 14, "Select service") == 0 && service.size() >= 14) return std::string();
    return From(service, 4);
}

std::string CleanFedExState(const std::string& state) { return state.substr(0, 2); }

std::string FedExServiceCodeToName(const std::string& service, const std::string& country) {
    // Text without a leading number reads as 0, which no row has, so such a service comes back
    // unchanged.
    const int code = std::atoi(service.c_str());
    const bool domestic = EqualsNoCase(country, "United States");
    for (const ServiceName& name : kServiceNames) {
        if (name.code != code) continue;
        // Code 92 gives "FedEx Ground Service" at home and "FedEx International Ground" abroad.
        // Code 5 has no international name, so abroad the caller gets "5" back.
        const char* text = domestic ? name.domestic : name.international;
        return text ? text : service;
    }
    return service;
}

void SplitFedExDimensions(const std::string& text, std::string& length, std::string& width, std::string& height) {
    std::string rest = text;
    // For "12 x 10 x 8 in" the first "x" is at 3: the length is the two characters before the
    // blank, and the text goes on at index 5 with "10 x 8 in". The second round takes "10" and
    // leaves "8 in" for the height.
    for (std::string* part : {&length, &width}) {
        const size_t x = rest.find('x');
        // The blank before the "x" is not part of the number; nor are the "x"
        // and the blank after it part of what follows.
        *part = x != std::string::npos && x >= 1 ? rest.substr(0, x - 1) : std::string();
        rest = From(rest, x == std::string::npos ? 1 : x + 2);
    }
    const size_t blank = rest.find(' ');
    height = blank == std::string::npos ? std::string() : rest.substr(0, blank);
}

std::string FedExResidentialFlag(const std::string& value) { return value == "Y" ? "checked" : ""; }

void NormaliseFedExShipment(ShipmentRecord& r, std::string& rawZip) {
    rawZip = TrimWhiteSpace(rawZip);

    // A military address carries its ZIP in the city: "APO AE 09012".
    const std::string prefix = UpperCase(r.City.substr(0, 4));
    if (prefix == "APO " || prefix == "FPO " || prefix == "DPO ") {
        const std::string rest = TrimLeadingWhiteSpace(From(r.City, 4));
        // In the example the rest is "AE 09012": its first three characters trim to "AE", and what
        // follows them is the ZIP.
        const std::string militaryZip = TrimLeadingWhiteSpace(From(rest, 3));
        const std::string code = UpperCase(TrimTrailingWhiteSpace(rest.substr(0, 3)));
        if (code == "AE" || code == "AP" || code == "AA") {
            // A ZIP that was read separately wins over the one in the city; "-" counts as none.
            if (rawZip.empty() || rawZip == "-") rawZip = militaryZip;
            r.City = prefix.substr(0, 3);
            r.State = code;
        }
    }

    // Without a usable ZIP the record keeps the postal code and Zip4 it came with.
    if (!rawZip.empty() && rawZip != "-") {
        const size_t hyphen = rawZip.find('-');
        if (hyphen != std::string::npos) {
            r.PostalCode = rawZip.substr(0, hyphen);
            r.Zip4 = rawZip.substr(hyphen + 1);
        } else if (rawZip.size() == 9) {
            r.PostalCode = rawZip.substr(0, 5);
            r.Zip4 = rawZip.substr(5);
        } else {
            r.PostalCode = rawZip;
            r.Zip4.clear();
        }
    }

    std::string digits;
    // strchr also finds the terminating null, so a null character in the phone is dropped along
    // with the brackets and hyphens.
    for (char c : r.Phone)
        if (!std::strchr("()-[]", c)) digits += c;
    size_t blanks = 0;
    while (blanks < digits.size() && digits[blanks] == ' ') ++blanks;
    digits = digits.substr(blanks);
    if (digits.empty())
        r.Phone.clear();
    else if (digits == r.Phone && digits.size() == 10)
        r.Phone = fw::Format("(%s) %s-%s", digits.substr(0, 3).c_str(), digits.substr(3, 3).c_str(),
                             digits.substr(6).c_str());

    r.PostalCode = TrimWhiteSpace(r.PostalCode);
}

std::string FedExLabelRelativeName(const std::string& kind, const std::string& labelPath, int offset) {
    const size_t last = labelPath.rfind(';');
    if (last == std::string::npos) return std::string();
    // The last path number is the label's position among its siblings. Kind "Edit", path
    // "1;1;2;30" and offset -13 give "Edit#1;1;2;17".
    const int index = std::atoi(labelPath.c_str() + last + 1);
    return fw::Format("%s#%s;%d", kind.c_str(), labelPath.substr(0, last).c_str(), index + offset);
}
