// Domestic and international rating and fees against the rate stand-ins,
// bound through the program's loaders, in direct mode and in wrapper mode.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/rating_support/EngineTestSupport.h"
#include "framework/Seams.h"
#include "RatingTestSupport.h"
#include "tests/support/TestRegistry.h"
#include "rating/CDomesticRate.h"
#include "rating/CInternationalRate.h"
#include "rating/CRateWrapper.h"
#include "rating/RateEngineBindings.h"

namespace {

// The parameter of the tests that run on both routes. It decides whether
// CRateWrapper::m_bWrapperInUse is set, and with it which prefix the traced calls carry: ratekit:
// for Direct, RateBridge: for Wrapper.
enum class Mode { Direct, Wrapper };
const char* ModeName(Mode mode) { return mode == Mode::Direct ? "Direct" : "Wrapper"; }
// GoogleTest finds this overload by the argument's type and uses it to print the parameter in
// failure messages, which would otherwise show the enum's raw value.
void PrintTo(Mode mode, std::ostream* out) { *out << ModeName(mode); }

class StandInEnvironment : public ::testing::Environment {
public:
    void SetUp() override { error = enginetest::BindStandIns(); }
    static std::string error;
};
std::string StandInEnvironment::error;

// Registration has to happen before RUN_ALL_TESTS, which a namespace-scope initializer ensures.
// GoogleTest takes ownership of the object and deletes it, so nothing here may; the constant
// exists only to give the call an initializer to run in.
const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new StandInEnvironment);

// Base of the tests that run once per route. Both routes are bound at the same time by the
// environment, and the static wrapper flag chooses between them, so SetUp sets the flag for the
// parameter and TearDown puts it back to 0 for the fixtures that follow.
class EngineTest : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override {
        ASSERT_EQ("", StandInEnvironment::error);
        // Some tests below write meter settings of their own, so the defaults are set anew before
        // each test.
        enginetest::SetMeterDefaults();
        CRateWrapper::m_bWrapperInUse = Wrapper() ? 1 : 0;
    }
    void TearDown() override {
        CRateWrapper::m_bWrapperInUse = 0;
        // Traced clears this itself; doing it again covers an action that left by an exception.
        SetEnvironmentVariableA("QS_RATE_TRACE", nullptr);
    }
    bool Wrapper() const { return GetParam() == Mode::Wrapper; }

    // City and state stay Atlanta, GA unless told otherwise, even for a Chicago or Pacific ZIP.
    // The zone tests still expect zones 6 and 9 for those, so it is the postal code that decides
    // there.
    static CShipToAddress Domestic(const std::string& zip, const std::string& state = "GA") {
        CShipToAddress to;
        to.SetCity("Atlanta");
        to.SetState(state);
        to.SetPostalCode(zip);
        to.SetCountry("UNITED STATES");
        return to;
    }
    static CShipToAddress Abroad(const std::string& country, const std::string& postal = "10115") {
        CShipToAddress to;
        to.SetCity("Berlin");
        to.SetPostalCode(postal);
        to.SetCountry(country);
        return to;
    }
    // Lines the stand-ins traced while `action` ran.
    template <class Action>
    std::string Traced(Action action) {
        char folder[MAX_PATH] = {0};
        GetTempPathA(MAX_PATH, folder);
        const std::string path = std::string(folder) + "qs_rating_trace.txt";
        // A file left by an earlier call would otherwise be read as if this action had caused its
        // lines.
        DeleteFileA(path.c_str());
        SetEnvironmentVariableA("QS_RATE_TRACE", path.c_str());
        action();
        SetEnvironmentVariableA("QS_RATE_TRACE", nullptr);
        // If the action made no traced call, the file may not exist. The stream then fails to open
        // and the result is an empty string, which is how tests prove that an engine was not asked
        // at all.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Windows refuses to delete a file that this stream still holds open.
        in.close();
        DeleteFileA(path.c_str());
        return text.str();
    }
};

// The fields of the first traced call of `call` ("ratekit:GetDomesticRate2015"
// and so on): field 0 is the call, then its arguments in order.
std::vector<std::string> TracedCall(const std::string& trace, const std::string& call) {
    std::istringstream lines(trace);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The separator is part of the comparison, so that "ratekit:GetOptionalServiceRate" does
        // not match a line of "ratekit:GetOptionalServiceRate2015". Only the first matching line
        // is used, so an action that makes the same call twice shows its first one.
        if (line.compare(0, call.size() + 1, call + "|") != 0) continue;
        std::vector<std::string> fields;
        std::istringstream parts(line);
        std::string field;
        while (std::getline(parts, field, '|')) fields.push_back(field);
        return fields;
    }
    // No matching line gives an empty vector, which Argument turns into its "<no call>" text.
    return {};
}

// The field of a traced call, or "<no call>".
std::string Argument(const std::string& trace, const std::string& call, size_t index) {
    std::vector<std::string> fields = TracedCall(trace, call);
    // An index past the end of a call that was found gives the same text, so "<no call>" can also
    // mean that the line has fewer fields than expected.
    return index < fields.size() ? fields[index] : "<no call>";
}

// Each TEST_P of the fixture becomes two tests, with Direct or Wrapper at the end of the name. The
// name function must return a std::string of letters, digits or underscores, which both mode names
// satisfy.
INSTANTIATE_TEST_SUITE_P(BothRoutes, EngineTest, ::testing::Values(Mode::Direct, Mode::Wrapper),
                         [](const ::testing::TestParamInfo<Mode>& info) { return std::string(ModeName(info.param)); });

// One expected price. The postage is text because Rate answers text, with an empty string for "no
// price"; the ounces are a double because one row weighs 15.95 ounces.
struct PricedClass {
    const char* name;
    int pounds;
    double ounces;
    const char* postage;
};

// Sample prices to Atlanta (ZIP3 303, zone 3 from 10001).
const PricedClass kDomesticPrices[] = {
    {"Priority Mail Express", 2, 0, "31.85"},
    {"Priority Mail Express Flat Rate Env", 2, 0, "26.35"},
    {"Priority Mail Express Flat Rate Legal Env", 2, 0, "26.55"},
    {"Priority Mail Express Flat Rate Padded Env", 2, 0, "27.05"},
    {"Priority Mail Express Flat Rate Box", 2, 0, "73.40"},
    {"Priority Mail", 2, 0, "11.95"},
    {"Priority Flat Rate Large Box", 2, 0, "19.95"},
    {"Priority Flat Rate Medium Box", 2, 0, "15.50"},
    {"Priority Flat Rate Small Box", 2, 0, "9.10"},
    {"Priority Flat Rate Env", 2, 0, "8.45"},
    {"Priority Flat Rate Legal Env", 2, 0, "8.75"},
    {"Priority Flat Rate Padded Env", 2, 0, "9.20"},
    {"Priority Flat Rate Game Board Box", 2, 0, "22.35"},
    {"Priority Regional Box A", 2, 0, "10.05"},
    {"Priority Regional Box B", 2, 0, "11.20"},
    {"Priority Regional Box C", 2, 0, "12.90"},
    {"First Class Letter", 0, 3, "0.98"},
    {"First Class Flats", 0, 3, "1.64"},
    {"First Class Parcel", 0, 3, "5.06"},
    {"First Class Parcel", 0, 15.95, "7.92"},
    {"Critical Mail Letter", 0, 3, "1.25"},
    {"Critical Mail Flats", 0, 3, "1.43"},
    {"Retail Ground", 2, 0, "12.30"},
    {"Standard Post", 2, 0, "12.30"},
    {"Parcel Select", 2, 0, "10.80"},
    {"Media Mail", 2, 0, "4.16"},
    {"Library Mail", 2, 0, "3.96"},
    {"Mail Innovations", 2, 0, "8.85"},
};

