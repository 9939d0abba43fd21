/*
 * Turns a country name as entered into the name used for rating and a sub-region, by one pass
 * through a fixed table of other spellings, islands and territories. The entry is upper-cased and
 * the first row that matches decides; a row without a sub-region repeats the rate country. "Guam"
 * gives "United States" with "GU", "Holland" gives "Netherlands" with "Holland", and "England"
 * gives "United Kingdom" twice. A name with no row is not an error: it comes back upper-cased in
 * both places.
 */
#include "foundation/NormaliseCountryName.h"

#include "foundation/TextCase.h"

namespace {

const char kUnitedStates[] = "United States";
const char kBritishVirginIslands[] = "British Virgin Islands";
const char kUnitedKingdom[] = "United Kingdom";
// Rate country of three rows, each with the shorter sub-region "St Vincent".
const char kStVincent[] = "Saint Vincent and the Grenadines";

// One row of the table. Its texts are literals or the constants above, so the pointers stay valid
// for the whole run.
struct CountryName {
    // Compared with the upper-cased entry, so a key with a small letter would not match. Blanks
    // and punctuation count: "U.S.A." and "USA" need a row each.
    const char* key;         // upper case
    // True only for MACEDONIA and SOUTH SUDAN, so "Republic of South Sudan" is found too. As a
    // part of the text, "US" would also hit "AUSTRIA", and "CONGO" would catch "CONGO DEM. REP.
    // OF" before its own row is reached.
    bool contains;           // matches anywhere in the text, else the whole text
    const char* rateCountry;
    // Where the rate country is the United States, this is a two-letter code or the country's own
    // name.
    const char* subRegion;   // null: the rate country
};

// In key order: the two "contains" rows are tried where they stand.
const CountryName kCountryNames[] = {
    {"AMERICAN SAMOA", false, kUnitedStates, "AS"},
    {"ANTIGUA", false, "Antigua and Barbuda", nullptr},
    {"BARBUDA", false, "Antigua and Barbuda", nullptr},
    {"BONAIRE", false, "Curacao", "Bonaire"},
    {"BOSNIA", false, "Bosnia-Herzegovina", nullptr},
    {"BRUNEI", false, "Brunei Darussalam", nullptr},
    {"CANARY ISLANDS", false, "Spain", "Canary Islands"},
    {"CAPE VERDE ISLAND", false, "Cape Verde", nullptr},
    {"CHANNEL ISLANDS", false, "Channel Islands", "CA"},
    {"CHINA, PEOPLE'S REPUBLIC OF", false, "China", nullptr},
    {"CONGO", false, "Congo, Republic of the", nullptr},
    {"CONGO DEM. REP. OF", false, "Congo, Democratic Republic of the", nullptr},
    {"CONGO, THE DEMOCRATIC REPUBLIC OF", false, "Congo, Democratic Republic of the", nullptr},
    {"COOK ISLANDS", false, "New Zealand", "Cook Islands"},
    {"COTE D' IVOIRE", false, "Cote d'Ivoire (Ivory Coast)", nullptr},
    {"CURACAO", false, "Curacao", "Curacao"},
    {"EAST TIMOR", false, "Indonesia", "Timor Leste"},
    {"ENGLAND", false, kUnitedKingdom, nullptr},
    {"FAEROE ISLANDS", false, "Faroe Islands", nullptr},
    {"GEORGIA", false, "Georgia, Republic of", nullptr},
    {"GRAND CAYMAN", false, "Cayman Islands", nullptr},
    {"GREAT THATCH ISLAND", false, kBritishVirginIslands, nullptr},
    {"GREAT TOBAGO ISLANDS", false, kBritishVirginIslands, nullptr},
    {"GUAM", false, kUnitedStates, "GU"},
    {"GUERNSEY", false, kUnitedKingdom, nullptr},
    {"HOLLAND", false, "Netherlands", "Holland"},
    {"IRELAND REP. OF", false, "Ireland", nullptr},
    {"IRELAND, REPUBLIC OF", false, "Ireland", nullptr},
    {"IVORY COAST", false, "Cote d'Ivoire (Ivory Coast)", nullptr},
    {"JERSEY", false, kUnitedKingdom, nullptr},
    {"JOST VAN DYKE ISLANDS", false, kBritishVirginIslands, nullptr},
    {"KOREA, SOUTH", false, "South Korea", nullptr},
    {"KOSRAE", false, kUnitedStates, "FM"},
    {"MACAU", false, "Macao", nullptr},
    {"MACEDONIA", true, "North Macedonia, Republic of", nullptr},
    {"MARSHALL ISLANDS", false, kUnitedStates, "MH"},
    {"MICRONESIA", false, kUnitedStates, "FM"},
    {"MICRONESIA, FEDERATED STATES OF", false, kUnitedStates, "FM"},
    {"NORFOLK ISLAND", false, "Australia", nullptr},
    {"NORMAN ISLAND", false, kBritishVirginIslands, nullptr},
    {"NORTHERN IRELAND", false, kUnitedKingdom, nullptr},
    {"NORTHERN MARIANA ISLANDS", false, kUnitedStates, "MP"},
    {"PALAU", false, kUnitedStates, "PW"},
    {"PONAPE", false, kUnitedStates, "FM"},
    {"PUERTO RICO", false, kUnitedStates, "PR"},
    {"ROTA", false, kUnitedStates, "MP"},
    {"SAIPAN", false, kUnitedStates, "MP"},
    {"SAMOA", false, "Western Samoa", "Samoa"},
    {"SCOTLAND", false, kUnitedKingdom, nullptr},
    {"SERBIA AND MONTENEGRO", false, "Serbia", nullptr},
    {"SLOVAKIA", false, "Slovak Republic", nullptr},
    {"SOUTH KOREA", false, "South Korea", nullptr},
    {"SOUTH SUDAN", true, "SOUTH SUDAN", nullptr},
    {"ST. BARTHELEMY", false, "France", nullptr},
    {"ST. CHRISTOPHER", false, "St Christopher", nullptr},
    {"ST. CROIX", false, kUnitedStates, "VI"},
    {"ST. CROIX ISLAND", false, kUnitedStates, "VI"},
    {"ST. EUSTATIUS", false, "St Eustatius", nullptr},
    {"ST. JOHN", false, kUnitedStates, "VI"},
    {"ST. KITTS & NEVIS", false, "St Kitts", nullptr},
    {"ST. KITTS AND NEVIS", false, "St Kitts", nullptr},
    {"ST. LUCIA", false, "Saint Lucia", nullptr},
    {"ST. MAARTEN", false, "St Maarten", nullptr},
    {"ST. MARTIN", false, "St Martin", nullptr},
    {"ST. THOMAS", false, kUnitedStates, "VI"},
    {"ST. VINCENT", false, kStVincent, "St Vincent"},
    {"ST. VINCENT AND THE GRENADINES", false, kStVincent, "St Vincent"},
    {"SYRIA", false, "Syrian Arab Republic", nullptr},
    {"TAHITI", false, "French Polynesia", "Tahiti"},
    {"TIMOR LESTE", false, "Indonesia", "Timor Leste"},
    {"TINIAN", false, kUnitedStates, "MP"},
    {"TORTOLA", false, kBritishVirginIslands, nullptr},
    {"TORTOLA ISLAND", false, kBritishVirginIslands, nullptr},
    {"TRINIDAD & TOBAGO", false, "Trinidad and Tobago", nullptr},
    {"TRUK", false, kUnitedStates, "FM"},
    {"U S VIRGIN ISLANDS", false, kUnitedStates, "VI"},
    {"U.S. VIRGIN ISLANDS", false, kUnitedStates, "VI"},
    {"U.S.A.", false, kUnitedStates, kUnitedStates},
    {"UNION ISLAND", false, kStVincent, "St Vincent"},
    {"UNITED KINGDOM", false, kUnitedKingdom, nullptr},
    // The usual other names of the United States, so none of them is taken
    // for a foreign destination.
    {"UNITED STATES OF AMERICA", false, kUnitedStates, kUnitedStates},
    {"US", false, kUnitedStates, kUnitedStates},
    {"USA", false, kUnitedStates, kUnitedStates},
    {"VATICAN CITY STATE", false, "Vatican City", nullptr},
    {"VIRGIN GORDA", false, kBritishVirginIslands, nullptr},
    {"WALES", false, kUnitedKingdom, nullptr},
    {"WALLIS & FUTUNA ISLANDS", false, "Wallis and Futuna Islands", nullptr},
    {"YAP", false, kUnitedStates, "FM"},
};

}  // namespace

// A hit returns the table's spelling, a miss the upper-cased entry: "USA" gives "United States",
// while "United States" itself has no row and gives "UNITED STATES". Callers comparing the result
// have to allow for both. An empty entry gives two empty texts.
NormalisedCountry NormaliseCountryName(const std::string& countryEntered) {
    const std::string upper = UpperCase(countryEntered);
    for (const CountryName& name : kCountryNames) {
        // An exact row needs the whole entry: "Guam Island" does not match "GUAM" and falls
        // through to the end.
        const bool hit = name.contains ? upper.find(name.key) != std::string::npos : upper == name.key;
        // The first hit ends the search, so a later key containing MACEDONIA or SOUTH SUDAN would
        // not be reached; it would have to stand above that row.
        if (hit) return {name.rateCountry, name.subRegion ? name.subRegion : name.rateCountry};
    }
    // "France" has no row and gives "FRANCE" as both rate country and sub-region.
    return {upper, upper};
}
