// The stand-in engine's sample prices and its respect of the callers'
// buffer sizes, through the bound table.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>

#include "ScratchZarvel.h"
#include "rating/LoadRateEngine.h"
#include "rating/RateEngineAbi.h"
#include "rating/RateEngineBindings.h"

namespace {

// The scratch installation is a member, so its folders and sample files exist before SetUp loads
// an engine from them, and it is destroyed after each test.
class StandinPricingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GB in this list goes with the -12 that the international test expects for UNITED KINGDOM
        // and service 30; service 28 to the same country is still priced.
        SetQrb("BlockedPMICountries", "GB;DE");
        int useLocalCopy = 0;
        ASSERT_EQ(RATE_ENGINE_BOUND, LoadRateEngine(z.InstallEngine("ratekit", z.zarvel), &useLocalCopy, 0));
        ASSERT_EQ(0, RateEngineBindings.InitializeRE2015());
        ASSERT_EQ(1, LoadRateEngineCountryFiles(z.data));
        RegisterAllRateFiles();
    }

    // Folds price and failure into one number: an answer of 0 gives the postage in thousandths of
    // a dollar (8450 is $8.45), and any other answer comes back negated, so 2 becomes -2. The
    // weight is in tenths of an ounce, so 160 is one pound and 11201 is a tenth of an ounce over
    // 70 pounds.
    int Domestic(int postageClass, int shape, int zone, int tenths)
    {
        int weight = tenths, oversize = 0, machinable = 1, balloon = 0, postage = 0, rateClass = 1, cubic = 0;
        char stealth[256] = "", state[256] = "NY", date[32] = "03/15/2026";
        const int answer = RateEngineBindings.GetDomesticRate2015(postageClass, shape, zone, 0, &weight, 0, 0, 0,
                                                                  &oversize, &machinable, &balloon, &postage, stealth,
                                                                  state, 0, &rateClass, &cubic, 0, 0, 0, date);
        return answer == 0 ? postage : -answer;
    }

    int International(const char* countryName, int service, int shape, int tenths)
    {
        char country[2048] = "", scratch[256] = "", postal[16] = "", origin[10] = "10001", date[32] = "03/15/2026";
        // At most 2047 characters are copied into a zero-filled buffer, so the name stays
        // terminated whatever its length.
        strncpy(country, countryName, sizeof(country) - 1);
        int weight = tenths, machinable = 0, rateClass = 1, postage = 0;
        const int answer = RateEngineBindings.GetIntlRate2018(country, service, shape, &weight, 1, 1, 1, &machinable,
                                                              &rateClass, &postage, scratch, 0, postal, origin, date, 0);
        return answer == 0 ? postage : -answer;
    }

    ScratchZarvel z;
};

}  // namespace

TEST_F(StandinPricingTest, DomesticPricesByZoneWeightAndShape)
{
    EXPECT_EQ(12500, Domestic(2, 3, 5, 160));   // Priority Mail 1 lb zone 5
    EXPECT_EQ(13850, Domestic(2, 3, 5, 161));   // just over 1 lb: the 2 lb price
    EXPECT_EQ(12500, Domestic(2, 4, 5, 160));   // a non-rectangular parcel is priced as a parcel
    EXPECT_EQ(8450, Domestic(2, 5, 9, 1000));   // flat-rate envelope, any zone and weight
    EXPECT_EQ(580, Domestic(1, 1, 0, 10));      // First-Class letter, unzoned
    EXPECT_EQ(-2, Domestic(2, 3, 5, 11201));    // above 70 lb
    EXPECT_EQ(-3, Domestic(2, 3, 0, 160));      // zoned price without a zone
    EXPECT_EQ(-1, Domestic(99, 3, 5, 160));     // unknown class
}

TEST_F(StandinPricingTest, InternationalPricesByCountryGroupAndRefusesBannedCountries)
{
    EXPECT_EQ(52700, International("great britain", 28, 3, 160));  // alias, Express Intl group 3
    EXPECT_EQ(-12, International("UNITED KINGDOM", 30, 3, 160));   // banned for Priority Mail Intl
    EXPECT_EQ(30250, International("CANADA", 30, 3, 160));
    EXPECT_EQ(-13, International("NORTH KOREA", 30, 3, 160));       // no mail service
    EXPECT_EQ(-11, International("PAKISTAN", 28, 3, 160));          // no Express Intl there
    EXPECT_EQ(-10, International("ATLANTIS", 30, 3, 160));
}

