// The rate wrapper's road: found, loaded and bound, rates loaded, priced
// through, unloaded; with the stand-in RateBridge and its variants.
#include <gtest/gtest.h>

#include "ScratchZarvel.h"
#include "rating/CRateWrapper.h"
#include "rating/LoadRateEngine.h"
#include "rating/RateEngineBindings.h"

namespace {

// The tests follow the order the wrapper needs: FindWrapper, Initialize, LoadRates, pricing,
// Unload. Some stop or start partway to see what an incomplete road leaves behind. State is read
// from m_strLastError and m_nLastResult of the wrapper object, while m_bWrapperInUse is static and
// so shared by all wrapper objects.
class RateWrapperTest : public ::testing::Test {
protected:
    ScratchZarvel z;
};

// Prices one pound to zone 5 with everything but the class fixed. The weight of 160 is in tenths
// of an ounce, 16 x 10. The result is the wrapper's own answer, 1 for success and 0 for failure;
// the price comes back through postage.
int PriorityToZoneFive(CRateWrapper& wrapper, int postageClass, int* postage)
{
    char origin[10] = "10001", destination[10] = "94105", stealth[256] = "", state[256] = "CA",
         date[32] = "03/15/2026", fiveChar[5] = "";
    int zone = 5, weight = 160, oversize = 0, machinable = 1, balloon = 0, rateClass = 1, cubic = 0;
    return wrapper.GetDomesticRate(postageClass, 3, origin, destination, &zone, 0, &weight, 0, 0, 0, &oversize,
                                   &machinable, &balloon, postage, stealth, state, 0, &rateClass, &cubic, 0, date, 0,
                                   fiveChar, 0);
}

}  // namespace

