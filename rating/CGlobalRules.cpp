#include "rating/CGlobalRules.h"

const char* const CGlobalRules::kClassNames[CGlobalRules::kClassCount] = {
    "Priority Mail Intl Env",
    "Priority Mail Intl Medium Box",
    "Priority Mail Intl",
    "Priority Mail Express Intl",
    "Priority Mail Express Intl Env",
    "Priority Mail Express Intl Flat Rate Box",
    "Priority Mail Express Intl Flat Rate Padded Env",
    "First Class Mail Intl",
    "Mail Innovations Intl",
    "Priority Mail Intl Large Box",
    "Priority Mail Intl Small Box",
    "Priority Mail Intl DVD Box",
    "Priority Mail Intl Large Video Box",
    "First Class Mail Intl Flats",
    "Priority Mail Intl Padded Env",
};

CGlobalRules::CGlobalRules() : CClassRules(kClassNames, kClassCount, false) {}
