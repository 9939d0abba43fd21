// The FedEx connector's text rules: what the screens and the object show,
// cleaned and normalised; short texts give short results, never a read past
// their end.
#include "connectors/FedExText.h"

#include <gtest/gtest.h>

namespace {

// The number may follow "v." directly or after a space, and ends where the digits end. A title
// without a number gives 0, which FedExReaderFor answers with its oldest reader.
TEST(FedExTextTest, VersionComesFromTheTitle) {
    EXPECT_EQ(3407, FedExVersionFromTitle("FedEx Ship Manager v.3407"));
    EXPECT_EQ(2500, FedExVersionFromTitle("FedEx Ship Manager v. 2500 - Shipment"));
    EXPECT_EQ(0, FedExVersionFromTitle("FedEx Ship Manager"));
    EXPECT_EQ(0, FedExVersionFromTitle("FedEx Ship Manager v.beta"));
    EXPECT_EQ(0, FedExVersionFromTitle(" v."));
}

// The country is what remains once the code and its " - " are gone, and a trailing star goes with
// them. A text without a code gives "" and not itself, so "Peru" is lost on purpose here.
TEST(FedExTextTest, CountryLosesItsCodeOnEitherSide) {
    const struct {
        const char* shown;
        const char* cleaned;
    } cases[] = {
        {"US - United States", "United States"}, {"United States - US", "United States"},
        {"CA - Canada*", "Canada"},              {"US - ", ""},
        {"Peru", ""},                            {"", ""},
        {"ab", ""},                              {"Chile", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.cleaned, CleanFedExCountryName(c.shown)) << c.shown;
}

// The letter is removed by length: four characters go, so "R - FedEx Ground Service" keeps its
// name and "R -", with only three, leaves nothing.
TEST(FedExTextTest, ServiceLosesItsLetterAndSelectServiceIsNone) {
    EXPECT_EQ("FedEx Ground Service", CleanFedExService("R - FedEx Ground Service"));
    EXPECT_EQ("", CleanFedExService("Select service"));
    EXPECT_EQ("", CleanFedExService("Select service type"));
    EXPECT_EQ("", CleanFedExService("R -"));
    EXPECT_EQ("", CleanFedExService(""));
    // Starts like "Select service" without being it, so it is cut like any other text: five
    // characters less four leave "v". The cut does not look for a dash.
    EXPECT_EQ("v", CleanFedExService("Selev"));
    // The state is cut to its first two characters; a shorter text stays as it is.
    EXPECT_EQ("IL", CleanFedExState("ILLINOIS"));
    EXPECT_EQ("I", CleanFedExState("I"));
}

// The country picks between two names for one code: "92" is Ground within the United States, in
// whatever case that is written, and International Ground for an empty country. A code without a
// name for the country comes back unchanged, as does a text that is already a name.
TEST(FedExTextTest, ServiceCodesAreNamedByCountry) {
    EXPECT_EQ("FedEx Ground Service", FedExServiceCodeToName("92", "united states"));
    EXPECT_EQ("FedEx International Ground", FedExServiceCodeToName("92", ""));
    EXPECT_EQ("FedEx SmartPost Media", FedExServiceCodeToName("952", "United States"));
    EXPECT_EQ("7", FedExServiceCodeToName("7", "United States"));
    EXPECT_EQ("5", FedExServiceCodeToName("5", "Canada")) << "no international name";
    EXPECT_EQ("Ground", FedExServiceCodeToName("Ground", "United States"));
}

// A number counts only when something follows it: "1 x" gives a length of 1, "12" gives none, and
// the 8 of "12 x 10 x 8" is a height only with " in" behind it.
TEST(FedExTextTest, DimensionsSplitAtTheirXs) {
    const struct {
        const char* text;
        const char *length, *width, *height;
    } cases[] = {
        {"12 x 10 x 8 in", "12", "10", "8"},
        {"12 x 10 x 8", "12", "10", ""},
        {"x", "", "", ""},
        {"x x x", "", "", ""},
        {"12", "", "", ""},
        {"1 x", "1", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        // Starting from "?" proves that the split sets all three results, even to "", and leaves
        // no old value in place.
        std::string length = "?", width = "?", height = "?";
        SplitFedExDimensions(c.text, length, width, height);
        EXPECT_EQ(c.length, length) << c.text;
        EXPECT_EQ(c.width, width) << c.text;
        EXPECT_EQ(c.height, height) << c.text;
    }
}

// "checked" is the text that goes into TORESIDENTIAL; everything else gives an empty element.
TEST(FedExTextTest, ResidentialIsOnlyACapitalY) {
    EXPECT_EQ("checked", FedExResidentialFlag("Y"));
    for (const char* value : {"y", "N", "", "Yes"}) EXPECT_EQ("", FedExResidentialFlag(value)) << value;
}

// One case: the first row goes in, the second is expected back. The raw ZIP is apart from the
// record because the normaliser takes it as its own argument and fills PostalCode and Zip4 from
// it.
struct Normalised {
    const char *city, *state, *rawZip, *phone;
    const char *wantCity, *wantState, *wantPostal, *wantZip4, *wantPhone;
};

// A military address may arrive whole in the city: "apo ae 09012" becomes city APO, state AE and
// ZIP 09012, but a ZIP given separately, 09013, wins over the one in the city. With an unknown
// state such as XX the city is left untouched. Only a phone of ten bare digits is reformatted, and
// one of nothing but punctuation becomes empty.
TEST(FedExTextTest, ZipMilitaryCityAndPhoneAreNormalised) {
    const Normalised cases[] = {
        {"Springfield", "IL", "123456789", "", "Springfield", "IL", "12345", "6789", ""},
        {"Springfield", "IL", " 12345-6789 ", "", "Springfield", "IL", "12345", "6789", ""},
        {"Springfield", "IL", "1234", "", "Springfield", "IL", "1234", "", ""},
        {"Springfield", "IL", "-", "", "Springfield", "IL", "", "", ""},
        {"apo ae 09012", "", "", "", "APO", "AE", "09012", "", ""},
        {"apo ae 09012", "", "09013", "", "APO", "AE", "09013", "", ""},
        {"FPO XX 09012", "", "", "", "FPO XX 09012", "", "", "", ""},
        {"APO", "", "", "", "APO", "", "", "", ""},
        {"APO ", "", "", "", "APO ", "", "", "", ""},
        {"DPO AA", "", "", "", "DPO", "AA", "", "", ""},
        {"", "", "", "5551234567", "", "", "", "", "(555) 123-4567"},
        {"", "", "", "555-123-4567", "", "", "", "", "555-123-4567"},
        {"", "", "", " ( ) - ", "", "", "", "", ""},
        {"", "", "", "555123456", "", "", "", "", "555123456"},
    };
    for (const Normalised& c : cases) {
        ShipmentRecord record;
        record.City = c.city;
        record.State = c.state;
        record.Phone = c.phone;
        std::string rawZip = c.rawZip;
        NormaliseFedExShipment(record, rawZip);
        const std::string label = std::string(c.city) + "/" + c.rawZip + "/" + c.phone;
        EXPECT_EQ(c.wantCity, record.City) << label;
        EXPECT_EQ(c.wantState, record.State) << label;
        EXPECT_EQ(c.wantPostal, record.PostalCode) << label;
        EXPECT_EQ(c.wantZip4, record.Zip4) << label;
        EXPECT_EQ(c.wantPhone, record.Phone) << label;
    }
}

// The offset is added to the last index of the label's path, and the number after "#" is the path
// of the parent: 23 - 17 = 6 under "1;1;1;1;5". A result below zero is kept, as in 4 - 5 = -1. A
// path of one index has no parent to count from, so the name is empty.
TEST(FedExTextTest, LabelRelativeNamesCountFromTheLabel) {
    EXPECT_EQ("Combo#1;1;1;1;5;6", FedExLabelRelativeName("Combo", "1;1;1;1;5;23", -17));
    EXPECT_EQ("Edit#2;-1", FedExLabelRelativeName("Edit", "2;4", -5));
    EXPECT_EQ("", FedExLabelRelativeName("Edit", "7", -1)) << "a child of the top-level window";
    EXPECT_EQ("", FedExLabelRelativeName("Edit", "", -1));
}

}  // namespace
