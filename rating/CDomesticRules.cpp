#include "rating/CDomesticRules.h"

#include "foundation/TextCase.h"

const char* const CDomesticRules::kClassNames[CDomesticRules::kClassCount] = {
    "Priority Mail Express",
    "Priority Mail Express Flat Rate Env",
    "Priority Mail Express Flat Rate Legal Env",
    "Priority Mail Express Flat Rate Box",
    "Priority Mail Express Flat Rate Padded Env",
    "Priority Mail",
    "Priority Flat Rate Medium Box",
    "Priority Flat Rate Env",
    "First Class Letter",
    "First Class Flats",
    "First Class Parcel",
    "Retail Ground",
    "Parcel Select",
    "Media Mail",
    "Library Mail",
    "Mail Innovations",
    "Priority Flat Rate Large Box",
    "Priority Flat Rate Small Box",
    "Priority Regional Box A",
    "Priority Regional Box B",
    "Priority Regional Box C",
    "Priority Flat Rate Padded Env",
    "Priority Flat Rate Legal Env",
    "Critical Mail Letter",
    "Critical Mail Flats",
    "Priority Flat Rate Game Board Box",
};

CDomesticRules::CDomesticRules() : CClassRules(kClassNames, kClassCount, true) {}

std::string CDomesticRules::CanonicalName(const std::string& className) const {
    // Retail Ground's former name still addresses its rules.
    if (EqualsNoCase(className, "Standard Post")) return "Retail Ground";
    return className;
}