TEST_P(EngineTest, EveryDomesticClassPricesAShipment) {
    for (const PricedClass& c : kDomesticPrices) {
        // A new rater for each row keeps weight, class and zone of one row from reaching the next.
        CDomesticRate rater(TestSettings(), 0);
        rater.SetShipTo(Domestic("30301-1234"));
        rater.SetWeight(c.pounds, c.ounces);
        rater.SetMailClass(c.name, 0);
        EXPECT_EQ(c.postage, rater.Rate()) << c.name;
        // The zone is read after Rate, and the same 3 is expected for flat-rate classes, whose
        // price does not depend on it.
        EXPECT_EQ(3, rater.GetZone()) << c.name;
    }
}

TEST_P(EngineTest, CriticalMailWithSignaturePricesTheSignatureClass) {
    CDomesticRate rater(TestSettings(), 0);
    rater.SetShipTo(Domestic("30301"));
    rater.SetWeight(0, 3);
    // The signature is set before the class. The same letter costs 1.25 without it in the table
    // above, so 3.55 shows that the signature changed the class that was priced, not an added
    // option.
    rater.SetSignatureConfirmation(1);
    rater.SetMailClass("Critical Mail Letter", 0);
    EXPECT_EQ("3.55", rater.Rate());
}

TEST_P(EngineTest, ZoneFollowsTheDestination) {
    // One rater is used for both addresses, so the second half also shows that a zone found for
    // the first destination is not kept. Priority Mail at 2 lb rises with the zone: 11.95 in zone
    // 3, 14.80 in zone 6 and 17.65 in zone 9.
    CDomesticRate rater(TestSettings(), 0);
    rater.SetWeight(2, 0);
    rater.SetMailClass("Priority Mail", 0);
    rater.SetShipTo(Domestic("60601"));
    EXPECT_EQ("14.80", rater.Rate());
    EXPECT_EQ(6, rater.GetZone());
    rater.SetShipTo(Domestic("96939"));  // Pacific rule
    EXPECT_EQ("17.65", rater.Rate());
    EXPECT_EQ(9, rater.GetZone());
}

TEST_P(EngineTest, SizeLimitAndWeightLimitGiveNoPrice) {
    CDomesticRate rater(TestSettings(), 0);
    rater.SetShipTo(Domestic("30301"));
    rater.SetWeight(2, 0);
    // The measure is 40 + 2 x (20 + 15) = 110 inches. That is above the 108 allowed for Priority
    // Mail but below the 130 for Parcel Select, so the same box has no price in one class and
    // 10.80 in the other. The 12-inch cube further down measures 60, and the price returns without
    // a new rater.
    rater.SetLength("40");
    rater.SetWidth("20");
    rater.SetHeight("15");
    rater.SetMailClass("Priority Mail", 0);
    EXPECT_EQ("", rater.Rate());
    rater.SetMailClass("Parcel Select", 0);
    EXPECT_EQ("10.80", rater.Rate());
    rater.SetLength("12");
    rater.SetWidth("12");
    rater.SetHeight("12");
    rater.SetMailClass("Priority Mail", 0);
    EXPECT_EQ("11.95", rater.Rate());
    rater.SetWeight(71, 0);  // above the heaviest sample row
    EXPECT_EQ("", rater.Rate());
}

TEST_P(EngineTest, EngineReceivesTenthsHundredthsAndTheCutZip) {
    CDomesticRate rater(TestSettings(), 0);
    rater.SetShipTo(Domestic("30301-1234"));
    // 15.95 ounces are 159.5 tenths and reach the engine as 159: cut, not rounded. The sizes go in
    // hundredths of an inch, in the order height, width, length, so 0, 4 and 10.5 become 0, 400
    // and 1050.
    rater.SetWeight(0, 15.95);
    rater.SetLength("10.5");
    rater.SetWidth("4");
    rater.SetHeight("0");
    rater.SetMailClass("First Class Parcel", 0);
    const std::string trace = Traced([&] { EXPECT_EQ("7.92", rater.Rate()); });
    if (Wrapper()) {
        // The wrapper is given both ZIP codes in front of the zone, the destination cut from
        // 30301-1234 to five digits; the direct engine is given the zone alone.
        EXPECT_NE(std::string::npos, trace.find("RateBridge:GetDomesticRate|1|3|10001|30301|3|0|159|0|400|1050|"))
            << trace;
    } else {
        EXPECT_NE(std::string::npos, trace.find("ratekit:GetDomesticRate2015|1|3|3|0|159|0|400|1050|")) << trace;
    }
}

// As PricedClass, but with whole ounces, so that a row can sit exactly on or one ounce above the
// 64-ounce change of Mail Innovations Intl.
struct PricedIntlClass {
    const char* name;
    int pounds;
    int ounces;
    const char* postage;
};

// Sample prices to Germany (price group 4).
const PricedIntlClass kInternationalPrices[] = {
    {"Priority Mail Intl", 2, 0, "42.90"},
    {"Priority Mail Intl Large Box", 2, 0, "105.80"},
    {"Priority Mail Intl Medium Box", 2, 0, "82.90"},
    {"Priority Mail Intl Small Box", 2, 0, "40.75"},
    {"Priority Mail Intl DVD Box", 2, 0, "41.05"},
    {"Priority Mail Intl Large Video Box", 2, 0, "41.75"},
    {"Priority Mail Intl Env", 2, 0, "38.50"},
    {"Priority Mail Intl Padded Env", 2, 0, "39.00"},
    {"Priority Mail Express Intl", 2, 0, "60.60"},
    {"Priority Mail Express Intl Env", 2, 0, "56.80"},
    {"Priority Mail Express Intl Flat Rate Box", 2, 0, "94.20"},
    {"Priority Mail Express Intl Flat Rate Padded Env", 2, 0, "57.25"},
    {"First Class Mail Intl", 2, 0, "27.37"},
    {"First Class Mail Intl Flats", 0, 8, "3.82"},
    {"Mail Innovations Intl", 2, 0, "27.37"},   // 32 ounces: First-Class
    {"Mail Innovations Intl", 4, 0, "40.81"},   // 64 ounces: still First-Class
    {"Mail Innovations Intl", 4, 1, "52.05"},   // 65 ounces: Priority
};

TEST_P(EngineTest, EveryInternationalClassPricesAShipment) {
    for (const PricedIntlClass& c : kInternationalPrices) {
        // The Mail Innovations rows tell by their price which service was used: 27.37 at 2 lb is
        // the First Class Mail Intl price from the row above them.
        CInternationalRate rater(TestSettings(), 0);
        rater.SetShipTo(Abroad("GERMANY"));
        rater.SetWeight(c.pounds, c.ounces);
        rater.SetMailClass(c.name);
        EXPECT_EQ(c.postage, rater.Rate()) << c.name << " " << c.pounds << " lb " << c.ounces << " oz";
    }
}

