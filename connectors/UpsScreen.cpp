/*
 * Turns the texts of WorldShip's controls into a ShipmentRecord and decides when such a record is
 * to be written. The version class selects a table of control names, ReadUpsScreen fetches each
 * control through the caller's reader, and the helpers then tidy the phone, address and ZIP. The
 * reader is the only way to the screen, so the rules work on plain texts. UpsWriteRule is separate
 * and keeps a count between polls: Decide comes first, then the write, then Done with its outcome.
 */
#include "connectors/UpsScreen.h"

#include "connectors/ExchangeFileText.h"
#include "foundation/TextTrim.h"
#include "framework/Format.h"

#include <cctype>
#include <cstdlib>

namespace {

// The poll that sees the change counts as 1, so the fourth quiet poll after it is the first to
// force a write.
const int kWeightSettlePolls = 5;

// One row per generation of WorldShip's screens.
const UpsControlNames kGeneration6To8 = {
    "Edit4447", "Edit4450", "Combo3066", "Combo3102", "Edit3105", "Edit3107", "Edit3108", "Edit3109", "Edit3114",
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    "Edit6177",
    "Edit3961", nullptr, "Edit3071", nullptr, "Edit3073", "Edit3075", "Edit3077",
    "Edit3110", "Combo3111", "3112", "Combo3113", "3079", nullptr, "Edit3079"};
const UpsControlNames kGeneration9To15 = {
    "Edit14447", "Edit14450", "Combo13066", "Combo13102", "Edit13105", "Edit13107", "Edit13108", "Edit13109",
    "Edit13114",
    "Edit17344", "Edit17345", "Edit17346", "Check13083", "Edit14112", "Combo13074",
    "Edit16673",
    "Edit13961", "Combo13897", "Edit13071", "Combo15321", "Edit13073", "Edit13075", "Edit13077",
    "Edit13110", "Combo13111", "13112", "Combo13113", "13079", nullptr, "Edit13079"};
// Differs from the generation before it in the controls of the first two references and in having
// a weight unit.
const UpsControlNames kGeneration16 = {
    "Edit14447", "Edit14450", "Combo13066", "Combo13102", "Edit13105", "Edit13107", "Edit13108", "Edit13109",
    "Edit13114",
    "Edit17344", "Edit17345", "Edit17346", "Check13083", "Edit14112", "Combo13074",
    "Edit16673",
    "Edit13193", "Combo13897", "Edit13194", "Combo15321", "Edit13073", "Edit13075", "Edit13077",
    "Edit13110", "Combo13111", "13112", "Combo13113", "13079", "16602", "Edit13079"};

std::string UpperCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void SplitAtHyphen(const std::string& text, std::string& before, std::string& after) {
    const size_t hyphen = text.find('-');
    // `before` may be the same string as `text`, as in SplitUpsZip, so the part after the hyphen
    // has to be taken before `before` is overwritten. "09012-1234" gives "09012" and "1234".
    after = text.substr(hyphen + 1);
    before = text.substr(0, hyphen);
}

bool OneOf(const std::string& text, const char* const (&choices)[3]) {
    for (const char* choice : choices)
        if (text == choice) return true;
    return false;
}

}  // namespace

// Versions 8.5 to 13 share class 9, and from 14 on the class is the major number itself: 8.4 gives
// 8, 8.5 gives 9, 12.0 gives 9 and 14.0 gives 14.
int UpsVersionClass(int major, int minor) {
    if (major <= 6) return 6;
    if (major == 7) return 7;
    if (major == 8) return minor <= 4 ? 8 : 9;
    if (major <= 13) return 9;
    return major;
}

const char* UpsWindowTitle(int versionClass) {
    // \xAE is the registered sign in the Windows Western code page. The space after the first one
    // also ends the hex escape.
    return versionClass == 6 ? "UPS OnLine\xAE WorldShip\xAE" : "UPS WorldShip";
}

UpsControlNames UpsControlsFor(int versionClass, int buildNumber) {
    // The table is copied, so the changes below for single versions leave the shared constants as
    // they are.
    UpsControlNames names = versionClass >= 16 ? kGeneration16 : versionClass >= 9 ? kGeneration9To15 : kGeneration6To8;
    if (versionClass == 6) names.email = nullptr;
    // One version-14 screen holds the city in a control without a usable id.
    if (versionClass == 14 && buildNumber == 8) names.city = "Edit#1;1;1;29;1;22";
    return names;
}

// An empty masked field such as "(   )    -" holds only punctuation and blanks and becomes empty.
// A phone with anything else in it is returned with its punctuation.
std::string CleanUpsPhone(const std::string& phone) {
    std::string digits;
    for (char c : phone)
        if (c != '(' && c != ')' && c != '-' && c != '[' && c != ']') digits += c;
    return TrimLeadingWhiteSpace(digits).empty() ? std::string() : phone;
}

// Address2 moves up into Address1 and Address3 into Address2. "1 Main St", "Suite 5", "Dock 2"
// become "1 Main St Suite 5", "Dock 2" and an empty third line. With Address2 empty, Address1
// stays as it is and Address3 still moves up.
void MergeUpsAddressLines(ShipmentRecord& r) {
    if (!r.Address2.empty()) {
        r.Address1 += " " + r.Address2;
        r.Address2.clear();
    }
    if (r.Address2.empty()) {
        r.Address2 = r.Address3;
        r.Address3.clear();
    }
}

