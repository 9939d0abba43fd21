/*
 * Translates a package's XML fields into the engine's numeric codes through lookup tables and a
 * few rules that depend on the class. The presence of ToCountry is settled first, because class
 * matching, size units, discount and options all branch on it. Service and shape must be final
 * before SetDiscount and the option rules, which read them. Absent fields read as empty text, so
 * numbers become 0 and switches stay off. FreeInsuranceValue works afterwards from the finished
 * question alone.
 */
#include "standins/zarvel/LabelQuestion.h"

#include <cmath>
#include <cstdlib>

namespace {

// A row applies only when both the code and the domestic or international side fit, with
// PARCELSELECT as the one exception made in QuestionFor.
struct ClassRow {
    const char* code;
    bool international;
    int service;
};

// Mail class codes of the job; "PARCELSELECT" on a consolidator label is
// Mail Innovations (service chosen by weight abroad).
const ClassRow kClasses[] = {
    {"PRIORITYEXPRESS", false, 3}, {"PRIORITY", false, 2},      {"CRITICALMAIL", false, 44},
    {"FIRST", false, 1},           {"STANDARDPOST", false, 74}, {"RETAILGROUND", false, 74},
    {"PARCELSELECT", false, 43},   {"MEDIAMAIL", false, 24},    {"LIBRARYMAIL", false, 25},
    {"INTLEXPRESS", true, 28},     {"INTLPRIORITY", true, 30},  {"INTLFIRST", true, 42},
};

// A package type without a row leaves the question's default shape, 3, the same as RECTPARCEL.
struct ShapeRow {
    const char* packageType;
    int shape;
};

const ShapeRow kShapes[] = {
    {"ENVELOPE", 1},          {"FLAT", 2},
    {"RECTPARCEL", 3},        {"NONRECTPARCEL", 4},
    {"FLATRATEENVELOPE", 5},  {"FLATRATEBOX", 6},
    {"FLATRATELARGEBOX", 8},  {"FLATRATESMALLBOX", 9},
    {"FLATRATEPADDEDENVELOPE", 10}, {"FLATRATELEGALENVELOPE", 11},
    {"REGIONALRATEBOXA", 12}, {"REGIONALRATEBOXB", 13},
    {"FLATRATEDVDBOX", 18},   {"FLATRATELARGEVIDEOBOX", 19},
    {"FLATRATELARGEBOARDGAMEBOX", 20}, {"REGIONALRATEBOXC", 21},
};

// Services attributes and delivery options that the combined fee prices.
struct OptionRow {
    // A row's bit is set when the named child element carries the attribute with exactly the `on`
    // text. Each bit is a separate power of two, so rows combine by OR.
    const char* element;
    const char* attribute;
    const char* on;
    int bit;
};

// Services whose bit depends on the class, such as SignatureConfirmation, RegisteredMail and
// CertifiedMail, are not listed here; QuestionFor handles them itself.
const OptionRow kDomesticOptions[] = {
    {"Services", "USPSTracking", "ON", 512},
    {"Services", "ReturnReceipt", "ON", 128},
    {"Services", "RestrictedDelivery", "ON", 8},
    {"Services", "AdultSignatureRequired", "ON", 131072},
    {"Services", "AdultSignatureRestricted", "ON", 262144},
    {"PriorityMailExpressDeliveryOptions", "PriorityMailExpress1030", "TRUE", 1048576},
};

const OptionRow kInternationalOptions[] = {
    {"Services", "USPSTracking", "ON", 512},
    {"Services", "SignatureConfirmation", "ON", 8192},
    {"Services", "ReturnReceipt", "ON", 128},
    {"Services", "RestrictedDelivery", "ON", 8},
};

// A missing element counts as no match, and the comparison is case-sensitive: "on" does not equal
// "ON".
bool Is(const XmlElement& package, const char* element, const char* attribute, const char* value) {
    const XmlElement* child = package.Child(element);
    return child && child->Attribute(attribute) == value;
}

// Rounds to the nearest tenth, halves away from zero: "3.25" gives 32.5 and so 33. Empty text
// gives 0.
int Tenths(const std::string& text) { return static_cast<int>(std::lround(std::atof(text.c_str()) * 10.0)); }
int Hundredths(const std::string& text) { return static_cast<int>(std::atof(text.c_str()) * 100.0); }
// Rounds up to whole inches, so 12.25 becomes 13. The tiny subtraction keeps a value a hair above
// a whole number, such as 12.0000000001, at 12.
int WholeInches(const std::string& text) { return static_cast<int>(std::ceil(std::atof(text.c_str()) - 1e-9)); }

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The meter's discount value of a class, by class and package type.
void SetDiscount(LabelQuestion& q, const std::string& code, const std::string& type) {
    // Reads q.service and q.shape, so both must be set before the call. A class that matches no
    // branch keeps an empty discount name and classification 0.
    const bool envelope = type == "FLATRATEENVELOPE" || type == "FLATRATELEGALENVELOPE";
    if (q.international) {
        q.discount = q.service == 28 ? "EMIDiscount" : q.service == 30 ? "PMIDiscount" : "FCMIDiscount";
    } else if (code == "PRIORITYEXPRESS") {
        q.discount = envelope || type == "FLATRATEPADDEDENVELOPE" ? "EMFlatDiscount" : "EMParcelDiscount";
    } else if (code == "PRIORITY") {
        // The first 12 characters are the length of "REGIONALRATE", so boxes A, B and C all match.
        q.discount = type.compare(0, 12, "REGIONALRATE") == 0 ? "RRBDiscount" : envelope ? "PMFlatDiscount"
                                                                                          : "PMParcelDiscount";
    } else if (code == "FIRST") {
        q.discount = q.shape == 1 || q.shape == 2 ? "FCRetailDiscount" : "FCParcelDiscount";
    } else if (q.service == 74) {
        q.discount = "SPDiscount";
    } else if (q.service == 43) {
        q.discount = "PSDiscount";
    } else if (q.service == 24) {
        q.discount = "MMDiscount";
    } else if (q.service == 25) {
        q.discount = "LMDiscount";
    } else if (code == "CRITICALMAIL") {
        // Leaves the discount name empty, which makes Price use this fixed classification instead
        // of a meter value.
        q.fixedDiscount = 2;
    }
}

}  // namespace