TEST_P(EngineTest, InternationalFailuresGiveNoPrice) {
    // The three countries fail for different reasons (StandinPricingTest sees the answers 11, 10
    // and 13), and the caller gets the same empty text for each.
    CInternationalRate rater(TestSettings(), 0);
    rater.SetWeight(2, 0);
    rater.SetMailClass("Priority Mail Express Intl");
    rater.SetShipTo(Abroad("PAKISTAN"));  // no Express service there
    EXPECT_EQ("", rater.Rate());
    rater.SetShipTo(Abroad("ATLANTIS"));
    EXPECT_EQ("", rater.Rate());
    rater.SetShipTo(Abroad("NORTH KOREA"));
    EXPECT_EQ("", rater.Rate());
}

TEST_P(EngineTest, InternationalArgumentsReachTheEngine) {
    CInternationalRate rater(TestSettings(), 0);
    rater.SetShipTo(Abroad("Canada", "k1a 0b1"));
    // 1 lb 3 oz is 19 ounces, sent as 190 tenths. Unlike the domestic sizes, these go in whole
    // inches rounded up: 0.5, 5 and 10.2 become 1, 5 and 11, again height first.
    rater.SetWeight(1, 3);
    rater.SetLength("10.2");
    rater.SetWidth("5");
    rater.SetHeight("0.5");
    rater.SetContentsType("documents");
    rater.SetMailClass("Priority Mail Intl");
    const std::string trace = Traced([&] { EXPECT_NE("", rater.Rate()); });
    if (Wrapper()) {
        // The wrapper is told the two-letter country code, the direct engine the country name in
        // capitals.
        EXPECT_NE(std::string::npos, trace.find("RateBridge:GetIntlRate|CA|30|3|190|1|5|11|")) << trace;
    } else {
        EXPECT_NE(std::string::npos, trace.find("ratekit:GetIntlRate2018|CANADA|30|3|190|1|5|11|")) << trace;
    }
    // For Canada the postal code is put in capitals and loses its space, "k1a 0b1" becoming
    // "K1A0B1". The second half sends the same code to Germany and expects it unchanged, so the
    // tidying belongs to the country.
    EXPECT_NE(std::string::npos, trace.find("|K1A0B1|10001|")) << trace;
    // Documents flag: the last argument before the date's successors.
    EXPECT_NE(std::string::npos, trace.find(Wrapper() ? "|1|0|-> 0" : "|1|-> 0")) << trace;

    rater.SetShipTo(Abroad("GERMANY", "k1a 0b1"));
    // The contents must be the word "documents" as a whole, in any case, to set the flag; a longer
    // text that merely begins with it leaves the flag at 0.
    rater.SetContentsType("DOCUMENTS AND GIFTS");
    const std::string other = Traced([&] { rater.Rate(); });
    EXPECT_NE(std::string::npos, other.find("|k1a 0b1|10001|")) << other;
    EXPECT_NE(std::string::npos, other.find(Wrapper() ? "|0|0|-> 0" : "|0|-> 0")) << other;
}

// ---- Domestic extra services and insurance (Priority Mail, 2 lb, zone 3) ----

CDomesticRate PriorityRater(const std::string& insurance = "Corvana", const char* mailClass = "Priority Mail") {
    // A free function rather than a fixture member, so that the direct-only tests can use it too.
    // Many callers ask for fees without calling Rate first, so nothing has worked out a zone by
    // then, and the helper sets zone 3 itself.
    CDomesticRate rater(TestSettings("10001", insurance), 0);
    CShipToAddress to;
    to.SetState("GA");
    to.SetPostalCode("30301");
    rater.SetShipTo(to);
    rater.SetShipToCountry("UNITED STATES");
    rater.SetWeight(2, 0);
    rater.SetMailClass(mailClass, 0);
    rater.SetZone(3);
    return rater;
}

TEST_P(EngineTest, SingleDomesticServices) {
    CDomesticRate rater = PriorityRater();
    EXPECT_DOUBLE_EQ(4.15, rater.GetOptionRate("Certified Mail", 0));
    // The service name is matched without regard to case.
    EXPECT_DOUBLE_EQ(14.95, rater.GetOptionRate("registered mail", 0));
    EXPECT_DOUBLE_EQ(3.35, rater.GetOptionRate("Return Receipt", 0));
    EXPECT_DOUBLE_EQ(12.50, rater.GetOptionRate("Holiday Delivery", 0));
    EXPECT_DOUBLE_EQ(3.15, rater.GetOptionRate("Signature Confirmation", 0));
    // With a value and the maker's insurance, signature and USPS insurance above $50 together.
    EXPECT_DOUBLE_EQ(3.15 + 2.45, rater.GetOptionRate("Signature Confirmation", 100));

    // Express does not take registered mail, and the rater settles that itself; the empty trace
    // below distinguishes this from an engine that was asked and answered 0.
    CDomesticRate express = PriorityRater("Corvana", "Priority Mail Express");
    const std::string trace = Traced([&] { EXPECT_DOUBLE_EQ(0.0, express.GetOptionRate("Registered Mail", 0)); });
    EXPECT_EQ("", trace);  // no engine call
}

TEST_P(EngineTest, SignatureWithUspsInsuranceIsFree) {
    // Two rules on case meet here. The lower-case setting still counts as USPS insurance when the
    // signature is priced, but the type passed to GetInsuranceRate has to be spelled "USPS" to be
    // recognised.
    CDomesticRate rater = PriorityRater("usps");
    EXPECT_DOUBLE_EQ(0.0, rater.GetOptionRate("Signature Confirmation", 100));
    EXPECT_DOUBLE_EQ(0.0, rater.GetInsuranceRate("usps", 100));  // the insurance type is compared exactly
}

TEST_P(EngineTest, TickedDomesticServicesTogether) {
    CDomesticRate rater = PriorityRater("USPS");
    FakeRatingHost host;
    host.selectedClass = "Priority Mail";
    host.ticked = {"USPS Tracking/eDelCon", "Return Receipt", "Certified Mail"};
    // Tracking is free, the two services cost 3.35 and 4.15, and the last 2.45 is USPS insurance
    // on $100 less the $50 that Priority Mail includes. With a declared value of 0 the insurance
    // drops out and 7.50 remains.
    EXPECT_DOUBLE_EQ(0.00 + 3.35 + 4.15 + 2.45, rater.GetOptionsRate(host, 100));
    EXPECT_DOUBLE_EQ(0.00 + 3.35 + 4.15, rater.GetOptionsRate(host, 0));

    CDomesticRate express = PriorityRater("USPS", "Priority Mail Express");
    host.ticked = {"Certified Mail", "Sunday Delivery", "Holiday Delivery", "Fragile Items"};
    // Sunday and holiday delivery are ticked together but cost 12.50 once, because both stand for
    // the same option bit; the remaining 1.50 is for fragile items.
    EXPECT_DOUBLE_EQ(12.50 + 1.50, express.GetOptionsRate(host, 0));  // no certified mail for Express

    CDomesticRate critical = PriorityRater("USPS", "Critical Mail Flats");
    host.selectedClass = "critical mail flats";
    host.ticked = {"Signature Confirmation"};
    EXPECT_DOUBLE_EQ(0.0, critical.GetOptionsRate(host, 0));  // priced in the postage class
}

