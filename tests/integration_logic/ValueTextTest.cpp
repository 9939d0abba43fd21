// Value conversions of the post-back, the lookup's screen values, the field
// names and the savings-log text.
#include "integration/LookupScreenValues.h"
#include "integration/PostBackValues.h"
#include "integration/SavingsLogText.h"
#include "integration/ShipmentFieldNames.h"

#include <gtest/gtest.h>

namespace {

// The package type matches without regard to case, while the token does not. A package type with
// no name of its own falls back to the plain class name, so PRIORITY with RECTPARCEL gives
// "Priority Mail". A token the table does not know, or CRITICALMAIL with a parcel, comes back as
// it was passed in.
TEST(PostBackValues, MailClassDisplayNames) {
    struct Case {
        const char* token;
        const char* packageType;
        const char* name;
    } cases[] = {
        {"PRIORITY", "flatratebox", "Priority Flat Rate Medium Box"},
        {"PRIORITY", "FLATRATEBOX", "Priority Flat Rate Medium Box"},
        {"PRIORITY", "RECTPARCEL", "Priority Mail"},
        {"PRIORITY", "REGIONALRATEBOXB", "Priority Regional Box B"},
        {"priority", "FLATRATEBOX", "priority"},  // tokens match exactly
        {"EXPRESS", "FLATRATEENVELOPE", "Priority Mail Express Flat Rate Env"},
        {"PRIORITYEXPRESS", "", "Priority Mail Express"},
        {"CRITICALMAIL", "RECTPARCEL", "CRITICALMAIL"},
        {"CRITICALMAIL", "flat", "Critical Mail Flats"},
        {"FIRST", "ENVELOPE", "First Class Letter"},
        {"FIRST", "", "First Class Parcel"},
        {"MEDIAMAIL", "anything", "Media Mail"},
        {"INTLPRIORITY", "FLATRATEDVDBOX", "Priority Mail Intl DVD Box"},
        {"INTLPRIORITYEXPRESS", "FLATRATEENVELOPE", "Priority Mail Express Intl Env"},
        {"INTLEXPRESS", "BOX", "Priority Mail Express Intl"},
        {"INTLFIRST", "FLAT", "First Class Mail Intl Flats"},
        {"INTLFIRST", "", "First Class Mail Intl"},
        {"GROUNDADVANTAGE", "", "GROUNDADVANTAGE"},
        {"", "FLATRATEBOX", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.name, postback::MailClassDisplayName(c.token, c.packageType)) << c.token << " " << c.packageType;
}

// Runs of pattern letters are replaced by digits cut from fixed places in the text, and other
// characters are copied through. Case matters: MM is the month and mm the minute.
TEST(PostBackValues, DatePatterns) {
    EXPECT_EQ("08/16/2024", postback::FormatPostmarkDate("MM/DD/YYYY", "20240816"));
    EXPECT_EQ("AUG 16 24", postback::FormatPostmarkDate("MMM DD YY", "20240816"));
    EXPECT_EQ("20240816", postback::FormatPostmarkDate("YYYYMMDD", "20240816"));
    EXPECT_EQ("16.08.24", postback::FormatPostmarkDate("DD.MM.YY", "20240816"));
    // The text is not checked as a date here. Month 13 has no abbreviation, so MMM yields nothing
    // and the blank after it stays at the front.
    EXPECT_EQ(" 16 2024", postback::FormatPostmarkDate("MMM DD YYYY", "20241316"));  // no such month
    EXPECT_EQ("08/16/2024 13:45:09", postback::FormatTransactionDateTime("MM/DD/YYYY hh:mm:ss", "20240816134509"));
    // T is no pattern letter, so it passes through like the dashes do.
    EXPECT_EQ("2024-08-16T13:45", postback::FormatTransactionDateTime("YYYY-MM-DDThh:mm", "20240816134509"));
    EXPECT_EQ("08//2024", postback::FormatPostmarkDate("MM/DD/YYYY", "202408"));  // short text, short parts
}

// Parsing is strict where formatting is lenient: the text must have the full count of digits and
// name a real day. 29 February passes for 2024, a leap year, and fails for 2023.
TEST(PostBackValues, DigitsAsDateParts) {
    postback::DateTimeParts parts;
    ASSERT_TRUE(postback::ParsePostmarkDate("20240229", parts));
    EXPECT_EQ(2024, parts.year);
    EXPECT_EQ(29, parts.day);
    EXPECT_FALSE(postback::ParsePostmarkDate("20230229", parts));
    EXPECT_FALSE(postback::ParsePostmarkDate("2024081", parts));
    // This text is eight characters long, so a check on length alone would let it through; the
    // dashes must be refused.
    EXPECT_FALSE(postback::ParsePostmarkDate("2024-8-1", parts));
    ASSERT_TRUE(postback::ParseTransactionDateTime("20240816134509", parts));
    EXPECT_EQ(13, parts.hour);
    EXPECT_EQ(45, parts.minute);
    EXPECT_EQ(9, parts.second);
    // Hour 24 and minute 60 are both out of range.
    EXPECT_FALSE(postback::ParseTransactionDateTime("20240816246009", parts));
    EXPECT_FALSE(postback::ParseTransactionDateTime("20240816", parts));
}

// The input is ounces as text, divided by 16 and shown with two decimals: 40 gives 2.50, and 1
// gives 0.0625, shown as 0.06. Text that is no number counts as zero.
TEST(PostBackValues, WeightInPounds) {
    EXPECT_EQ("2.50", postback::FormatWeightPounds("40"));
    EXPECT_EQ("0.06", postback::FormatWeightPounds("1"));
    EXPECT_EQ("0.00", postback::FormatWeightPounds("heavy"));
}

TEST(LookupScreenValues, PostalCodeAndZip4) {
    std::string code, zip4;
    lookupscreen::SplitPostalCode("12345-6789", code, zip4);
    EXPECT_EQ("12345", code);
    EXPECT_EQ("6789", zip4);
    // zip4 still holds "6789" from the call before, so the empty result proves that both outputs
    // are overwritten even when there is no dash.
    lookupscreen::SplitPostalCode("12345", code, zip4);
    EXPECT_EQ("12345", code);
    EXPECT_EQ("", zip4);
    lookupscreen::SplitPostalCode("-6789", code, zip4);
    EXPECT_EQ("", code);
    EXPECT_EQ("6789", zip4);
}

TEST(LookupScreenValues, NamesClassesTicksAndWeight) {
    EXPECT_EQ("Jane Doe", lookupscreen::RecipientName("Jane", "Doe"));
    // An empty last name must not leave a trailing blank.
    EXPECT_EQ("Jane", lookupscreen::RecipientName("Jane", ""));
    EXPECT_EQ("Priority Mail Intl", lookupscreen::MailClassRowName("Priority Mail International"));
    EXPECT_EQ("Mail Innovations", lookupscreen::MailClassRowName("UPS Mail Innovations"));
    // The UPS prefix is dropped only when the whole name matches; any further text leaves the name
    // as it is.
    EXPECT_EQ("UPS Mail Innovations x", lookupscreen::MailClassRowName("UPS Mail Innovations x"));
    using lookupscreen::TrackingTicks;
    EXPECT_EQ(TrackingTicks::SignatureConfirmation, lookupscreen::TrackingTicksFor("signature confirmation"));
    EXPECT_EQ(TrackingTicks::UspsTracking, lookupscreen::TrackingTicksFor("USPS TRACKING/EDELCON"));
    EXPECT_EQ(TrackingTicks::None, lookupscreen::TrackingTicksFor("none"));
    // Text that names no tracking type gives Unchanged, which is kept apart from the None that
    // "none" asks for.
    EXPECT_EQ(TrackingTicks::Unchanged, lookupscreen::TrackingTicksFor("Priority"));
    EXPECT_DOUBLE_EQ(8.0, lookupscreen::WeightOunces("8", false));
    EXPECT_DOUBLE_EQ(40.0, lookupscreen::WeightOunces("2.5", true));
    // Rounding to the nearest hundredth would give 16.16, so this value tells rounding up from
    // ordinary rounding.
    EXPECT_DOUBLE_EQ(16.17, lookupscreen::WeightOunces("1.0101", true));  // 16.1616 rounded up to 0.01
}

TEST(ShipmentFieldNames, PagesAndJobSpellings) {
    const auto& lookup = fieldnames::LookupFields();
    const auto& postBack = fieldnames::PostBackFields();
    // The counts pin both lists, so adding or removing a field means changing them here too.
    EXPECT_EQ(39u, lookup.size());
    EXPECT_EQ(35u, postBack.size());
    // Returns a marker for a missing name, so that an absent field cannot be confused with one
    // whose label is empty.
    auto label = [](const std::vector<fieldnames::MappingEntry>& page, const std::string& name) {
        for (const auto& entry : page)
            if (entry.name == name) return entry.label;
        return std::string("<absent>");
    };
    EXPECT_EQ("Name", label(lookup, "ToName"));
    EXPECT_EQ("Attention", label(postBack, "ToName"));
    EXPECT_EQ("Zip Code", label(postBack, "ToPostalCode"));
    EXPECT_EQ("Full XML Source", label(postBack, "FullXml"));
    EXPECT_EQ("Height", label(postBack, "Depth"));
    EXPECT_EQ("<absent>", label(postBack, "ToAddress4"));
    EXPECT_EQ("<absent>", label(lookup, "PIC"));
    EXPECT_EQ("Rubber Stamp 10", label(lookup, "RubberStamp10"));
    // The job spells some fields differently from the pages; a name without a special spelling,
    // such as ToCity, comes back unchanged.
    EXPECT_EQ("Depth", fieldnames::JobElementName("Height"));
    EXPECT_EQ("ToEMail", fieldnames::JobElementName("ToEmail"));
    EXPECT_EQ("ToCity", fieldnames::JobElementName("ToCity"));
}

TEST(SavingsLogText, HeaderAndRows) {
    EXPECT_EQ("Date,Time,Weight,Host Service,Host Residential,Invalid Address,USPS Service,USPS Zone,USPS Charge,"
              "USPS Residential,USPS Rural,Savings,Length,Width,Height,Billing\n",
              savingslog::HeaderLine());
    // Each field is quoted, even an empty one, and inner quotes are doubled, so the comma in the
    // last field does not split it.
    EXPECT_EQ("\"a\",\"\",\"say \"\"hi\"\", ok\"\r\n", savingslog::CsvRow({"a", "", "say \"hi\", ok"}));
}

// The number picks the set of abbreviations: 1 puts U in front, 4 puts F, and 3 leaves the text
// alone. With 1, "Next Day" turns into "1 Day", while with 3 it stays "Next Day".
TEST(SavingsLogText, HostServiceAbbreviations) {
    EXPECT_EQ("U 1 Day Air", savingslog::AbbreviateHostService(1, "UPS Next Day Air"));
    EXPECT_EQ("U Gnd", savingslog::AbbreviateHostService(1, "Ground"));
    EXPECT_EQ("U 2 Day Air", savingslog::AbbreviateHostService(1, "UPS 2nd Day Air"));
    EXPECT_EQ("F Std Overnight", savingslog::AbbreviateHostService(4, "FedEx Standard Overnight"));
    EXPECT_EQ("F Pri Overnight", savingslog::AbbreviateHostService(4, "FedEx Priority Overnight"));
    EXPECT_EQ("F Gnd", savingslog::AbbreviateHostService(4, "FedEx Ground"));
    EXPECT_EQ("Next Day", savingslog::AbbreviateHostService(3, "Next Day"));
}

// The first amount is the USPS charge and the second the host's. A shipment is logged when USPS is
// cheaper, or when the address is rural or residential even though USPS costs more.
TEST(SavingsLogText, WhichShipmentsAreLogged) {
    savingslog::AddressFacts plain, rural, residential;
    rural.rural = true;
    residential.residential = true;
    EXPECT_TRUE(savingslog::WorthLogging(12.00, 15.50, plain, ""));
    EXPECT_DOUBLE_EQ(3.50, savingslog::Savings(12.00, 15.50));
    EXPECT_FALSE(savingslog::WorthLogging(15.00, 12.00, plain, ""));
    EXPECT_TRUE(savingslog::WorthLogging(15.00, 12.00, rural, ""));
    // Savings never go below zero: 12.00 less 15.00 would be -3.00.
    EXPECT_DOUBLE_EQ(0.0, savingslog::Savings(15.00, 12.00));
    EXPECT_TRUE(savingslog::WorthLogging(15.00, 12.00, residential, ""));
    // With "RES" as the last argument, the residential address alone is no longer a reason to log.
    EXPECT_FALSE(savingslog::WorthLogging(15.00, 12.00, residential, "RES"));
    // Without this rule a missing charge would look like a saving of the full 12.00.
    EXPECT_FALSE(savingslog::WorthLogging(0, 12.00, plain, ""));  // no USPS charge
    EXPECT_DOUBLE_EQ(0.0, savingslog::Charge("n/a"));
}

}  // namespace
