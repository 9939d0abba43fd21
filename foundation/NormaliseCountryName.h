#pragma once
// The country of a ship-to address as rating and the label job take it: a
// rate country (the destination name international rating passes on) and a
// sub-region (a territory code, or the name the label program prints).
#include <string>

struct NormalisedCountry {
    std::string rateCountry;
    std::string subRegion;
};

// Looks the upper-cased text up in the table of other names; a name the
// table does not know gives its upper-cased self for both.
NormalisedCountry NormaliseCountryName(const std::string& countryEntered);