TEST_P(EngineTest, DomesticInsuranceOfBothTypes) {
    CDomesticRate rater = PriorityRater("USPS");
    EXPECT_DOUBLE_EQ(0.85, rater.GetInsuranceRate("Corvana", 100));
    // One cent over $100 moves the value into the next tier and doubles the fee, so the limit of a
    // tier belongs to the lower one.
    EXPECT_DOUBLE_EQ(1.70, rater.GetInsuranceRate("Corvana", 100.01));
    // The direct engine gets the free-insurance threshold ($50), the wrapper not.
    EXPECT_DOUBLE_EQ(Wrapper() ? 3.05 : 2.45, rater.GetInsuranceRate("USPS", 100));
    // An insurance type that is neither of the two known names costs nothing and is not an error.
    EXPECT_DOUBLE_EQ(0.0, rater.GetInsuranceRate("UPIC", 100));

    CDomesticRate letter = PriorityRater("Corvana", "First Class Letter");
    // Direct: First-Class letters carry none of the maker's insurance; the wrapper is not told.
    EXPECT_DOUBLE_EQ(Wrapper() ? 0.85 : 0.0, letter.GetInsuranceRate("Corvana", 100));
}

TEST_P(EngineTest, DeclaredValueGoesInWholeCentsRounded) {
    CDomesticRate rater = PriorityRater();
    // 1.15 has no exact binary form, and 1.15 * 100 comes out just under 115. Cutting would send
    // 114 cents, so the 115 in the trace proves rounding, in contrast to the weight, which is cut.
    const std::string trace = Traced([&] { rater.GetInsuranceRate("Corvana", 1.15); });
    EXPECT_NE(std::string::npos,
              trace.find(Wrapper() ? "RateBridge:GetOstrelInsuranceRate|2|115|" : "ratekit:GetCorvanaInsuranceFee2015|2|115|30|1|0|"))
        << trace;
    const std::string fee = Traced([&] { rater.GetOptionRate("Return Receipt", 1.15); });
    EXPECT_NE(std::string::npos, fee.find("GetOptionalServiceFee" + std::string(Wrapper() ? "|128|2|115|" : "2015|128|2|115|")))
        << fee;
}

TEST_P(EngineTest, DomesticFreeInsuranceThreshold) {
    EXPECT_EQ(0, PriorityRater("USPS", "First Class Parcel").GetFreeInsuranceThreshold());
    EXPECT_EQ(50, PriorityRater("USPS", "Priority Mail").GetFreeInsuranceThreshold());
    EXPECT_EQ(100, PriorityRater("USPS", "Priority Flat Rate Env").GetFreeInsuranceThreshold());
    // Direct mode reads the meter's thresholds by shape only; the wrapper knows Express's own.
    EXPECT_EQ(Wrapper() ? 100 : 50, PriorityRater("USPS", "Priority Mail Express").GetFreeInsuranceThreshold());
    // Above the threshold only the excess is insured: $250 less $50 is in the $200 tier.
    CDomesticRate rater = PriorityRater("USPS");
    FakeRatingHost host;
    EXPECT_DOUBLE_EQ(4.05, rater.GetOptionsRate(host, 250));
    // A value equal to the threshold leaves nothing to insure and so costs nothing.
    EXPECT_DOUBLE_EQ(0.0, rater.GetOptionsRate(host, 50));
}

// ---- International extra services and insurance (Germany, 2 lb) ----

CInternationalRate IntlRater(const char* mailClass, const std::string& insurance = "USPS") {
    // The counterpart of PriorityRater, with USPS rather than Corvana as the default insurance. No
    // zone is set, because international prices go by country.
    CInternationalRate rater(TestSettings("10001", insurance), 0);
    CShipToAddress to;
    to.SetPostalCode("10115");
    to.SetCountry("GERMANY");
    rater.SetShipTo(to);
    rater.SetWeight(2, 0);
    rater.SetMailClass(mailClass);
    return rater;
}

TEST_P(EngineTest, SingleInternationalServices) {
    CInternationalRate priority = IntlRater("Priority Mail Intl");
    EXPECT_DOUBLE_EQ(3.35, priority.GetOptionRate("Return Receipt", 0));
    // Registered mail is sold with First-Class only. The fee for the same return receipt also
    // depends on the class: 3.35 for Priority and 4.50 for First-Class.
    EXPECT_DOUBLE_EQ(0.0, priority.GetOptionRate("Registered Mail", 0));
    CInternationalRate first = IntlRater("First Class Mail Intl");
    EXPECT_DOUBLE_EQ(4.50, first.GetOptionRate("Return Receipt", 0));
    EXPECT_DOUBLE_EQ(16.25, first.GetOptionRate("Registered Mail", 0));
}

TEST_P(EngineTest, TickedInternationalServicesTogether) {
    FakeRatingHost host;
    // Certified Mail is ticked on purpose although it has no international option bit; it must not
    // change either sum.
    host.ticked = {"USPS Tracking/eDelCon", "Return Receipt", "Registered Mail", "Certified Mail"};
    CInternationalRate priority = IntlRater("Priority Mail Intl");
    EXPECT_DOUBLE_EQ(3.35 + 2.45, priority.GetOptionsRate(host, 100));  // no registered mail, $50 free
    CInternationalRate first = IntlRater("First Class Mail Intl");
    // The $100 are insured in full at 3.05, where Priority above pays 2.45 for the $50 over its
    // threshold.
    EXPECT_DOUBLE_EQ(4.50 + 16.25 + 3.05, first.GetOptionsRate(host, 100));  // nothing insured free
}

TEST_P(EngineTest, InternationalInsuranceOfBothTypes) {
    CInternationalRate priority = IntlRater("Priority Mail Intl");
    // Asked on its own, the insurance is priced on the whole $100, in both modes; the free $50 are
    // taken off when GetOptionsRate adds it to the other fees, which is why the test above has
    // 2.45 for the same value.
    EXPECT_DOUBLE_EQ(3.05, priority.GetInsuranceRate("USPS", 100, FakeRatingHost()));
    // The direct engine is told whether the piece takes the maker's insurance: Express
    // always, First-Class parcels with tracking; the wrapper decides itself.
    EXPECT_DOUBLE_EQ(Wrapper() ? 1.30 : 0.0, priority.GetInsuranceRate("Corvana", 100, FakeRatingHost()));
    EXPECT_DOUBLE_EQ(1.30, IntlRater("Priority Mail Express Intl").GetInsuranceRate("Corvana", 100, FakeRatingHost()));
    FakeRatingHost tracked;
    tracked.ticked = {"USPS Tracking/eDelCon"};
    EXPECT_DOUBLE_EQ(1.30, IntlRater("First Class Mail Intl").GetInsuranceRate("Corvana", 100, tracked));
    EXPECT_DOUBLE_EQ(Wrapper() ? 1.30 : 0.0,
                     IntlRater("First Class Mail Intl Flats").GetInsuranceRate("Corvana", 100, tracked));
    EXPECT_DOUBLE_EQ(0.0, priority.GetInsuranceRate("Other", 100, FakeRatingHost()));
    CInternationalRate express = IntlRater("Priority Mail Express Intl");
    EXPECT_DOUBLE_EQ(0.0, express.GetInsuranceRate("USPS", 100, FakeRatingHost()));  // Express tier to $200
    EXPECT_DOUBLE_EQ(4.80, express.GetInsuranceRate("USPS", 300, FakeRatingHost()));
    CInternationalRate first = IntlRater("First Class Mail Intl");
    // Asked directly, First-Class has no USPS insurance fee, although GetOptionsRate includes 3.05
    // for the same class and value.
    EXPECT_DOUBLE_EQ(0.0, first.GetInsuranceRate("USPS", 100, FakeRatingHost()));
}