LabelQuestion QuestionFor(const XmlElement& package) {
    LabelQuestion q;
    const std::string code = package.ChildText("MailClass");
    const std::string type = package.ChildText("PackageType");
    q.international = package.Child("ToCountry") != nullptr;
    const bool consolidator = package.ChildText("IsConsolidatorLabel") == "TRUE";
    q.weightTenths = Tenths(package.ChildText("WeightOz"));
    q.feeWeightTenths = q.weightTenths;
    for (const ClassRow& row : kClasses) {
        // PARCELSELECT has only a domestic row, but is let through abroad as well so that the
        // consolidator rule below can replace its service. An unknown code matches nothing and
        // leaves `priced` false.
        if (code != row.code || (row.international != q.international && code != "PARCELSELECT")) continue;
        q.priced = true;
        q.service = row.service;
    }
    // The limit is 640 tenths, or 64 ounces: a consolidator parcel abroad of 640 gets service 42,
    // one of 641 gets 30. Domestic ones get 6.
    if (code == "PARCELSELECT" && consolidator) q.service = q.international ? (q.weightTenths <= 640 ? 42 : 30) : 6;
    // Withdraws the match made in the loop: abroad, this code has a price only on a consolidator
    // label.
    if (q.international && code == "PARCELSELECT" && !consolidator) q.priced = false;
    for (const ShapeRow& row : kShapes)
        if (type == row.packageType) q.shape = row.shape;
    const bool signature = Is(package, "Services", "SignatureConfirmation", "ON");
    // With a signature Critical Mail becomes a service of its own, which is why the signature bit
    // is left out for it further down.
    if (code == "CRITICALMAIL" && signature) q.service = 46;
    SetDiscount(q, code, type);

    const std::string length = package.ChildText("Length"), width = package.ChildText("Width"),
                      depth = package.ChildText("Depth");
    // The units differ by destination: a length of "12.5" is 1250 at home and 13 abroad.
    q.length = q.international ? WholeInches(length) : Hundredths(length);
    q.width = q.international ? WholeInches(width) : Hundredths(width);
    q.height = q.international ? WholeInches(depth) : Hundredths(depth);
    q.machinable = package.ChildText("NonMachinable") == "TRUE" ? 0 : 1;
    q.dateAdvance = std::atoi(package.ChildText("DateAdvance").c_str());
    q.state = package.ChildText("ToState");
    q.declaredCents = static_cast<int>(std::atof(package.ChildText("Value").c_str()) * 100.0);

    // One attribute names the insurer, so "ON" (an option bit) and "Corvana" (the maker's
    // insurance) exclude each other.
    const std::string insured = package.Child("Services") ? package.Child("Services")->Attribute("InsuredMail") : "";
    const bool registered = Is(package, "Services", "RegisteredMail", "ON");
    if (q.international) {
        q.country = package.ChildText("ToCountry");
        q.postalCode = package.ChildText("ToPostalCode");
        q.documents = Upper(package.ChildText("ContentsType")) == "DOCUMENTS";
        for (const OptionRow& row : kInternationalOptions)
            if (Is(package, row.element, row.attribute, row.on)) q.options |= row.bit;
        // Abroad, registration sets its bit only for service 42, yet it rules out the maker's
        // insurance for every service.
        if (registered && q.service == 42) q.options |= 1;
        if (insured == "ON") q.options |= q.service == 28 ? 1024 : 2;
        q.makerInsuranceFlag =
            q.service == 28 || (q.service == 42 && q.shape == 3 && Is(package, "Services", "USPSTracking", "ON"));
    } else {
        q.country = "UNITED STATES";
        const std::string zip = package.ChildText("ToPostalCode");
        // "12345-6789" becomes "12345"; without a dash, find returns npos and the whole text is
        // kept.
        q.postalCode = zip.substr(0, zip.find('-'));
        for (const OptionRow& row : kDomesticOptions)
            if (Is(package, row.element, row.attribute, row.on)) q.options |= row.bit;
        // The signature of Critical Mail is priced in its class.
        if (signature && code != "CRITICALMAIL") q.options |= 8192;
        // Registered and certified bits are set only for services 1 and 2; for other domestic
        // services these attributes add no bit.
        if (q.service == 1 || q.service == 2) {
            if (registered) q.options |= 1;
            if (Is(package, "Services", "CertifiedMail", "ON")) q.options |= 4;
        }
        // Sunday and holiday delivery share one bit, so asking for both is the same as asking for
        // one.
        if (Is(package, "PriorityMailExpressDeliveryOptions", "SundayDelivery", "TRUE") ||
            Is(package, "PriorityMailExpressDeliveryOptions", "HolidayDelivery", "TRUE"))
            q.options |= 32768;
        const std::string contents = package.ChildText("SpecialContents");
        if (contents == "LiveAnimalsDayOldPoultry") q.options |= 2097152;
        if (contents == "Fragile") q.options |= 8388608;
        // Insurance has its own bit for express, 1024 for service 3 here and 28 abroad, and 2 for
        // the rest.
        if (insured == "ON") q.options |= q.service == 3 ? 1024 : 2;
        // Zero only for service 1 in shape 1 or 2; each other domestic combination gives 1.
        q.makerInsuranceFlag = !(q.service == 1 && (q.shape == 1 || q.shape == 2));
    }
    // Registered Mail carries its own insurance: the maker's is not sold with it.
    q.makerInsurance = insured == "Corvana" && q.declaredCents > 0 && !registered;
    return q;
}

std::string FreeInsuranceValue(const LabelQuestion& q) {
    // Services 1 at home and 42 abroad name no threshold whatever their shape, so Price passes 0
    // free cents for them.
    if ((!q.international && q.service == 1) || (q.international && q.service == 42)) return "";
    switch (q.shape) {
    case 1:
        return q.international ? "" : "PMParcelFreeInsuranceThreshold";
    case 3:
        return "PMParcelFreeInsuranceThreshold";
    case 5: case 6: case 8: case 9: case 10: case 11: case 20:
        return "PMFlatFreeInsuranceThreshold";
    case 14:
        return q.international ? "" : "PMFlatFreeInsuranceThreshold";
    // These two shapes have a threshold only abroad, the reverse of shape 1, which has one only at
    // home.
    case 18: case 19:
        return q.international ? "PMFlatFreeInsuranceThreshold" : "";
    case 12: case 13: case 21:
        return "PMRRBFreeInsuranceThreshold";
    default:
        return "";
    }
}
