#include "setup/TranslationTargets.h"

const std::vector<std::string>& TranslationMailClasses() {
    static const std::vector<std::string> names = {
        "Priority Mail Express", "Priority Mail Express Flat Rate Env", "Priority Mail Express Flat Rate Legal Env",
        "Priority Mail Express Flat Rate Padded Env", "Priority Mail", "Priority Flat Rate Large Box",
        "Priority Flat Rate Medium Box", "Priority Flat Rate Small Box", "Priority Flat Rate Env",
        "Priority Flat Rate Legal Env", "Priority Flat Rate Padded Env", "Priority Flat Rate Game Board Box",
        "Priority Regional Box A", "Priority Regional Box B", "First Class Letter", "First Class Flats",
        "First Class Parcel", "Retail Ground", "Parcel Select", "Media Mail", "Library Mail",
        "DHLGM SM BPM Ground", "DHLGM SM BPM Expedited", "DHLGM SM Catalog BPM Ground",
        "DHLGM SM Catalog BPM Expedited", "DHLGM SM Marketing Parcel Ground", "DHLGM SM Marketing Parcel Expedited",
        "DHLGM SM Media Mail Ground", "DHLGM SM Parcels Ground", "DHLGM SM Parcels Expedited",
        "DHLGM SM Parcel Plus Ground", "DHLGM SM Parcel Plus Expedited", "DHLGM SM Priority Mail",
        "DHLGM SM First Class Product", "DHLGM SM First Class Parcels", "Consolidator Parcel Select",
        "Priority Mail Intl", "Priority Mail Intl Large Box", "Priority Mail Intl Medium Box",
        "Priority Mail Intl Small Box", "Priority Mail Intl DVD Box", "Priority Mail Intl Large Video Box",
        "Priority Mail Intl Env", "Priority Mail Intl Padded Env", "Priority Mail Express Intl",
        "Priority Mail Express Intl Env", "Priority Mail Express Intl Flat Rate Box",
        "Priority Mail Express Intl Flat Rate Padded Env", "First Class Mail Intl", "First Class Mail Intl Flats",
        "Consolidator Intl Priority Airmail", "Consolidator Intl Surface Air Lift", "Consolidator Intl Generic CN22"};
    return names;
}

const std::vector<std::string>& TranslationTrackingTypes() {
    static const std::vector<std::string> types = {"USPS Tracking/eDelCon", "Signature Confirmation"};
    return types;
}
