// Domestic and international rating and fees against the rate stand-ins,
// bound through the program's loaders, in direct mode and in wrapper mode.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "EngineTestSupport.h"
#include "framework/Seams.h"
#include "RatingTestSupport.h"
#include "rating/CDomesticRate.h"
#include "rating/CInternationalRate.h"
#include "rating/CRateWrapper.h"
#include "rating/RateEngineBindings.h"

namespace {

enum class Mode { Direct, Wrapper };

class StandInEnvironment : public ::testing::Environment {
public:
    void SetUp() override { error = enginetest::BindStandIns(); }
    static std::string error;
};
std::string StandInEnvironment::error;

const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new StandInEnvironment);

class EngineTest : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override {
        ASSERT_EQ("", StandInEnvironment::error);
        enginetest::SetMeterDefaults();
        CRateWrapper::m_bWrapperInUse = Wrapper() ? 1 : 0;
    }
    void TearDown() override {
        CRateWrapper::m_bWrapperInUse = 0;
        SetEnvironmentVariableA("QS_RATE_TRACE", nullptr);
    }
    bool Wrapper() const { return GetParam() == Mode::Wrapper; }

    static RatingShipTo Domestic(const std::string& zip, const std::string& state = "GA") {
        RatingShipTo to;
        to.city = "Atlanta";
        to.state = state;
        to.postalCode = zip;
        to.rateCountry = "UNITED STATES";
        return to;
    }
    static RatingShipTo Abroad(const std::string& country, const std::string& postal = "10115") {
        RatingShipTo to;
        to.city = "Berlin";
        to.postalCode = postal;
        to.rateCountry = country;
        return to;
    }
    // Lines the stand-ins traced while `action` ran.
    template <class Action>
    std::string Traced(Action action) {
        char folder[MAX_PATH] = {0};
        GetTempPathA(MAX_PATH, folder);
        const std::string path = std::string(folder) + "qs_rating_trace.txt";
        DeleteFileA(path.c_str());
        SetEnvironmentVariableA("QS_RATE_TRACE", path.c_str());
        action();
        SetEnvironmentVariableA("QS_RATE_TRACE", nullptr);
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        in.close();
        DeleteFileA(path.c_str());
        return text.str();
    }
};

INSTANTIATE_TEST_SUITE_P(BothRoutes, EngineTest, ::testing::Values(Mode::Direct, Mode::Wrapper),
                         [](const ::testing::TestParamInfo<Mode>& info) {
                             return info.param == Mode::Direct ? std::string("Direct") : std::string("Wrapper");
                         });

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
        CDomesticRate rater(TestSettings(), 0);
        rater.SetShipTo(Domestic("30301-1234"));
        rater.SetWeight(c.pounds, c.ounces);
        rater.SetMailClass(c.name, 0);
        EXPECT_EQ(c.postage, rater.Rate()) << c.name;
        EXPECT_EQ(3, rater.GetZone()) << c.name;
    }
}

TEST_P(EngineTest, CriticalMailWithSignaturePricesTheSignatureClass) {
    CDomesticRate rater(TestSettings(), 0);
    rater.SetShipTo(Domestic("30301"));
    rater.SetWeight(0, 3);
    rater.SetSignatureConfirmation(1);
    rater.SetMailClass("Critical Mail Letter", 0);
    EXPECT_EQ("3.55", rater.Rate());
}

TEST_P(EngineTest, ZoneFollowsTheDestination) {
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
    rater.SetWeight(0, 15.95);
    rater.SetLength("10.5");
    rater.SetWidth("4");
    rater.SetHeight("0");
    rater.SetMailClass("First Class Parcel", 0);
    const std::string trace = Traced([&] { EXPECT_EQ("7.92", rater.Rate()); });
    if (Wrapper()) {
        EXPECT_NE(std::string::npos, trace.find("RateBridge:GetDomesticRate|1|3|10001|30301|3|0|159|0|400|1050|"))
            << trace;
    } else {
        EXPECT_NE(std::string::npos, trace.find("ratekit:GetDomesticRate2015|1|3|3|0|159|0|400|1050|")) << trace;
    }
}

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
        CInternationalRate rater(TestSettings(), 0);
        rater.SetShipTo(Abroad("GERMANY"));
        rater.SetWeight(c.pounds, c.ounces);
        rater.SetMailClass(c.name);
        EXPECT_EQ(c.postage, rater.Rate()) << c.name << " " << c.pounds << " lb " << c.ounces << " oz";
    }
}