TEST_F(StandinPricingTest, ExtraServicesAndInsurance)
{
    // The option word is 640, two services in one call. The fee starts at -1 so that a call that
    // wrote nothing could not pass for a free service. The result of 3350 equals what 128 alone
    // costs in the last check of this test, so 512 adds nothing here.
    int option = 512 | 128, fee = -1;
    char country[100] = "UNITED STATES", date[32] = "03/15/2026";
    RateEngineBindings.GetOptionalServiceFee2015(&option, 2, 0, country, &fee, 1, 0, 5, 160, date);
    EXPECT_EQ(3350, fee);
    option = 2;
    RateEngineBindings.GetOptionalServiceFee2015(&option, 2, 15000, country, &fee, 1, 5000, 5, 160, date);
    EXPECT_EQ(3050, fee);  // USPS insurance on the 100 dollars above the free threshold
    EXPECT_EQ(2450, RateEngineBindings.GetOptionalServiceRate2015(2, 2, 4000, country, 1, 0, 5, 160, date));
    EXPECT_EQ(2550, RateEngineBindings.GetCorvanaInsuranceFee2015(2, 25000, 0, 1, 0, country, date));
    EXPECT_EQ(0, RateEngineBindings.GetCorvanaInsuranceFee2015(1, 25000, 0, 0, 0, country, date));
    char canada[100] = "CANADA";
    EXPECT_EQ(3900, RateEngineBindings.GetCorvanaInsuranceFee2015(30, 25000, 0, 1, 0, canada, date));
    EXPECT_EQ(3350, RateEngineBindings.GetOptionalServiceRate(128, 2, 0, country));
}

TEST_F(StandinPricingTest, CountryInfoStaysInsideTheCallersBuffers)
{
    // Char arrays need no padding, so each guard lies directly behind its buffer, and a write of
    // one byte too many changes a 'G'.
    struct Guarded {
        char code[RATEABI_COUNTRY_CODE_BUFFER];
        char codeGuard[8];
        char info[RATEABI_COUNTRY_INFO_BUFFER];
        char infoGuard[8];
        char extra[RATEABI_COUNTRY_EXTRA_BUFFER];
        char extraGuard[8];
    } b;
    // The buffers are filled as well, so the string comparisons hold only if the engine writes its
    // own terminators.
    std::memset(&b, 'G', sizeof(b));
    char name[64] = "south korea";

    EXPECT_EQ(1, RateEngineBindings.GetCountryInfo(name, b.code, b.info, b.extra));

    EXPECT_STREQ("KR", b.code);
    EXPECT_STREQ("KOREA, REPUBLIC OF (SOUTH KOREA)", b.info);
    EXPECT_STREQ("ASIA", b.extra);
    char mexico[32] = "MEXICO";
    EXPECT_EQ(1, RateEngineBindings.GetCountryInfo(mexico, b.code, b.info, b.extra));
    EXPECT_STREQ("NORTH AMER", b.extra);  // "NORTH AMERICA" cut to the buffer
    for (const char* guard : {b.codeGuard, b.infoGuard, b.extraGuard})
        EXPECT_EQ(0, std::memcmp(guard, "GGGGGGGG", 8));
}

TEST_F(StandinPricingTest, WrapperMessageStaysInsideItsBuffer)
{
    const std::string bridge = z.InstallBridge("RateBridge");
    // The bridge is loaded by hand rather than through theRateWrapper, so the test can pass a
    // message buffer with a guard behind it.
    HMODULE module = LoadLibraryA(bridge.c_str());
    ASSERT_NE(nullptr, module);
    auto loadRates = reinterpret_cast<PFN_RB_LoadRates>(reinterpret_cast<void*>(GetProcAddress(module, "LoadRates")));
    ASSERT_NE(nullptr, loadRates);
    // The long folder name is there to make the message outgrow its buffer; the folder is never
    // created, and the call is expected to answer 0.
    std::string folder = z.root + std::string(300, 'x') + "\\";
    struct {
        char message[RATEABI_MESSAGE_BUFFER];
        char guard[8];
    } b;
    std::memset(&b, 'G', sizeof(b));

    EXPECT_EQ(0, loadRates(&folder[0], b.message));

    // The text fills the buffer up to the last byte, which holds the terminator: cut, but neither
    // overrun nor left open.
    EXPECT_EQ(static_cast<size_t>(RATEABI_MESSAGE_BUFFER - 1), std::strlen(b.message));
    EXPECT_EQ(0, std::memcmp(b.guard, "GGGGGGGG", 8));
    // The library must be let go before the fixture deletes the folder it was loaded from.
    FreeLibrary(module);
}