TEST_P(EngineTest, InternationalFreeInsuranceThreshold) {
    EXPECT_EQ(0, IntlRater("First Class Mail Intl").GetFreeInsuranceThreshold());
    EXPECT_EQ(50, IntlRater("Priority Mail Intl").GetFreeInsuranceThreshold());
    // The two modes look at different things. Direct mode goes by shape, so the envelope gets 100
    // and the Express parcel 50; the wrapper goes by class here, which swaps the two results.
    EXPECT_EQ(Wrapper() ? 50 : 100, IntlRater("Priority Mail Intl Env").GetFreeInsuranceThreshold());
    EXPECT_EQ(Wrapper() ? 100 : 50, IntlRater("Priority Mail Express Intl").GetFreeInsuranceThreshold());
}

// ---- What reaches the engines ----

const char* FeeCall(bool wrapper) { return wrapper ? "RateBridge:GetOptionalServiceFee" : "ratekit:GetOptionalServiceFee2015"; }

// Pairs a service name, as the user ticks it, with the number expected in field 1 of the traced
// fee call.
struct ServiceBit {
    const char* service;
    int bit;
};

// Every extra service is one bit of the option word the engine is asked about.
const ServiceBit kDomesticBits[] = {
    {"USPS Tracking/eDelCon", 512},
    {"Signature Confirmation", 8192},
    {"Registered Mail", 1},
    {"Certified Mail", 4},
    {"Return Receipt", 128},
    {"Restricted Delivery", 8},
    {"Sunday Delivery", 32768},
    {"Holiday Delivery", 32768},
    {"Adult Signature Required", 131072},
    {"Adult Signature Restricted Delivery", 262144},
    {"Priority Mail Express 10:30 Delivery", 1048576},
    {"Live Animals, Day Old Poultry", 2097152},
    {"Fragile Items", 8388608},
};

TEST_P(EngineTest, EveryDomesticServiceIsItsOptionBit) {
    for (const ServiceBit& c : kDomesticBits) {
        CDomesticRate rater = PriorityRater("Corvana");
        // Each service is tried twice, alone through GetOptionRate and ticked through
        // GetOptionsRate, because the two methods build the option word on separate occasions and
        // have to agree on it. If no call is made, the comparison shows "<no call>" instead of the
        // bit.
        const std::string single = Traced([&] { rater.GetOptionRate(c.service, 0); });
        EXPECT_EQ(std::to_string(c.bit), Argument(single, FeeCall(Wrapper()), 1)) << c.service << " alone";
        EXPECT_EQ("2", Argument(single, FeeCall(Wrapper()), 2)) << c.service;

        FakeRatingHost host;
        host.selectedClass = "Priority Mail";
        host.ticked = {c.service};
        const std::string ticked = Traced([&] { rater.GetOptionsRate(host, 0); });
        EXPECT_EQ(std::to_string(c.bit), Argument(ticked, FeeCall(Wrapper()), 1)) << c.service << " ticked";
    }
    // Sunday and holiday delivery share one bit; every other bit adds up.
    CDomesticRate rater = PriorityRater("Corvana");
    FakeRatingHost host;
    host.ticked = {"Sunday Delivery", "Holiday Delivery", "Adult Signature Required", "Restricted Delivery"};
    const std::string together = Traced([&] { rater.GetOptionsRate(host, 0); });
    // The expected word is 163848. Combining the bits counts 32768 once; plain addition of all
    // four services would give 196616, which stands for other services.
    EXPECT_EQ(std::to_string(32768 + 131072 + 8), Argument(together, FeeCall(Wrapper()), 1));
}

// USPS insurance with a declared value: 1024 for Priority Mail Express, 2 otherwise.
TEST_P(EngineTest, UspsInsuranceBitFollowsTheClass) {
    // The rows vary one thing at a time: class, spelling of the insurance type, declared value,
    // and insurer. The rows expecting "0" still expect a fee call, one that asks for no option;
    // they do not mean that the call is left out.
    const struct {
        const char* mailClass;
        const char* insurance;
        double value;
        const char* option;
        const char* postageClass;
    } cases[] = {
        {"Priority Mail", "USPS", 100, "2", "2"},
        {"Priority Mail Express", "USPS", 100, "1024", "3"},
        {"Priority Mail Express", "usps", 100, "1024", "3"},  // the option word compares without case
        {"Priority Mail Express", "USPS", 0, "0", "3"},
        {"Priority Mail Express", "Corvana", 100, "0", "3"},
    };
    for (const auto& c : cases) {
        CDomesticRate rater = PriorityRater(c.insurance, c.mailClass);
        FakeRatingHost host;
        host.selectedClass = c.mailClass;
        const std::string trace = Traced([&] { rater.GetOptionsRate(host, c.value); });
        EXPECT_EQ(c.option, Argument(trace, FeeCall(Wrapper()), 1)) << c.mailClass << " " << c.insurance << " " << c.value;
        EXPECT_EQ(c.postageClass, Argument(trace, FeeCall(Wrapper()), 2)) << c.mailClass;
    }
}

TEST_P(EngineTest, EveryInternationalServiceIsItsOptionBit) {
    // In direct mode a single international service goes through the older GetOptionalServiceRate,
    // while ticked services go through the same fee call as the domestic ones. Tests that replace
    // one binding entry depend on this difference.
    const char* singleCall = Wrapper() ? "RateBridge:GetOptionalServiceRate" : "ratekit:GetOptionalServiceRate";
    const struct {
        const char* mailClass;
        const char* service;
        int single;  // -1: answered without asking the engine
        int ticked;
    } cases[] = {
        {"Priority Mail Intl", "USPS Tracking/eDelCon", 512, 512},
        {"Priority Mail Intl", "Signature Confirmation", 8192, 8192},
        {"Priority Mail Intl", "Return Receipt", 128, 128},
        {"Priority Mail Intl", "Restricted Delivery", 8, 8},
        {"Priority Mail Intl", "Registered Mail", -1, 0},  // First-Class only
        {"First Class Mail Intl", "Registered Mail", 1, 1},
        {"Priority Mail Intl", "Adult Signature Required", 0, 0},
        {"Priority Mail Intl", "Certified Mail", 0, 0},
        {"Priority Mail Intl", "Priority Mail Express 10:30 Delivery", 0, 0},
        {"Priority Mail Intl", "Live Animals, Day Old Poultry", 0, 0},
    };
    for (const auto& c : cases) {
        CInternationalRate rater = IntlRater(c.mailClass, "Corvana");
        const std::string single = Traced([&] { rater.GetOptionRate(c.service, 0); });
        // An empty trace and an option word of 0 are different results. Registered Mail on
        // Priority is refused before any call when asked alone, but leads to a call with 0 when
        // ticked.
        if (c.single < 0) {
            EXPECT_EQ("", single) << c.service << ": no engine call";
        } else {
            EXPECT_EQ(std::to_string(c.single), Argument(single, singleCall, 1)) << c.mailClass << ", " << c.service;
        }
        FakeRatingHost host;
        host.ticked = {c.service};
        const std::string ticked = Traced([&] { rater.GetOptionsRate(host, 0); });
        EXPECT_EQ(std::to_string(c.ticked), Argument(ticked, FeeCall(Wrapper()), 1)) << c.mailClass << ", " << c.service;
    }
    // USPS insurance: 1024 for Priority Mail Express Intl, 2 for the others.
    FakeRatingHost none;
    // The declared value of $100 with nothing ticked leaves insurance as the one bit in the word.
    for (const auto& c : {std::make_pair("Priority Mail Express Intl", "1024"), std::make_pair("Priority Mail Intl", "2"),
                          std::make_pair("First Class Mail Intl", "2")}) {
        CInternationalRate rater = IntlRater(c.first, "USPS");
        const std::string trace = Traced([&] { rater.GetOptionsRate(none, 100); });
        EXPECT_EQ(c.second, Argument(trace, FeeCall(Wrapper()), 1)) << c.first;
    }
}

