// Engine units, the class and option tables, the mailing date and the
// raters' setters: everything that needs no engine.
#include <windows.h>

#include <gtest/gtest.h>

#include <ctime>

#include "framework/Seams.h"
#include "rating/CDomesticRate.h"
#include "rating/CInternationalRate.h"
#include "rating/MailClassCodes.h"
#include "rating/MailingDate.h"
#include "rating/RateUnits.h"
#include "RatingTestSupport.h"

namespace {

TEST(RateUnits, DeclaredValueGoesToTheNearestCent) {
    // Values such as 1.15, 0.29 and 19.99 have no exact binary form, and 1.15 * 100 comes out just
    // under 115, so cutting off the fraction would lose a cent. The 0.005 row fixes the half-cent
    // case, which goes up to 1.
    struct Case { double dollars; int cents; } cases[] = {
        {1.15, 115}, {0.29, 29}, {100.0, 10000}, {19.99, 1999}, {0.0, 0}, {0.005, 1}, {1234.56, 123456},
    };
    for (const Case& c : cases) EXPECT_EQ(c.cents, rateunits::DollarsToCents(c.dollars)) << c.dollars;
}

TEST(RateUnits, RatingWeightRoundsUpToWholeOuncesThenTenths) {
    // Below 15 ounces a fraction goes up to the next whole ounce: 14.2 gives 150 and 0.1 gives 10.
    // Above 15 ounces the tenths count, and hundredths lift the weight to the next tenth: 15.05
    // gives 151, and 1 lb 0.01 oz, or 16.01 ounces, gives 161. Under a full pound the result stops
    // at 159, so 15.91 and 15.95 do not reach 160. Zero weight stays 0.
    struct Case { int pounds; double ounces; int tenths; } cases[] = {
        {0, 15.95, 159}, {0, 15.05, 151}, {0, 14.2, 150}, {0, 15.0, 150}, {1, 0.01, 161},
        {0, 0.1, 10},    {0, 15.91, 159}, {1, 0.0, 160},  {2, 3.3, 353},  {0, 0.0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.tenths, rateunits::RatingWeightTenths(c.pounds, c.ounces)) << c.pounds << " lb " << c.ounces;
    }
}

TEST(RateUnits, FeeWeightDropsHundredthsWithoutLosingATenth) {
    // Pounds become ounces first: 1 lb 3 oz is 19 ounces, or 190 tenths.
    EXPECT_EQ(190, rateunits::FeeWeightTenths(1, 3.0));
    // As a double, 2.3 lies slightly below its written value, yet it must still give 23; the next
    // case, 2.39, gives 23 too, because hundredths are dropped and not rounded.
    EXPECT_EQ(23, rateunits::FeeWeightTenths(0, 2.3));
    EXPECT_EQ(23, rateunits::FeeWeightTenths(0, 2.39));
    EXPECT_EQ(320, rateunits::FeeWeightTenths(2, 0.0));
}

TEST(RateUnits, BuffersAreCutToFit) {
    // Ten bytes hold nine characters and the terminator, so the twelve-digit input loses its last
    // three.
    char zip[10];
    rateunits::CopyToBuffer(zip, sizeof zip, "123456789012");
    EXPECT_STREQ("123456789", zip);
    // An empty source must overwrite the text left by the copy above, not leave the old ZIP in
    // place.
    rateunits::CopyToBuffer(zip, sizeof zip, "");
    EXPECT_STREQ("", zip);
    // A null pointer is valid input here and reads as zero inches, the same as empty text.
    EXPECT_EQ(0.0, rateunits::InchesFromText(nullptr));
    EXPECT_EQ(0.0, rateunits::InchesFromText(""));
    EXPECT_DOUBLE_EQ(10.2, rateunits::InchesFromText("10.2"));
}

// One expected row, shared by the domestic and international tables; the name is both the lookup
// key and the label printed when a check fails.
struct ClassCodes {
    const char* name;
    int serviceCode;  // domestic postage class or international service code
    int shape;
};

// The engine's codes of every class the screen shows.
TEST(MailClassCodes, EveryDomesticClassHasItsPostageClassAndShape) {
    const ClassCodes cases[] = {
        {"Priority Mail Express", 3, 3},
        {"Priority Mail Express Flat Rate Env", 3, 5},
        {"Priority Mail Express Flat Rate Legal Env", 3, 11},
        {"Priority Mail Express Flat Rate Padded Env", 3, 10},
        {"Priority Mail Express Flat Rate Box", 3, 6},
        {"Priority Mail", 2, 3},
        {"Priority Flat Rate Large Box", 2, 8},
        {"Priority Flat Rate Medium Box", 2, 6},
        {"Priority Flat Rate Small Box", 2, 9},
        {"Priority Flat Rate Env", 2, 5},
        {"Priority Flat Rate Legal Env", 2, 11},
        {"Priority Flat Rate Padded Env", 2, 10},
        {"Priority Flat Rate Game Board Box", 2, 20},
        {"Priority Regional Box A", 2, 12},
        {"Priority Regional Box B", 2, 13},
        {"Priority Regional Box C", 2, 21},
        {"Critical Mail Letter", 44, 1},
        {"Critical Mail Flats", 44, 2},
        {"First Class Letter", 1, 1},
        {"First Class Flats", 1, 2},
        {"First Class Parcel", 1, 3},
        {"Standard Post", 74, 3},
        {"Retail Ground", 74, 3},
        {"Mail Innovations", 6, 3},
        {"Parcel Select", 43, 3},
        {"Media Mail", 24, 3},
        {"Library Mail", 25, 3},
        {"media mail", 24, 3},  // names are found without regard to case
    };
    for (const ClassCodes& c : cases) {
        const mailclass::EngineClass* found = mailclass::FindDomesticClass(c.name);
        // The fatal check ends the test on a missing name, because the next lines dereference the
        // pointer.
        ASSERT_NE(nullptr, found) << c.name;
        EXPECT_EQ(c.serviceCode, found->serviceCode) << c.name;
        EXPECT_EQ(c.shape, found->shape) << c.name;
    }
    // The two tables are separate, so an international name is not found among the domestic ones.
    EXPECT_EQ(nullptr, mailclass::FindDomesticClass("Priority Mail Intl"));
    // Case is ignored in a lookup but spaces are not: one trailing blank makes the name unknown.
    EXPECT_EQ(nullptr, mailclass::FindDomesticClass("Priority Mail "));
}

TEST(MailClassCodes, EveryInternationalClassHasItsServiceCodeAndShape) {
    const ClassCodes cases[] = {
        {"Priority Mail Express Intl", 28, 3},
        {"Priority Mail Express Intl Env", 28, 5},
        {"Priority Mail Express Intl Flat Rate Box", 28, 6},
        {"Priority Mail Express Intl Flat Rate Padded Env", 28, 10},
        {"Priority Mail Intl", 30, 3},
        {"Priority Mail Intl Large Box", 30, 8},
        {"Priority Mail Intl Small Box", 30, 9},
        {"Priority Mail Intl Medium Box", 30, 6},
        {"Priority Mail Intl DVD Box", 30, 18},
        {"Priority Mail Intl Large Video Box", 30, 19},
        {"Priority Mail Intl Env", 30, 5},
        {"Priority Mail Intl Padded Env", 30, 10},
        {"First Class Mail Intl", 42, 3},
        {"First Class Mail Intl Flats", 42, 2},
        {"Mail Innovations Intl", 0, 3},  // the service is chosen by weight when rating
        {"first class mail intl flats", 42, 2},
    };
    for (const ClassCodes& c : cases) {
        const mailclass::EngineClass* found = mailclass::FindInternationalClass(c.name);
        ASSERT_NE(nullptr, found) << c.name;
        EXPECT_EQ(c.serviceCode, found->serviceCode) << c.name;
        EXPECT_EQ(c.shape, found->shape) << c.name;
    }
    // The reverse of the domestic check: a domestic name gives null here, without falling back to
    // the other table.
    EXPECT_EQ(nullptr, mailclass::FindInternationalClass("Priority Mail"));
}

TEST(MailClassCodes, OptionBitsByNameIgnoringCase) {
    // Each nonzero result is a single bit (512 is 2^9, 32768 is 2^15, 8388608 is 2^23), so several
    // options can be combined in one mask.
    EXPECT_EQ(512, mailclass::DomesticOptionBit("usps tracking/edelcon"));
    EXPECT_EQ(32768, mailclass::DomesticOptionBit("Holiday Delivery"));
    EXPECT_EQ(8388608, mailclass::DomesticOptionBit("Fragile Items"));
    // A name without a bit gives 0, which adds nothing when it is combined into a mask.
    EXPECT_EQ(0, mailclass::DomesticOptionBit("Perishable Items"));
    EXPECT_EQ(0, mailclass::InternationalOptionBit("Certified Mail"));
    EXPECT_EQ(1, mailclass::InternationalOptionBit("REGISTERED MAIL"));
}

// Both the clock hook and the simulation flag are global, so TearDown resets them after each test,
// even a failed one; otherwise a frozen date would leak into later tests.
class MailingDateTest : public ::testing::Test {
protected:
    void TearDown() override {
        fw::SetClockHook(nullptr);
        g_bSimulateEffectiveDate = 0;
    }
    // Builds the moment in the machine's local time zone, so the expected dates hold wherever the
    // tests run. The tm fields count years from 1900 and months from 0.
    static std::time_t LocalMoment(int year, int month, int day, int hour, int minute) {
        std::tm t = {};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        // A negative value lets mktime work out whether daylight saving time applies on that date.
        t.tm_isdst = -1;
        return std::mktime(&t);
    }
};

TEST_F(MailingDateTest, DaysAheadCountOnTheCalendar) {
    // Half an hour before midnight at the end of a year: the day offset must move the calendar
    // date whatever the hour, so three days after 12/30/2026 is 01/02/2027.
    const std::time_t now = LocalMoment(2026, 12, 30, 23, 30);
    // The hook captures the moment by value and returns it on every call, which freezes the clock
    // for the checks below.
    fw::SetClockHook([now] { return now; });
    EXPECT_EQ("12/30/2026", MailingDateText(0));
    EXPECT_EQ("12/31/2026", MailingDateText(1));
    EXPECT_EQ("01/02/2027", MailingDateText(3));
    // Five minutes past midnight before a leap day: one day ahead must be 02/29 and two days ahead
    // 03/01.
    const std::time_t leap = LocalMoment(2028, 2, 28, 0, 5);
    fw::SetClockHook([leap] { return leap; });
    EXPECT_EQ("02/29/2028", MailingDateText(1));
    EXPECT_EQ("03/01/2028", MailingDateText(2));
}

TEST_F(MailingDateTest, NewRatesFromTheTwentySixthOfJanuary2020) {
    const std::time_t before = LocalMoment(2020, 1, 25, 12, 0);
    fw::SetClockHook([before] { return before; });
    // The argument is the number of days ahead: 0 means the 25th, still on the old rates, and 1
    // reaches the 26th, the first day of the new ones.
    EXPECT_FALSE(CDomesticRate::NewRatesInEffect(0));
    EXPECT_TRUE(CDomesticRate::NewRatesInEffect(1));
    // The flag overrides the date: the clock still says the 25th, yet zero days ahead now counts
    // as in effect.
    g_bSimulateEffectiveDate = 1;
    EXPECT_TRUE(CDomesticRate::NewRatesInEffect(0));
}

// Adds nothing to the fixture; it gives the rater tests a suite name of their own.
class RaterSetters : public MeterRegistryFixture {};

TEST_F(RaterSetters, DomesticClassShapeAndClassification) {
    // Four different values, written before the rater is built, so that the classification in each
    // row shows which setting it came from: 5, 6, 7 or 3.
    SetMeterValue("PMParcelDiscount", "5");
    SetMeterValue("RRBDiscount", "6");
    SetMeterValue("FCRetailDiscount", "7");
    SetMeterValue("MMDiscount", "3");
    CDomesticRate rater(TestSettings(), 0);
    // A nonrectangular piece changes shape 3 to 4, and Regional Box B from 13 to 4, while Regional
    // Box C keeps 21. Standard Post gives 1 and Critical Mail Flats 2, which match none of the
    // four settings written above.
    struct Case { const char* name; int nonRect; int cls; int shape; int classification; } cases[] = {
        {"Priority Mail", 0, 2, 3, 5},
        {"Priority Mail", 1, 2, 4, 5},
        {"Priority Regional Box C", 1, 2, 21, 6},
        {"Priority Regional Box B", 1, 2, 4, 6},
        {"parcel select", 1, 43, 4, 0},  // classification matches names exactly
        {"First Class Letter", 0, 1, 1, 7},
        {"Media Mail", 0, 24, 3, 3},
        {"Library Mail", 0, 25, 3, 0},
        {"Standard Post", 0, 74, 3, 1},
        {"critical mail letter", 0, 44, 1, 0},
        {"Critical Mail Flats", 0, 44, 2, 2},
    };
    // One rater serves all rows, so a value left over from the previous class would show up as a
    // failure.
    for (const Case& c : cases) {
        rater.SetMailClass(c.name, c.nonRect);
        EXPECT_EQ(c.cls, rater.GetPostageClass()) << c.name;
        EXPECT_EQ(c.shape, rater.GetShape()) << c.name;
        EXPECT_EQ(c.classification, rater.GetRateClassificationValue()) << c.name;
    }
    rater.SetMailClass("No Such Class", 0);  // keeps the last codes
    EXPECT_EQ(44, rater.GetPostageClass());
    // Unlike the codes, the classification is not kept: it drops from the 2 of Critical Mail Flats
    // to 0.
    EXPECT_EQ(0, rater.GetRateClassificationValue());
    // Signature confirmation is set before the class, and SetMailClass then picks postage class 46
    // in place of 44.
    rater.SetSignatureConfirmation(1);
    rater.SetMailClass("Critical Mail Letter", 0);
    EXPECT_EQ(46, rater.GetPostageClass());
}

TEST_F(RaterSetters, RetailGroundOverThirtyFivePoundsIsNotMachinable) {
    CDomesticRate rater(TestSettings(), 0);
    rater.SetMachinable("true");
    rater.SetMailClass("Retail Ground", 0);
    // The weight limit takes effect in SetWeight, after the class is known: 36 pounds turns the
    // requested 1 into 0.
    rater.SetWeight(36, 0);
    EXPECT_EQ(0, rater.GetMachinable());
    rater.SetMailClass("Retail Ground", 0);  // class after weight: the requested flag
    EXPECT_EQ(1, rater.GetMachinable());
    // Exactly 35 pounds is still machinable; the half ounce added in the next step is enough to
    // pass the limit.
    rater.SetWeight(35, 0);
    EXPECT_EQ(1, rater.GetMachinable());
    rater.SetWeight(35, 0.5);
    EXPECT_EQ(0, rater.GetMachinable());
    // A request of "false" holds for a class other than Retail Ground as well.
    rater.SetMachinable("false");
    rater.SetMailClass("Priority Mail", 0);
    EXPECT_EQ(0, rater.GetMachinable());
}

TEST_F(RaterSetters, ExpressAndPriorityPredicatesAreExact) {
    // These predicates compare case, unlike the class table lookup, so a lower-case name is
    // neither found nor converted.
    EXPECT_TRUE(CDomesticRate::IsExpressClass("Priority Mail Express Flat Rate Box"));
    EXPECT_FALSE(CDomesticRate::IsExpressClass("priority mail express"));
    EXPECT_TRUE(CDomesticRate::IsPriorityClass("Priority Regional Box B"));
    // Regional Box C is not counted as Priority, although its postage class is 2 like that of Box
    // B.
    EXPECT_FALSE(CDomesticRate::IsPriorityClass("Priority Regional Box C"));
    EXPECT_FALSE(CDomesticRate::IsPriorityClass("Priority Mail Express"));
}

TEST_F(RaterSetters, InternationalCodesAndClassification) {
    // Distinct values again show the source: 4 for Priority Mail Intl names and 8 for Express
    // ones.
    SetMeterValue("PMIDiscount", "4");
    SetMeterValue("EMIDiscount", "8");
    CInternationalRate rater(TestSettings(), 0);
    // The lower-case row finds its codes, 30 and 3, but gets classification 0, because the
    // classification compares names exactly. First Class Flats gives 1, which is neither of the
    // settings.
    struct Case { const char* name; int service; int shape; int classification; } cases[] = {
        {"Priority Mail Intl DVD Box", 30, 18, 4},
        {"Priority Mail Express Intl Flat Rate Padded Env", 28, 10, 8},
        {"First Class Mail Intl Flats", 42, 2, 1},
        {"priority mail intl", 30, 3, 0},
        {"Mail Innovations Intl", 0, 3, 0},
    };
    for (const Case& c : cases) {
        rater.SetMailClass(c.name);
        EXPECT_EQ(c.service, rater.GetServiceCode()) << c.name;
        EXPECT_EQ(c.shape, rater.GetShape()) << c.name;
        EXPECT_EQ(c.classification, rater.GetRateClassificationValue()) << c.name;
    }
}

}  // namespace
