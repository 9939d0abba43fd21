// The ship-to address model: trimmed texts, the country as rating takes it,
// and the questions asked of the address.
#include "app/CAddress.h"

#include <gtest/gtest.h>

namespace {

TEST(ShipToAddress, CountryNormalisedForRatingAndTheInternationalDecision) {
    // Puerto Rico, Guam and the like are rated as the United States with a two-letter sub-region
    // and stay domestic: Guam gives GU. The territory flag is narrower, since Puerto Rico, the
    // U.S. Virgin Islands and Palau get a sub-region too but answer false. UNITED STATES keeps its
    // capitals, while USA becomes United States.
    const struct Case {
        const char* entered;
        const char* rateCountry;
        const char* subRegion;
        bool international;
        bool territory;
    } cases[] = {
        {"", "", "", false, false},
        {"puerto rico", "United States", "PR", false, false},
        {"Guam", "United States", "GU", false, true},
        {"ponape", "United States", "FM", false, true},
        {"U.S. Virgin Islands", "United States", "VI", false, false},
        {"Palau", "United States", "PW", false, false},
        {"UNITED STATES", "UNITED STATES", "UNITED STATES", false, false},
        // The usual other names of the United States are no foreign country.
        {"USA", "United States", "United States", false, false},
        {"us", "United States", "United States", false, false},
        {"United States of America", "United States", "United States", false, false},
        {"U.S.A.", "United States", "United States", false, false},
        {"Canada", "CANADA", "CANADA", true, false},
        {"  Wales ", "United Kingdom", "United Kingdom", true, false},
        {"Holland", "Netherlands", "Holland", true, false},
        {"st. vincent", "Saint Vincent and the Grenadines", "St Vincent", true, false},
        {"the former Yugoslav Republic of Macedonia", "North Macedonia, Republic of",
         "North Macedonia, Republic of", true, false},
        {"Macau", "Macao", "Macao", true, false},
        {"Republic of South Sudan", "SOUTH SUDAN", "SOUTH SUDAN", true, false},
        {"Georgia", "Georgia, Republic of", "Georgia, Republic of", true, false},
        {"Channel Islands", "Channel Islands", "CA", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entered);
        CShipToAddress address;
        address.SetCountry("France");  // whatever came before
        // The second country must replace everything derived from the first. The empty entry shows
        // it best: with values left from France it would still count as foreign, but it has to
        // give empty texts and false.
        address.SetCountry(c.entered);
        EXPECT_EQ(c.rateCountry, address.GetRateCountry());
        EXPECT_EQ(c.subRegion, address.GetSubRegion());
        EXPECT_EQ(c.international, address.IsInternational() != 0);
        EXPECT_EQ(c.territory, address.IsUsTerritory() != 0);
    }
}

TEST(ShipToAddress, TextsAreTrimmedAndTheCountryKeptAsEntered) {
    CShipToAddress address;
    address.SetCity("  Springfield  ");
    address.SetName("\tPat Smith \r\n");
    // Only the outer blanks go; the lower case stays, although rating sees this country as CANADA.
    address.SetCountry("  canada ");
    EXPECT_EQ("Springfield", address.GetCity());
    EXPECT_EQ("Pat Smith", address.GetName());
    EXPECT_EQ("canada", address.GetCountryEntered());
}

TEST(ShipToAddress, MilitaryByCityAndStateInAnyCase) {
    // City and state must both fit: APO in NY and Albany in AE are ordinary addresses.
    const struct Case {
        const char* city;
        const char* state;
        bool military;
    } cases[] = {{"apo", "ae", true}, {"FPO", "AP", true}, {"Dpo", "aa", true},
                 {"APO", "NY", false}, {"Albany", "AE", false}};
    for (const Case& c : cases) {
        CShipToAddress address;
        address.SetCity(c.city);
        address.SetState(c.state);
        EXPECT_EQ(c.military, address.IsMilitary() != 0) << c.city << " " << c.state;
    }
}

TEST(ShipToAddress, AddressBlockSkipsEmptyLines) {
    CShipToAddress address;
    address.SetCity("Springfield");
    address.SetState("IL");
    // Without name, street and ZIP code the block is this one line, with no blank after the state.
    EXPECT_EQ("Springfield, IL", address.FormatAddressBlock());
    // No validation result has been set yet, so the validated block falls back to the typed
    // address.
    EXPECT_EQ(address.FormatAddressBlock(), address.GetValidatedBlock());

    address.SetCompany("Acme");
    address.SetAddress2("Suite 5");
    address.SetPostalCode("62701");
    address.SetZip4("1234");
    // Name and first address line are still empty and leave no gap between Acme and Suite 5; the
    // ZIP4 is joined to the postal code by a hyphen.
    EXPECT_EQ("Acme\r\nSuite 5\r\nSpringfield, IL 62701-1234", address.FormatAddressBlock());
}

TEST(ShipToAddress, ValidationResultAndClearing) {
    CAddress address;
    address.SetName("Pat");
    address.SetCountry("Spain");
    AddressValidationResult result;
    result.ResultCode = "X";
    // Differs from the typed address on purpose, so the checks below can tell which of the two
    // blocks came back.
    result.ValidatedBlock = "SOMETHING ELSE";
    result.Residential = 1;
    address.SetValidationResult(result);
    // A failed validation offers no validated address.
    EXPECT_EQ(address.FormatAddressBlock(), address.GetValidatedBlock());
    // Unlike the block, the residential flag is taken even from a result whose code is X.
    EXPECT_EQ(1, address.IsResidential());

    result.ResultCode = "OK";
    address.SetValidationResult(result);
    EXPECT_EQ("SOMETHING ELSE", address.GetValidatedBlock());

    CAddress copy = address;
    // Clearing also drops what was derived or received: Spain no longer makes the address
    // international, and the result code and residential flag return to empty and 0.
    address.ClearAddress();
    EXPECT_EQ("", address.GetName());
    EXPECT_EQ("", address.GetRateCountry());
    EXPECT_FALSE(address.IsInternational());
    EXPECT_EQ("", address.GetResultCode());
    EXPECT_EQ(0, address.IsResidential());
    EXPECT_EQ("Pat", copy.GetName());  // a copy is its own
    EXPECT_EQ("OK", copy.GetResultCode());
}

}  // namespace
