// The domestic zone decision asks zonekit through whichever binding holds it,
// and is unbound as soon as neither does: binding and release set it, not the
// raters. The scratch program folder has no zone data, so a zonekit that is
// really called answers "not loaded" (-5).
#include <gtest/gtest.h>

#include "ScratchZarvel.h"
#include "rating/CRateWrapper.h"
#include "rating/LoadRateEngine.h"
#include "rating/RateEngineBindings.h"
#include "rating/ZoneChart.h"

namespace {

class ZoneDecisionBindingTest : public ::testing::Test {
protected:
    void TearDown() override { theRateWrapper.Unload(); }

    // A pair without a chart row, so the decision must ask zonekit.
    static int DecideWithoutChart() { return DecideDomesticZone("09901", "10001", 2).result; }

    ScratchZarvel z;
};

}  // namespace

TEST_F(ZoneDecisionBindingTest, FollowsTheEngineBindingAndItsRelease)
{
    ASSERT_FALSE(IsZoneLibraryBound());
    const std::string engine = z.InstallEngine("ratekit", z.zarvel);
    int useLocalCopy = 0;
    ASSERT_EQ(RATE_ENGINE_BOUND, LoadRateEngine(engine, &useLocalCopy, 0));

    EXPECT_TRUE(IsZoneLibraryBound());
    EXPECT_EQ(ZK_NO_ZONE_DATA, DecideWithoutChart());

    ResetRateEngineBindings();
    EXPECT_FALSE(IsZoneLibraryBound());
    EXPECT_EQ(ZONE_LIBRARY_UNBOUND, DecideWithoutChart());

    ASSERT_EQ(RATE_ENGINE_BOUND, LoadRateEngine(engine, &useLocalCopy, 0));
    EXPECT_TRUE(IsZoneLibraryBound());
    UnloadRateEngine();
    EXPECT_FALSE(IsZoneLibraryBound());
    EXPECT_EQ(ZONE_LIBRARY_UNBOUND, DecideWithoutChart());
}

TEST_F(ZoneDecisionBindingTest, KeepsTheWrappersZoneLibraryWhileTheWrapperIsLoaded)
{
    z.InstallBridge("RateBridge");
    ASSERT_EQ(1, theRateWrapper.FindWrapper());
    ASSERT_EQ(1, theRateWrapper.Initialize()) << theRateWrapper.m_strLastError;
    EXPECT_TRUE(IsZoneLibraryBound());

    int useLocalCopy = 0;
    ASSERT_EQ(RATE_ENGINE_BOUND, LoadRateEngine(z.InstallEngine("ratekit", z.zarvel), &useLocalCopy, 1));
    UnloadRateEngine();

    // The engine's zonekit is released; the wrapper's still answers.
    EXPECT_TRUE(IsZoneLibraryBound());
    EXPECT_EQ(ZK_NO_ZONE_DATA, DecideWithoutChart());

    theRateWrapper.Unload();
    EXPECT_FALSE(IsZoneLibraryBound());
    EXPECT_EQ(ZONE_LIBRARY_UNBOUND, DecideWithoutChart());
}