void SplitUpsZip(const std::string& zipText, ShipmentRecord& r) {
    static const char* const kPrefixes[3] = {"APO ", "FPO ", "DPO "};
    static const char* const kCodes[3] = {"AE ", "AP ", "AA "};
    const std::string zip = TrimWhiteSpace(zipText);
    // With an empty state, a ZIP of "-" and the city "APO AE 09012-1234", the record ends as city
    // "APO", state "AE", postal code "09012" and Zip4 "1234". Case does not matter, since prefix
    // and code are compared in upper case.
    if (r.State.empty() && zip == "-") {
        // WorldShip's empty masked ZIP field: a military address carries its ZIP in the city.
        const std::string prefix = UpperCase(r.City.substr(0, 4));
        if (!OneOf(prefix, kPrefixes)) return;
        // The prefix matched, so the city has at least four characters and substr cannot throw.
        const std::string rest = TrimLeadingWhiteSpace(r.City.substr(4));
        r.PostalCode = TrimLeadingWhiteSpace(rest.size() > 3 ? rest.substr(3) : std::string());
        const std::string code = UpperCase(rest.substr(0, 3));
        if (!OneOf(code, kCodes)) return;
        if (r.PostalCode.find('-') != std::string::npos) SplitAtHyphen(r.PostalCode, r.PostalCode, r.Zip4);
        r.City = prefix.substr(0, 3);
        r.State = code.substr(0, 2);
        return;
    }
    // An empty mask beside a filled state leaves PostalCode and Zip4 untouched.
    if (zip == "-") return;
    // A ZIP without its extension, "12345-", gives "12345" and an empty Zip4.
    if (zip.find('-') != std::string::npos)
        SplitAtHyphen(zip, r.PostalCode, r.Zip4);
    else
        r.PostalCode = zip;
}

bool ReadUpsScreen(const ControlReader& read, int versionClass, int buildNumber, const std::string references[5],
                   ShipmentRecord& r) {
    // City, state, ZIP, country and weight must be read before SplitUpsZip, which looks at the
    // city and state to interpret the ZIP.
    const UpsControlNames names = UpsControlsFor(versionClass, buildNumber);
    const bool newer = versionClass >= 9;
    std::string package, count;
    // Below class 9 the package numbers go into locals: they are still checked, but the record's
    // two package fields stay empty.
    read(newer ? r.CurrentPackage : package, names.currentPackage);
    read(newer ? r.PackageCount : count, names.packageCount);
    // atoi gives 0 for an empty or non-numeric text, so a control that could not be read does not
    // stop the shipment.
    if (std::atoi((newer ? r.CurrentPackage : package).c_str()) > 1 ||
        std::atoi((newer ? r.PackageCount : count).c_str()) > 1)
        return false;  // multi-package shipments are not taken over

    const struct {
        std::string& field;
        const char* name;
    } plain[] = {
        {r.Service, names.service},   {r.Company, names.company},   {r.Name, names.name},
        {r.Address1, names.address1}, {r.Address2, names.address2}, {r.Address3, names.address3},
        {r.Phone, names.phone},       {r.Length, names.length},     {r.Width, names.width},
        {r.Height, names.height},     {r.Residential, names.residential}, {r.Value, names.value},
        {r.Billing, names.billing},
    };
    for (const auto& control : plain)
        if (control.name) read(control.field, control.name);
    r.Phone = CleanUpsPhone(r.Phone);
    if (names.email) read(r.Email, names.email);
    MergeUpsAddressLines(r);

    const char* const referenceNames[5] = {names.reference1, names.reference2, names.reference3, names.reference4,
                                           names.reference5};
    const char* const fallbacks[5] = {names.reference1Fallback, names.reference2Fallback, nullptr, nullptr, nullptr};
    for (int i = 0; i < 5; ++i) {
        std::string text;
        read(text, referenceNames[i]);
        if (newer && fallbacks[i]) {
            while (!text.empty() && text.back() == ' ') text.pop_back();
            if (text.empty()) read(text, fallbacks[i]);
        }
        // A key that names no field drops the text. When two references carry the same key the
        // later one wins, even with an empty text.
        if (std::string* field = FieldForReferenceKey(r, references[i])) *field = text;
    }

    std::string zip;
    read(r.City, names.city);
    read(r.State, names.state);
    read(zip, names.zip);
    read(r.Country, names.country);
    read(r.Weight, names.weight);
    if (names.weightUnit) {
        std::string unit;
        read(unit, names.weightUnit);
        // A weight of "8.0" in ounces becomes "0.5000" pounds.
        if (unit.find("(oz)") != std::string::npos)
            r.Weight = fw::Format("%.4f", ReadLeadingDecimal(r.Weight) * 0.0625);  // ounces to pounds
    }
    SplitUpsZip(zip, r);
    return true;
}

UpsWrite UpsWriteRule::Decide(bool postalCodeChanged, bool weightChanged) {
    // A new postal code outranks a weight change and also ends a count that is still running.
    if (postalCodeChanged) {
        counter = 0;
        return UpsWrite::Always;
    }
    if (weightChanged) {
        counter = 1;
        return UpsWrite::IfChanged;
    }
    if (counter <= 0) return UpsWrite::IfChanged;
    // After a change sets the counter to 1, quiet polls take it to 2, 3 and 4 with IfChanged, and
    // at 5 the write is forced.
    ++counter;
    return counter < kWeightSettlePolls ? UpsWrite::IfChanged : UpsWrite::Forced;
}

void UpsWriteRule::Done(UpsWrite write, bool written) {
    // A forced write that failed leaves the counter running, so the next quiet poll forces it
    // again.
    if (write == UpsWrite::Forced && written) counter = 0;
}