TEST_F(RateWrapperTest, AbsentWrapperIsLoggedAndNothingIsCopied)
{
    // The file gives the copy step something to copy. Its absence from the program folder at the
    // end then shows that no copying happens when the wrapper is not found.
    WriteFileText(z.zarvel + "msvcr120.dll", "runtime");
    CRateWrapper wrapper;

    EXPECT_EQ(0, wrapper.FindWrapper());

    EXPECT_EQ(0, CRateWrapper::m_bWrapperInUse);
    EXPECT_EQ(1, z.LogCount("CRateWrapper::Initialize() - Rate Bridge not found at: " + z.zarvel + "RateBridge.dll"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((z.program + "msvcr120.dll").c_str()));
}

TEST_F(RateWrapperTest, InitializeWithoutTheWrapperKeepsANotFoundText)
{
    CRateWrapper wrapper;
    // FindWrapper was not called first, and Initialize still has to fail with a readable text and
    // leave the flag at 0.
    EXPECT_EQ(0, wrapper.Initialize());
    EXPECT_EQ("RateBridge.dll not found in " + z.zarvel + ".", wrapper.m_strLastError);
    EXPECT_EQ(0, CRateWrapper::m_bWrapperInUse);
}

TEST_F(RateWrapperTest, WholeRoadPricesThroughTheWrapperAndUnloadsItsRatesOnce)
{
    z.InstallBridge("RateBridge");
    const std::string engine = z.InstallEngine("ratekit", z.zarvel);
    WriteFileText(z.zarvel + "RateCore.dll", "wrapper library");
    {
        // The inner scope makes the destructor run before the last checks, so a second unload
        // would be counted there.
        CRateWrapper wrapper;
        ASSERT_EQ(1, wrapper.FindWrapper());
        EXPECT_EQ(1, CRateWrapper::m_bWrapperInUse);
        EXPECT_EQ(z.data, wrapper.GetDataFolder());
        // FindWrapper is also what copies the wrapper's library into the program folder; no other
        // call has been made yet.
        EXPECT_EQ("wrapper library", ReadFileText(z.program + "RateCore.dll"));

        ASSERT_EQ(1, wrapper.Initialize()) << wrapper.m_strLastError;
        EXPECT_NE(nullptr, wrapper.GetZoneEntry());
        ASSERT_NE(0, wrapper.LoadRates()) << wrapper.m_strLastError;
        EXPECT_EQ(std::vector<std::string>{"RateBridge:LoadRates|" + z.data + "||-> 1"},
                  z.TraceLines("RateBridge:LoadRates"));

        int useLocalCopy = 0;
        // The engine is loaded in wrapper mode next to the wrapper: prices come from the wrapper,
        // country data from the engine. It is initialised and given its country files before
        // GetCountryInfo is asked.
        ASSERT_EQ(RATE_ENGINE_BOUND, LoadRateEngine(engine, &useLocalCopy, 1));
        ASSERT_EQ(0, RateEngineBindings.InitializeRE2015());
        ASSERT_EQ(1, LoadRateEngineCountryFiles(z.data));

        int postage = 0;
        ASSERT_EQ(1, PriorityToZoneFive(wrapper, 2, &postage)) << wrapper.m_strLastError;
        EXPECT_EQ(12500, postage);  // sample Priority Mail, 1 lb, zone 5
        EXPECT_EQ(0, wrapper.m_nLastResult);

        char name[32] = "Great Britain", code[3] = "", info[200] = "", extra[11] = "";
        // Turns the country name into the two-letter code that GetIntlRate takes, so the
        // international price depends on the engine's files being loaded.
        RateEngineBindings.GetCountryInfo(name, code, info, extra);
        ASSERT_STREQ("GB", code);
        char scratch[256] = "", postal[16] = "SW1A 1AA", origin[10] = "10001", date[32] = "03/15/2026";
        int weight = 160, machinable = 0, rateClass = 1;
        // Cleared so that the domestic 12500 cannot be mistaken for an international result.
        postage = 0;
        ASSERT_EQ(1, wrapper.GetIntlRate(code, 30, 3, &weight, 1, 1, 1, &machinable, &rateClass, &postage, scratch,
                                         0, postal, origin, date, 0))
            << wrapper.m_strLastError;
        EXPECT_EQ(36650, postage);  // sample Priority Mail Intl, 1 lb, price group 3

        // Starting at -1 tells a value that was written from one that was left alone.
        int threshold = -1;
        EXPECT_EQ(1, wrapper.GetFreeInsuranceThreshold(2, 3, date, &threshold));
        EXPECT_EQ(50, threshold);
        double rate = 0;
        char country[100] = "UNITED STATES", state[256] = "CA";
        // The insured value is in cents: 25000 is 250 dollars, charged as three started hundreds,
        // 3 x 0.85 = 2.55. On this call m_nLastResult holds the same rate in thousandths of a
        // dollar, 2550, and not an error code.
        EXPECT_EQ(1, wrapper.GetOstrelInsuranceRate(2, 25000, country, 1, 160, date, state, origin, &rate));
        EXPECT_DOUBLE_EQ(2.55, rate);  // 3 x 0.85 per 100 dollars
        EXPECT_EQ(2550, wrapper.m_nLastResult);

        UnloadRateEngine();
        wrapper.Unload();
        EXPECT_EQ(1u, z.TraceLines("RateBridge:UnloadRates").size());
        EXPECT_EQ(nullptr, GetModuleHandleA((z.zarvel + "RateBridge.dll").c_str()));
        EXPECT_EQ(nullptr, wrapper.GetZoneEntry());
    }  // the destructor finds nothing bound
    // Still one call after the destructor has run. Its own attempt finds no function and leaves
    // the single log line checked next.
    EXPECT_EQ(1u, z.TraceLines("RateBridge:UnloadRates").size());
    EXPECT_EQ(1, z.LogCount("UnloadRates function not loaded!"));
    EXPECT_EQ(1, CRateWrapper::m_bWrapperInUse) << "the flag stays set once found";
}

TEST_F(RateWrapperTest, FailedPricingKeepsTheCodeAndTheWrappersMessage)
{
    z.InstallBridge("RateBridge");
    CRateWrapper wrapper;
    ASSERT_EQ(1, wrapper.FindWrapper());
    ASSERT_EQ(1, wrapper.Initialize());
    ASSERT_NE(0, wrapper.LoadRates());

    int postage = 0;
    // Class 99 has no sample price, so the method answers 0 while the wrapper's code and message
    // are kept on the object.
    EXPECT_EQ(0, PriorityToZoneFive(wrapper, 99, &postage));

    EXPECT_EQ(1, wrapper.m_nLastResult);
    EXPECT_EQ("CRateWrapper::GetDomesticRate()- GetDomesticRate call failed. Error code: 1. Msg: No sample price for "
              "class 99, shape 3.",
              wrapper.m_strLastError);
}

TEST_F(RateWrapperTest, MissingExportStopsTheBindingAtThatName)
{
    const std::string path = z.InstallBridge("RateBridge_nomailclass");
    CRateWrapper wrapper;
    ASSERT_EQ(1, wrapper.FindWrapper());

    EXPECT_EQ(0, wrapper.Initialize());

    // 127 is the Windows code ERROR_PROC_NOT_FOUND. The comparison stops after "Message: " because
    // the rest is system text, which depends on the language of Windows.
    const std::string expectedStart = "Failed to GetProcAddress(GetMailClassInfo) (" + path + ")! Error Code: 127. Message: ";
    EXPECT_EQ(expectedStart, wrapper.m_strLastError.substr(0, expectedStart.size()));
    EXPECT_GT(wrapper.m_strLastError.size(), expectedStart.size()) << "the system's text for the code";
    int threshold = -1;
    char date[32] = "03/15/2026";
    // With no function bound the method still answers 1 and sets the threshold to 0. The start
    // value of -1 proves the write, and the empty trace proves that the wrapper library was not
    // asked.
    EXPECT_EQ(1, wrapper.GetFreeInsuranceThreshold(2, 3, date, &threshold));
    EXPECT_EQ(0, threshold);
    EXPECT_TRUE(z.TraceLines("RateBridge:GetFreeInsuranceThreshold").empty()) << "a later entry was bound";
}

TEST_F(RateWrapperTest, LoadRatesFailureKeepsTheWrappersMessage)
{
    z.InstallBridge("RateBridge_loadfail");
    CRateWrapper wrapper;
    ASSERT_EQ(1, wrapper.FindWrapper());
    ASSERT_EQ(1, wrapper.Initialize());

    // Initialize succeeded, so this failure comes from the call itself, and the library's own
    // explanation must end up in the stored text.
    EXPECT_EQ(0, wrapper.LoadRates());
    EXPECT_EQ("LoadRates returned FALSE. Msg: Sample rate wrapper: the rate tables could not be opened.",
              wrapper.m_strLastError);
}

TEST_F(RateWrapperTest, UnloadedOrNeverLoadedWrapperCallsNothing)
{
    CRateWrapper wrapper;
    EXPECT_EQ(0, wrapper.LoadRates());
    // Each refused call replaces the text of the one before, so m_strLastError has to be read
    // before the next call.
    EXPECT_EQ("LoadRates function not loaded!", wrapper.m_strLastError);
    EXPECT_EQ(0, wrapper.UnloadRates());
    EXPECT_EQ("UnloadRates function not loaded!", wrapper.m_strLastError);
    int postage = 0;
    EXPECT_EQ(0, PriorityToZoneFive(wrapper, 2, &postage));
    // Unload has to cope with a wrapper that never loaded anything; the empty trace covers every
    // call made above.
    wrapper.Unload();
    EXPECT_TRUE(z.TraceLines("RateBridge:").empty());
}