// A mailing date some days ahead is the date every engine call is given.
TEST_P(EngineTest, DaysAheadReachTheEnginesDate) {
    std::tm moment = {};
    // 30 December plus three days is 2 January 2027, so the date has to carry over both month and
    // year. Noon keeps a daylight-saving shift from moving the day.
    moment.tm_year = 2026 - 1900;
    moment.tm_mon = 11;
    moment.tm_mday = 30;
    moment.tm_hour = 12;
    moment.tm_isdst = -1;
    const std::time_t fixed = std::mktime(&moment);
    // The time is captured by value, so the hook does not refer to a local variable of this test.
    fw::SetClockHook([fixed] { return fixed; });

    // The constructor's second argument is the number of days ahead, which is 0 in the other
    // tests.
    CDomesticRate domestic(TestSettings("10001", "Corvana"), 3);
    domestic.SetShipTo(Domestic("30301"));
    domestic.SetWeight(2, 0);
    domestic.SetMailClass("Priority Mail", 0);
    const std::string rate = Traced([&] { EXPECT_NE("", domestic.Rate()); });
    // The date is field 19 on both routes, although the arguments before it differ.
    EXPECT_EQ("01/02/2027", Argument(rate, Wrapper() ? "RateBridge:GetDomesticRate" : "ratekit:GetDomesticRate2015",
                                     19))
        << rate;
    const std::string fee = Traced([&] { domestic.GetOptionRate("Return Receipt", 0); });
    EXPECT_EQ("01/02/2027", Argument(fee, FeeCall(Wrapper()), 10)) << fee;
    const std::string insurance = Traced([&] { domestic.GetInsuranceRate("Corvana", 50); });
    EXPECT_NE(std::string::npos, insurance.find("|01/02/2027|")) << insurance;

    CInternationalRate intl(TestSettings("10001", "USPS"), 3);
    intl.SetShipTo(Abroad("GERMANY"));
    intl.SetWeight(2, 0);
    intl.SetMailClass("Priority Mail Intl");
    const std::string intlRate = Traced([&] { EXPECT_NE("", intl.Rate()); });
    EXPECT_EQ("01/02/2027", Argument(intlRate, Wrapper() ? "RateBridge:GetIntlRate" : "ratekit:GetIntlRate2018", 14))
        << intlRate;
    FakeRatingHost host;
    host.ticked = {"Return Receipt"};
    const std::string intlFee = Traced([&] { intl.GetOptionsRate(host, 0); });
    // Field 10 is the last argument of the fee call, the same position for domestic and
    // international fees.
    EXPECT_EQ("01/02/2027", Argument(intlFee, FeeCall(Wrapper()), 10)) << intlFee;
    // The hook is global and EngineTest::TearDown does not clear it, so without this line later
    // tests would run on 30 December.
    fw::SetClockHook(nullptr);
}

// Longest side plus twice the other two, cut to whole inches: at most 130 for
// Retail Ground and Parcel Select, at most 108 for the others.
TEST_P(EngineTest, SizeLimitsAreInclusive) {
    // The measure is longest + 2 x (sum of the other two). 36, 18, 18 gives 108 and passes, 37
    // gives 109 and fails; 40, 22.5, 22.5 gives 130 and 41 gives 131. Cutting to whole inches
    // comes after the sum, so the halves of 22.5 count: 2 x 45 is 90, not 88.
    const struct {
        const char* mailClass;
        const char* length;
        const char* width;
        const char* height;
        bool priced;
    } cases[] = {
        {"Priority Mail", "36", "18", "18", true},     // 108
        {"Priority Mail", "37", "18", "18", false},    // 109
        {"Priority Mail", "18", "36", "18", true},     // the longest side need not be the length
        {"Priority Mail", "18", "18", "37", false},
        {"Priority Mail", "36.9", "18", "18", true},   // 108.9 is cut to 108
        {"Media Mail", "37", "18", "18", false},
        {"Parcel Select", "40", "22.5", "22.5", true},  // 130
        {"Parcel Select", "41", "22.5", "22.5", false},
        {"Retail Ground", "40", "22.5", "22.5", true},
        {"Retail Ground", "22.5", "41", "22.5", false},
        {"Standard Post", "40", "22.5", "22.5", true},
        {"Priority Mail Express", "40", "22.5", "22.5", false},
    };
    for (const auto& c : cases) {
        CDomesticRate rater(TestSettings(), 0);
        rater.SetShipTo(Domestic("30301"));
        rater.SetWeight(2, 0);
        rater.SetLength(c.length);
        rater.SetWidth(c.width);
        rater.SetHeight(c.height);
        rater.SetMailClass(c.mailClass, 0);
        // Only whether there is a price matters here, so a change to the sample prices leaves this
        // test alone.
        EXPECT_EQ(c.priced, !rater.Rate().empty())
            << c.mailClass << " " << c.length << " x " << c.width << " x " << c.height;
    }
}