TEST_P(EngineTest, InternationalFailuresGiveNoPrice) {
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
    rater.SetWeight(1, 3);
    rater.SetLength("10.2");
    rater.SetWidth("5");
    rater.SetHeight("0.5");
    rater.SetContentsType("documents");
    rater.SetMailClass("Priority Mail Intl");
    const std::string trace = Traced([&] { EXPECT_NE("", rater.Rate()); });
    if (Wrapper()) {
        EXPECT_NE(std::string::npos, trace.find("RateBridge:GetIntlRate|CA|30|3|190|1|5|11|")) << trace;
    } else {
        EXPECT_NE(std::string::npos, trace.find("ratekit:GetIntlRate2018|Canada|30|3|190|1|5|11|")) << trace;
    }
    EXPECT_NE(std::string::npos, trace.find("|K1A0B1|10001|")) << trace;
    // Documents flag: the last argument before the date's successors.
    EXPECT_NE(std::string::npos, trace.find(Wrapper() ? "|1|0|-> 0" : "|1|-> 0")) << trace;

    rater.SetShipTo(Abroad("GERMANY", "k1a 0b1"));
    rater.SetContentsType("DOCUMENTS AND GIFTS");
    const std::string other = Traced([&] { rater.Rate(); });
    EXPECT_NE(std::string::npos, other.find("|k1a 0b1|10001|")) << other;
    EXPECT_NE(std::string::npos, other.find(Wrapper() ? "|0|0|-> 0" : "|0|-> 0")) << other;
}

// ---- Domestic extra services and insurance (Priority Mail, 2 lb, zone 3) ----

CDomesticRate PriorityRater(const std::string& insurance = "Corvana", const char* mailClass = "Priority Mail") {
    CDomesticRate rater(TestSettings("10001", insurance), 0);
    RatingShipTo to;
    to.state = "GA";
    to.postalCode = "30301";
    to.rateCountry = "UNITED STATES";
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
    EXPECT_DOUBLE_EQ(14.95, rater.GetOptionRate("registered mail", 0));
    EXPECT_DOUBLE_EQ(3.35, rater.GetOptionRate("Return Receipt", 0));
    EXPECT_DOUBLE_EQ(12.50, rater.GetOptionRate("Holiday Delivery", 0));
    EXPECT_DOUBLE_EQ(3.15, rater.GetOptionRate("Signature Confirmation", 0));
    // With a value and the maker's insurance, signature and USPS insurance above $50 together.
    EXPECT_DOUBLE_EQ(3.15 + 2.45, rater.GetOptionRate("Signature Confirmation", 100));

    CDomesticRate express = PriorityRater("Corvana", "Priority Mail Express");
    const std::string trace = Traced([&] { EXPECT_DOUBLE_EQ(0.0, express.GetOptionRate("Registered Mail", 0)); });
    EXPECT_EQ("", trace);  // no engine call
}

TEST_P(EngineTest, SignatureWithUspsInsuranceIsFree) {
    CDomesticRate rater = PriorityRater("usps");
    EXPECT_DOUBLE_EQ(0.0, rater.GetOptionRate("Signature Confirmation", 100));
    EXPECT_DOUBLE_EQ(0.0, rater.GetInsuranceRate("usps", 100));  // the insurance type is compared exactly
}

