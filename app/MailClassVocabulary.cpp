/*
 * Holds the class and service names as fixed tables, with two text tests that sort names by how
 * they begin. The tables are constant data; the only logic is the prefix comparison, on which the
 * consolidator test rests.
 */
#include "app/MailClassVocabulary.h"

#include <cstring>

namespace vocabulary {

// The array size is part of the type, here and in the header: a surplus name fails to compile, but
// a removed one leaves a null pointer in the last place unless both counts are lowered.
const std::array<const char*, 22> kDomesticClasses = {
    "Priority Mail Express",
    "Priority Mail Express Flat Rate Env",
    "Priority Mail Express Flat Rate Legal Env",
    "Priority Mail Express Flat Rate Padded Env",
    "Priority Mail",
    "Priority Flat Rate Large Box",
    "Priority Flat Rate Medium Box",
    "Priority Flat Rate Small Box",
    "Priority Flat Rate Env",
    "Priority Flat Rate Legal Env",
    "Priority Flat Rate Padded Env",
    "Priority Flat Rate Game Board Box",
    "Priority Regional Box A",
    "Priority Regional Box B",
    "First Class Letter",
    "First Class Flats",
    "First Class Parcel",
    "Retail Ground",
    "Parcel Select",
    "Media Mail",
    "Library Mail",
    "Mail Innovations",
};

// Each name here starts with "DHL" or "Consolidator", which is what IsConsolidatorClass looks for;
// a new row needs one of these beginnings to be recognised.
const std::array<const char*, 15> kDomesticConsolidatorClasses = {
    "DHLGM SM BPM Ground",
    "DHLGM SM BPM Expedited",
    "DHLGM SM Catalog BPM Ground",
    "DHLGM SM Catalog BPM Expedited",
    "DHLGM SM Marketing Parcel Ground",
    "DHLGM SM Marketing Parcel Expedited",
    "DHLGM SM Media Mail Ground",
    "DHLGM SM Parcels Ground",
    "DHLGM SM Parcels Expedited",
    "DHLGM SM Parcel Plus Ground",
    "DHLGM SM Parcel Plus Expedited",
    "DHLGM SM Priority Mail",
    "DHLGM SM First Class Product",
    "DHLGM SM First Class Parcels",
    "Consolidator Parcel Select",
};

// "Priority Mail Intl" also begins the names of its box and envelope rows, so telling these apart
// takes a comparison of the whole name, not BeginsWith.
const std::array<const char*, 14> kInternationalClasses = {
    "Priority Mail Intl",
    "Priority Mail Intl Large Box",
    "Priority Mail Intl Medium Box",
    "Priority Mail Intl Small Box",
    "Priority Mail Intl DVD Box",
    "Priority Mail Intl Large Video Box",
    "Priority Mail Intl Env",
    "Priority Mail Intl Padded Env",
    "Priority Mail Express Intl",
    "Priority Mail Express Intl Env",
    "Priority Mail Express Intl Flat Rate Padded Env",
    "First Class Mail Intl",
    "First Class Mail Intl Flats",
    "Mail Innovations Intl",
};

// These rows are recognised by IsConsolidatorClass through their first word.
const std::array<const char*, 3> kInternationalConsolidatorClasses = {
    "Consolidator Intl Priority Airmail",
    "Consolidator Intl Surface Air Lift",
    "Consolidator Intl Generic CN22",
};

// "Live Animals" is the beginning of the poultry service's name too, so match services by the full
// text.
const std::array<const char*, 20> kSpecialServices = {
    "USPS Tracking/eDelCon",
    "Signature Confirmation",
    "Registered Mail",
    "Return Receipt",
    "Certified Mail",
    "Non Machinable",
    "Restricted Delivery",
    "Adult Signature Required",
    "Adult Signature Restricted Delivery",
    "Signature Required",
    "Saturday Delivery",
    "Sunday Delivery",
    "Holiday Delivery",
    "Priority Mail Express 10:30 Delivery",
    "Live Animals",
    "Live Animals, Day Old Poultry",
    "HazMat",
    "Cremated Remains",
    "Perishable Items",
    "Fragile Items",
};

const char kPayOnUseReturnLabel[] = "Pay-on-Use Returns Label";
const char kInsurance[] = "Insurance";

// A name shorter than the prefix does not match: "DH" against "DHL" is false. An empty prefix
// matches every name.
bool BeginsWith(const std::string& name, const char* prefix) {
    return name.compare(0, std::strlen(prefix), prefix) == 0;
}

bool IsConsolidatorClass(const std::string& name) {
    return BeginsWith(name, "Consolidator") || BeginsWith(name, "DHL");
}

}  // namespace vocabulary