// The meter's free-insurance thresholds by shape (direct), or the wrapper's
// answer for the class and shape it is told; First-Class gets none.
TEST_P(EngineTest, FreeInsuranceThresholdByShape) {
    // Three different values, so a shape that read the wrong setting would show a wrong number
    // rather than pass by chance.
    testsupport::SetQrb("PMParcelFreeInsuranceThreshold", "50");
    testsupport::SetQrb("PMFlatFreeInsuranceThreshold", "100");
    testsupport::SetQrb("PMRRBFreeInsuranceThreshold", "75");
    const struct {
        const char* mailClass;
        int nonRectangular;
        int threshold;  // direct mode
        const char* classAndShape;  // what the wrapper is told; null: not asked
    } domestic[] = {
        {"Priority Mail", 0, 50, "2|3"},
        {"Priority Mail", 1, 0, "2|4"},
        {"Priority Mail Express", 0, 50, "3|3"},
        {"Media Mail", 0, 50, "24|3"},
        {"Critical Mail Letter", 0, 50, "44|1"},
        {"Critical Mail Flats", 0, 0, "44|2"},
        {"Priority Flat Rate Env", 0, 100, "2|5"},
        {"Priority Flat Rate Medium Box", 0, 100, "2|6"},
        {"Priority Flat Rate Large Box", 0, 100, "2|8"},
        {"Priority Flat Rate Small Box", 0, 100, "2|9"},
        {"Priority Flat Rate Padded Env", 0, 100, "2|10"},
        {"Priority Flat Rate Legal Env", 0, 100, "2|11"},
        {"Priority Flat Rate Game Board Box", 0, 100, "2|20"},
        {"Priority Mail Express Flat Rate Env", 0, 100, "3|5"},
        {"Priority Regional Box A", 0, 75, "2|12"},
        {"Priority Regional Box B", 0, 75, "2|13"},
        {"Priority Regional Box C", 0, 75, "2|21"},
        {"First Class Parcel", 0, 0, nullptr},
        {"First Class Letter", 0, 0, nullptr},
    };
    for (const auto& c : domestic) {
        CDomesticRate rater(TestSettings(), 0);
        // The second argument marks a non-rectangular parcel. It turns shape 3 into 4, as the
        // first two rows show, and with it the direct threshold from 50 into 0.
        rater.SetMailClass(c.mailClass, c.nonRectangular);
        // -1 is not a possible threshold, so a value left unset cannot be taken for the expected
        // 0.
        int threshold = -1;
        const std::string trace = Traced([&] { threshold = rater.GetFreeInsuranceThreshold(); });
        // Direct mode is checked by the number returned. In wrapper mode that number is the
        // wrapper's own, so the test looks at the class and shape it was told instead, and for
        // First-Class at the absence of any call.
        if (!Wrapper()) {
            EXPECT_EQ(c.threshold, threshold) << c.mailClass << " " << c.nonRectangular;
        } else if (c.classAndShape) {
            EXPECT_NE(std::string::npos, trace.find("RateBridge:GetFreeInsuranceThreshold|" + std::string(c.classAndShape) + "|"))
                << c.mailClass << ": " << trace;
        } else {
            EXPECT_EQ(0, threshold) << c.mailClass;
            EXPECT_EQ("", trace) << c.mailClass;
        }
    }
    const struct {
        const char* mailClass;
        int threshold;
        const char* serviceAndShape;
    } international[] = {
        {"Priority Mail Intl", 50, "30|3"},
        {"Priority Mail Express Intl", 50, "28|3"},
        {"Priority Mail Intl Env", 100, "30|5"},
        {"Priority Mail Intl Medium Box", 100, "30|6"},
        {"Priority Mail Intl Large Box", 100, "30|8"},
        {"Priority Mail Intl Small Box", 100, "30|9"},
        {"Priority Mail Intl Padded Env", 100, "30|10"},
        {"Priority Mail Intl DVD Box", 100, "30|18"},
        {"Priority Mail Intl Large Video Box", 100, "30|19"},
        {"Priority Mail Express Intl Env", 100, "28|5"},
        {"First Class Mail Intl", 0, nullptr},
        {"First Class Mail Intl Flats", 0, nullptr},
    };
    for (const auto& c : international) {
        // IntlRater is used for its class and address; the weight it sets plays no part in the
        // expected thresholds.
        CInternationalRate rater = IntlRater(c.mailClass);
        int threshold = -1;
        const std::string trace = Traced([&] { threshold = rater.GetFreeInsuranceThreshold(); });
        if (!Wrapper()) {
            EXPECT_EQ(c.threshold, threshold) << c.mailClass;
        } else if (c.serviceAndShape) {
            EXPECT_NE(std::string::npos,
                      trace.find("RateBridge:GetFreeInsuranceThreshold|" + std::string(c.serviceAndShape) + "|"))
                << c.mailClass << ": " << trace;
        } else {
            EXPECT_EQ(0, threshold) << c.mailClass;
        }
    }
    // The direct engine is given the threshold in cents with the fees.
    if (!Wrapper()) {
        CDomesticRate regional = PriorityRater("USPS", "Priority Regional Box A");
        FakeRatingHost host;
        const std::string fee = Traced([&] { regional.GetOptionsRate(host, 100); });
        // The regional box has the $75 set above, which is 7500 cents; the default of $50 would
        // show as 5000.
        EXPECT_EQ("7500", Argument(fee, FeeCall(false), 7)) << fee;
    }
}

// The account level and the military flag go with the maker's insurance, the
// cubic-pricing flag with the domestic rating.
TEST_P(EngineTest, AccountLevelMilitaryAndCubicFlagReachTheEngine) {
    for (const auto& account : {std::make_pair("24", "40"), std::make_pair("4", "10")}) {
        testsupport::SetZarvel("Type", account.first);
        for (bool military : {false, true}) {
            CDomesticRate domestic(TestSettings("10001", "Corvana"), 0);
            CShipToAddress to = Domestic("09096", "AE");
            // ZIP 09096 and state AE are the same in both rounds, and the flag is expected to be 1
            // only with the city APO, so a military state alone does not set it.
            if (military) to.SetCity("APO");
            domestic.SetShipTo(to);
            domestic.SetWeight(2, 0);
            domestic.SetMailClass("Priority Mail", 0);
            const std::string trace = Traced([&] { domestic.GetInsuranceRate("Corvana", 100); });
            CInternationalRate intl = IntlRater("Priority Mail Express Intl", "Corvana");
            CShipToAddress abroad = Abroad("GERMANY");
            if (military) {
                abroad.SetCity("FPO");
                abroad.SetState("AP");
            }
            // This replaces the address that IntlRater set, so the military city and state reach
            // the rater.
            intl.SetShipTo(abroad);
            const std::string intlTrace = Traced([&] { intl.GetInsuranceRate("Corvana", 100, FakeRatingHost()); });
            // Both insurance calls have already run at this point, so wrapper mode still goes
            // through them, but their traces are not compared.
            if (Wrapper()) continue;  // the wrapper is told neither
            const char* call = "ratekit:GetCorvanaInsuranceFee2015";
            EXPECT_EQ(account.second, Argument(trace, call, 3)) << "type " << account.first;
            EXPECT_EQ(military ? "1" : "0", Argument(trace, call, 5)) << "military " << military;
            EXPECT_EQ(account.second, Argument(intlTrace, call, 3)) << "type " << account.first;
            EXPECT_EQ(military ? "1" : "0", Argument(intlTrace, call, 5)) << "military " << military;
        }
    }
    // The account type written by the loop must not carry over into the cubic-pricing half.
    enginetest::SetMeterDefaults();

    for (const auto& cubic : {std::make_pair("TRUE", "1"), std::make_pair("FALSE", "0")}) {
        testsupport::SetQrb("CubicPricing", cubic.first);
        CDomesticRate rater(TestSettings(), 0);
        rater.SetShipTo(Domestic("30301"));
        rater.SetWeight(2, 0);
        rater.SetMailClass("Priority Mail", 0);
        const std::string trace = Traced([&] { rater.Rate(); });
        if (Wrapper()) {
            // The flag is two fields further on than in direct mode, because the wrapper's call
            // has the two ZIP codes in front.
            EXPECT_EQ(cubic.second, Argument(trace, "RateBridge:GetDomesticRate", 17)) << trace;
        } else {
            EXPECT_EQ(cubic.second, Argument(trace, "ratekit:GetDomesticRate2015", 15)) << trace;
        }
    }
}

// ---- The debug log: failures leave their lines ----