TEST_P(EngineTest, TickedDomesticServicesTogether) {
    CDomesticRate rater = PriorityRater("USPS");
    FakeRatingHost host;
    host.selectedClass = "Priority Mail";
    host.ticked = {"USPS Tracking/eDelCon", "Return Receipt", "Certified Mail"};
    EXPECT_DOUBLE_EQ(0.00 + 3.35 + 4.15 + 2.45, rater.GetOptionsRate(host, 100));
    EXPECT_DOUBLE_EQ(0.00 + 3.35 + 4.15, rater.GetOptionsRate(host, 0));

    CDomesticRate express = PriorityRater("USPS", "Priority Mail Express");
    host.ticked = {"Certified Mail", "Sunday Delivery", "Holiday Delivery", "Fragile Items"};
    EXPECT_DOUBLE_EQ(12.50 + 1.50, express.GetOptionsRate(host, 0));  // no certified mail for Express

    CDomesticRate critical = PriorityRater("USPS", "Critical Mail Flats");
    host.selectedClass = "critical mail flats";
    host.ticked = {"Signature Confirmation"};
    EXPECT_DOUBLE_EQ(0.0, critical.GetOptionsRate(host, 0));  // priced in the postage class
}

TEST_P(EngineTest, DomesticInsuranceOfBothTypes) {
    CDomesticRate rater = PriorityRater("USPS");
    EXPECT_DOUBLE_EQ(0.85, rater.GetInsuranceRate("Corvana", 100));
    EXPECT_DOUBLE_EQ(1.70, rater.GetInsuranceRate("Corvana", 100.01));
    // The direct engine gets the free-insurance threshold ($50), the wrapper not.
    EXPECT_DOUBLE_EQ(Wrapper() ? 3.05 : 2.45, rater.GetInsuranceRate("USPS", 100));
    EXPECT_DOUBLE_EQ(0.0, rater.GetInsuranceRate("UPIC", 100));

    CDomesticRate letter = PriorityRater("Corvana", "First Class Letter");
    // Direct: First-Class letters carry none of the maker's insurance; the wrapper is not told.
    EXPECT_DOUBLE_EQ(Wrapper() ? 0.85 : 0.0, letter.GetInsuranceRate("Corvana", 100));
}

TEST_P(EngineTest, DeclaredValueGoesInWholeCentsRounded) {
    CDomesticRate rater = PriorityRater();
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
    EXPECT_DOUBLE_EQ(0.0, rater.GetOptionsRate(host, 50));
}

// ---- International extra services and insurance (Germany, 2 lb) ----

CInternationalRate IntlRater(const char* mailClass, const std::string& insurance = "USPS") {
    CInternationalRate rater(TestSettings("10001", insurance), 0);
    RatingShipTo to;
    to.postalCode = "10115";
    to.rateCountry = "GERMANY";
    rater.SetShipTo(to);
    rater.SetWeight(2, 0);
    rater.SetMailClass(mailClass);
    return rater;
}

TEST_P(EngineTest, SingleInternationalServices) {
    CInternationalRate priority = IntlRater("Priority Mail Intl");
    EXPECT_DOUBLE_EQ(3.35, priority.GetOptionRate("Return Receipt", 0));
    EXPECT_DOUBLE_EQ(0.0, priority.GetOptionRate("Registered Mail", 0));
    CInternationalRate first = IntlRater("First Class Mail Intl");
    EXPECT_DOUBLE_EQ(4.50, first.GetOptionRate("Return Receipt", 0));
    EXPECT_DOUBLE_EQ(16.25, first.GetOptionRate("Registered Mail", 0));
}

TEST_P(EngineTest, TickedInternationalServicesTogether) {
    FakeRatingHost host;
    host.ticked = {"USPS Tracking/eDelCon", "Return Receipt", "Registered Mail", "Certified Mail"};
    CInternationalRate priority = IntlRater("Priority Mail Intl");
    EXPECT_DOUBLE_EQ(3.35 + 2.45, priority.GetOptionsRate(host, 100));  // no registered mail, $50 free
    CInternationalRate first = IntlRater("First Class Mail Intl");
    EXPECT_DOUBLE_EQ(4.50 + 16.25 + 3.05, first.GetOptionsRate(host, 100));  // nothing insured free
}

TEST_P(EngineTest, InternationalInsuranceOfBothTypes) {
    CInternationalRate priority = IntlRater("Priority Mail Intl");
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
    EXPECT_DOUBLE_EQ(0.0, first.GetInsuranceRate("USPS", 100, FakeRatingHost()));
}

TEST_P(EngineTest, InternationalFreeInsuranceThreshold) {
    EXPECT_EQ(0, IntlRater("First Class Mail Intl").GetFreeInsuranceThreshold());
    EXPECT_EQ(50, IntlRater("Priority Mail Intl").GetFreeInsuranceThreshold());
    EXPECT_EQ(Wrapper() ? 50 : 100, IntlRater("Priority Mail Intl Env").GetFreeInsuranceThreshold());
    EXPECT_EQ(Wrapper() ? 100 : 50, IntlRater("Priority Mail Express Intl").GetFreeInsuranceThreshold());
}

// ---- The debug log: failures leave their lines ----

class RatingLogTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        char folder[MAX_PATH] = {0};
        GetTempPathA(MAX_PATH, folder);
        m_data = std::string(folder) + "qs_rating_log\\";
        CreateDirectoryA(m_data.c_str(), nullptr);
        fw::SetFolderOverride(fw::Folder::CommonAppData, m_data);
        CreateDirectoryA((m_data + "Corvana").c_str(), nullptr);
        std::ofstream((m_data + "Corvana\\QuenloftShipper.ini").c_str()) << "[Setup]\nDebugLog=1\n";
        DeleteFileA("juxdebug.log");
    }
    void TearDown() override {
        DeleteFileA((m_data + "Corvana\\QuenloftShipper.ini").c_str());
        fw::SetFolderOverride(fw::Folder::CommonAppData, "");
        DeleteFileA("juxdebug.log");
        EngineTest::TearDown();
    }
    static std::string LogText() {
        std::ifstream in("juxdebug.log", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string log = text.str();  // written in text mode: CR LF
        log.erase(std::remove(log.begin(), log.end(), '\r'), log.end());
        return log;
    }
    std::string m_data;
};

INSTANTIATE_TEST_SUITE_P(BothRoutes, RatingLogTest, ::testing::Values(Mode::Direct, Mode::Wrapper),
                         [](const ::testing::TestParamInfo<Mode>& info) {
                             return info.param == Mode::Direct ? std::string("Direct") : std::string("Wrapper");
                         });

TEST_P(RatingLogTest, FailedRatingsLeaveTheirLines) {
    CDomesticRate domestic(TestSettings(), 0);
    domestic.SetShipTo(Domestic("30301"));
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
        m_saved = RateEngineBindings;
    }
    void TearDown() override { RateEngineBindings = m_saved; }
    RateEngineBindingTable m_saved;
};

int RATEABI_CALL FailingFee(int* option, int, int, char*, int* fee, int, int, int, int, char*) {
    if (fee) *fee = 12345;  // left behind by the failing engine
    return 3;
}

TEST_F(DirectEngineTest, FailureAnswerOfTheFeeCallIsNoFee) {
    RateEngineBindings.GetOptionalServiceFee2015 = FailingFee;
    CDomesticRate rater = PriorityRater("USPS");
    FakeRatingHost host;
    host.ticked = {"Return Receipt"};
    EXPECT_DOUBLE_EQ(0.0, rater.GetOptionsRate(host, 0));
    EXPECT_DOUBLE_EQ(0.0, rater.GetOptionRate("Return Receipt", 0));
    CInternationalRate intl = IntlRater("Priority Mail Intl");
    EXPECT_DOUBLE_EQ(0.0, intl.GetOptionsRate(host, 0));
}

TEST_F(DirectEngineTest, UnboundEntriesAreNeverCalled) {
    RateEngineBindings.GetOptionalServiceRate = nullptr;
    CInternationalRate intl = IntlRater("Priority Mail Intl");
    FakeRatingHost host;
    host.ticked = {"Return Receipt"};
    EXPECT_DOUBLE_EQ(0.0, intl.GetOptionRate("Return Receipt", 0));
    EXPECT_DOUBLE_EQ(3.35, intl.GetOptionsRate(host, 0));

    RateEngineBindings.GetIntlRate2018 = nullptr;  // falls back to the older entry
    EXPECT_EQ("42.90", intl.Rate());
    RateEngineBindings.GetIntlRate2015Apr = nullptr;
    EXPECT_EQ("", intl.Rate());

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