class RatingLogTest : public EngineTest {
protected:
    // Points the common data folder at a scratch folder whose settings file turns the debug log
    // on. The settings have to be in place before the first rating; the temporary ofstream is
    // closed at the end of its statement, so the file is complete by then. The old log is deleted
    // so that the test finds lines of its own ratings only. CreateDirectoryA may fail because the
    // folder is still there from the last run, which does no harm.
    void SetUp() override {
        EngineTest::SetUp();
        char folder[MAX_PATH] = {0};
        GetTempPathA(MAX_PATH, folder);
        m_data = std::string(folder) + "qs_rating_log\\";
        CreateDirectoryA(m_data.c_str(), nullptr);
        fw::SetFolderOverride(fw::Folder::CommonAppData, m_data);
        CreateDirectoryA((m_data + "Corvana").c_str(), nullptr);
        std::ofstream((m_data + "Corvana\\QuenloftShipper.ini").c_str()) << "[Setup]\nDebugLog=1\n";
        DeleteFileA(LogPath().c_str());
    }
    void TearDown() override {
        DeleteFileA((m_data + "Corvana\\QuenloftShipper.ini").c_str());
        DeleteFileA(LogPath().c_str());
        fw::SetFolderOverride(fw::Folder::CommonAppData, "");
        EngineTest::TearDown();
    }
    // The debug log lies beside the settings file.
    std::string LogPath() const { return m_data + "Corvana\\juxdebug.log"; }
    std::string LogText() const {
        std::ifstream in(LogPath().c_str(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string log = text.str();  // written in text mode: CR LF
        // Dropping the carriage returns lets an expected text contain a plain \n, as the "RESULT:
        // 2" check below does across two lines.
        log.erase(std::remove(log.begin(), log.end(), '\r'), log.end());
        return log;
    }
    std::string m_data;
};

// GoogleTest does not pass an instantiation on to derived fixtures, so without this one the tests
// of RatingLogTest would not run for either mode.
INSTANTIATE_TEST_SUITE_P(BothRoutes, RatingLogTest, ::testing::Values(Mode::Direct, Mode::Wrapper),
                         [](const ::testing::TestParamInfo<Mode>& info) { return std::string(ModeName(info.param)); });

TEST_P(RatingLogTest, FailedRatingsLeaveTheirLines) {
    CDomesticRate domestic(TestSettings(), 0);
    domestic.SetShipTo(Domestic("30301"));
    // 71 lb is above the heaviest sample row, and the engine answers 2; the unknown country
    // answers 10. Those two numbers are what the log lines below must contain, since the caller
    // sees nothing but an empty price.
    domestic.SetWeight(71, 0);
    domestic.SetMailClass("Priority Mail", 0);
    EXPECT_EQ("", domestic.Rate());
    CInternationalRate intl(TestSettings(), 0);
    intl.SetShipTo(Abroad("ATLANTIS"));
    intl.SetWeight(1, 0);
    intl.SetMailClass("Priority Mail Intl");
    EXPECT_EQ("", intl.Rate());

    const std::string log = LogText();
    if (Wrapper()) {
        EXPECT_NE(std::string::npos, log.find("Error calling GetDomesticRate (see above entry for return from wrapper). "
                                              "Msg: CRateWrapper::GetDomesticRate()- GetDomesticRate call failed. "
                                              "Error code: 2."))
            << log;
        EXPECT_NE(std::string::npos, log.find("Failed to get international rate. ")) << log;
    } else {
        EXPECT_NE(std::string::npos, log.find("DomesticRate::Rate() - After calling GetDomesticRate2015()\nRESULT: 2"))
            << log;
    }
    // This line is expected in both modes; wrapper mode writes its own message as well, which is
    // checked above.
    EXPECT_NE(std::string::npos, log.find("InternationalRate::Rate() - ERROR! Result: 10, Postage: 0, RateClass: 1, "
                                          "Service: 30, Country: ATLANTIS"))
        << log;
}

// ---- Direct mode only: the engine's failure answers and missing entries ----

class DirectEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ("", StandInEnvironment::error);
        enginetest::SetMeterDefaults();
        CRateWrapper::m_bWrapperInUse = 0;
        // The binding table is global and is filled once for the whole run. A copy of the entire
        // table is kept, so a test may clear or replace any entries without listing them, and
        // TearDown puts them all back for the tests that follow.
        m_saved = RateEngineBindings;
    }
    void TearDown() override { RateEngineBindings = m_saved; }
    RateEngineBindingTable m_saved;
};

// Stands in for the fee entry, so its parameters and calling convention must match the table's
// function pointer. It writes a plausible fee and then answers 3, which exposes a caller that
// reads the fee without looking at the answer.
int RATEABI_CALL FailingFee(int* option, int, int, char*, int* fee, int, int, int, int, char*) {
    if (fee) *fee = 12345;  // left behind by the failing engine
    return 3;
}

TEST_F(DirectEngineTest, FailureAnswerOfTheFeeCallIsNoFee) {
    RateEngineBindings.GetOptionalServiceFee2015 = FailingFee;
    CDomesticRate rater = PriorityRater("USPS");
    FakeRatingHost host;
    host.ticked = {"Return Receipt"};
    // The same entry serves ticked domestic, single domestic and ticked international services, so
    // each of the three callers is checked for ignoring the 12345.
    EXPECT_DOUBLE_EQ(0.0, rater.GetOptionsRate(host, 0));
    EXPECT_DOUBLE_EQ(0.0, rater.GetOptionRate("Return Receipt", 0));
    CInternationalRate intl = IntlRater("Priority Mail Intl");
    EXPECT_DOUBLE_EQ(0.0, intl.GetOptionsRate(host, 0));
}

TEST_F(DirectEngineTest, UnboundEntriesAreNeverCalled) {
    // Entries cleared in this test stay cleared until TearDown, so each step builds on those
    // before it, and the order of the checks matters.
    RateEngineBindings.GetOptionalServiceRate = nullptr;
    CInternationalRate intl = IntlRater("Priority Mail Intl");
    FakeRatingHost host;
    host.ticked = {"Return Receipt"};
    EXPECT_DOUBLE_EQ(0.0, intl.GetOptionRate("Return Receipt", 0));
    // Ticked services use GetOptionalServiceFee2015, which is still bound, so the same receipt
    // keeps its price here.
    EXPECT_DOUBLE_EQ(3.35, intl.GetOptionsRate(host, 0));

    RateEngineBindings.GetIntlRate2018 = nullptr;  // falls back to the older entry
    // 42.90 is the price the newer entry gives for this shipment in the table above, so the
    // fallback changes the route and not the result.
    EXPECT_EQ("42.90", intl.Rate());
    RateEngineBindings.GetIntlRate2015Apr = nullptr;
    EXPECT_EQ("", intl.Rate());

    // The fee entry and the older rate entry are cleared together, so no bound entry is left from
    // which a domestic option or insurance fee could come. The raters are expected to answer 0 or
    // an empty price instead of calling through a null pointer.
    RateEngineBindings.GetOptionalServiceFee2015 = nullptr;
    RateEngineBindings.GetOptionalServiceRate2015 = nullptr;
    RateEngineBindings.GetCorvanaInsuranceFee2015 = nullptr;
    RateEngineBindings.GetDomesticRate2015 = nullptr;
    CDomesticRate rater = PriorityRater("USPS");
    EXPECT_EQ("", rater.Rate());
    EXPECT_DOUBLE_EQ(0.0, rater.GetOptionsRate(host, 0));
    EXPECT_DOUBLE_EQ(0.0, rater.GetInsuranceRate("USPS", 100));
    EXPECT_DOUBLE_EQ(0.0, rater.GetInsuranceRate("Corvana", 100));

    RateEngineBindings.GetZone = nullptr;  // and no wrapper: no rating at all
    EXPECT_EQ("", rater.Rate());
}

}  // namespace
