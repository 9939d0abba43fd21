// The zone decision of a domestic rating: Pacific rule, chart, exceptions and
// zonekit's _GetZone when the chart has no zone.
#include "rating/ZoneChart.h"

#include "ChartFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <vector>

namespace {

// Holds copies of both texts, so a call can still be checked after the fake has cut the caller's
// buffers.
struct GetZoneCall {
    std::string origin, destination;
};
std::vector<GetZoneCall> g_calls;
// Any value but 0 makes the fake fail before it writes to its arguments.
int g_answer = 0;
int g_zone = 0;
bool g_bmc = false;

// Stands in for zonekit's _GetZone: cuts both texts to three characters.
int __cdecl FakeGetZone(char* origin, char* destination, int* zone, bool* bmc) {
    // Recorded before the cut below: g_calls keeps "10060" where the caller is left with "100".
    g_calls.push_back({origin, destination});
    if (g_answer != 0) return g_answer;
    // Writes at index 3, so both buffers must be writable and hold at least four characters.
    origin[3] = '\0';
    destination[3] = '\0';
    *zone = g_zone;
    *bmc = g_bmc;
    return 0;
}

// Each test gets a new folder, a freshly loaded chart and the fake bound as the zone library. The
// g_ variables outlive a test, so SetUp resets them all; TearDown unbinds the fake so that no
// later test reaches it.
class ZoneDecisionTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.LoadFixtures();
        g_calls.clear();
        g_answer = 0;
        g_zone = 5;
        g_bmc = true;
        BindZoneLibrary(FakeGetZone);
    }
    void TearDown() override {
        BindZoneLibrary(nullptr);
        ZoneChart.clear();
    }

    // Empties log_ first, so it holds the lines of the latest decision alone.
    ZoneDecision Decide(const char* origin, const char* destination, int postageClass = 2) {
        log_.clear();
        return DecideDomesticZone(origin, destination, postageClass,
                                  [this](const std::string& line) { log_.push_back(line); });
    }

    ChartFolder folder_;
    std::vector<std::string> log_;
};

}  // namespace

TEST_F(ZoneDecisionTest, PacificZipsAreZoneNineFromOutside962To969) {
    for (const char* destination : {"96939", "96970", "96939-1234", "969"}) {
        ZoneDecision d = Decide("10001", destination);
        EXPECT_EQ(d.result, 0) << destination;
        EXPECT_EQ(d.zone, 9) << destination;
        EXPECT_EQ(d.bmc, 0);
        // The log line is what proves the rule: for 96939 the exceptions file also has zone 9, so
        // the zone by itself could have come from there.
        EXPECT_EQ(log_, std::vector<std::string>{"CDomesticRate::Rate: Zone 9 for 929-969"}) << destination;
    }
    EXPECT_TRUE(g_calls.empty());

    ZoneDecision inside = Decide("96912", "96939");  // the chart decides: 969 -> 969 zone 1
    EXPECT_EQ(inside.zone, 1);
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(Decide("10001", "96915").zone, 8);  // not a Pacific ZIP: chart and exceptions
}

TEST_F(ZoneDecisionTest, EmptyOrShortDestinationFailsInsteadOfZoneNine) {
    // "-1234" has five characters, so a test of the whole length would let it through; nothing
    // stands before its dash.
    for (const char* destination : {"", "9", "96", "-1234"}) {
        ZoneDecision d = Decide("10001", destination);
        EXPECT_EQ(d.result, ZONE_NO_DESTINATION) << "'" << destination << "'";
        EXPECT_EQ(d.zone, 0);
    }
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(ZoneDecisionTest, ExceptionZonesByIndicatorAndClass) {
    // The chart cell is "21" and the first matching record says 01, so classes 1 and 2 get zone 1
    // and class 3 stays at zone 2.
    EXPECT_EQ(Decide("10001", "11250", 1).zone, 1);  // "1", First-Class: the exception
    EXPECT_EQ(Decide("10001", "11250", 2).zone, 1);  // Priority Mail likewise
    EXPECT_EQ(Decide("10001", "11250", 3).zone, 2);  // other classes keep the chart's zone
    EXPECT_EQ(Decide("10001", "11301", 1).zone, 2);  // "a"
    EXPECT_EQ(Decide("10001", "11301", 4).zone, 3);
    EXPECT_EQ(Decide("10001", "11401", 3).zone, 5);  // "e" for every class
    EXPECT_EQ(Decide("10001", "40001", 1).zone, 6);  // "b" stands
    // Needed because the fake also answers zone 5, the same as the "e" exception above.
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(ZoneDecisionTest, ZoneZeroAsksTheZoneLibrary) {
    // The chart has "4e", but the blank-kind record ends at origin 10049. For "e" the missing
    // exception counts as zone 0, not as the chart's 4, and so the library is asked.
    ZoneDecision d = Decide("10060", "11401", 3);  // "e" without a matching record
    EXPECT_EQ(d.result, 0);
    EXPECT_EQ(d.zone, 5);
    EXPECT_EQ(d.bmc, 1);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].origin, "10060");
    EXPECT_EQ(g_calls[0].destination, "11401");
    EXPECT_EQ(d.origin, "100");       // as _GetZone left the copies
    EXPECT_EQ(d.destination, "114");
    ASSERT_EQ(log_.size(), 2u);
    EXPECT_EQ(log_[0], "DomesticRate::Rate: Before calling GetZone()\nOrigin Zip: 10060\nDestination Zip: 11401\nZone: 0\nBmc: 0");
    EXPECT_EQ(log_[1], "DomesticRate::Rate: After calling GetZone()\nResult: 0\nOrigin Zip: 100\nDestination Zip: 114\nZone: 5\nBmc: 1");

    struct Case {
        const char* origin;
        const char* destination;
    } cases[] = {{"09901", "20001"}, {"00401", "20001"}, {"10001", "00301"}, {"10001", "50001"}};
    // These reach zone 0 by an origin without a row, an origin below 005, a destination below 005
    // and an empty cell. The calls are cleared each time, so a size of 1 means one call per
    // decision.
    for (const Case& c : cases) {
        g_calls.clear();
        ZoneDecision z = Decide(c.origin, c.destination);
        EXPECT_EQ(z.zone, 5) << c.origin << " -> " << c.destination;
        EXPECT_EQ(g_calls.size(), 1u) << c.origin << " -> " << c.destination;
    }
}

TEST_F(ZoneDecisionTest, ZoneLibraryFailureAndZeroAnswer) {
    // g_zone is still 5 and g_bmc true, but the failing fake never writes them, so the decision
    // must report zeros.
    g_answer = ZK_NO_ZONE_DATA;
    ZoneDecision failed = Decide("09901", "20001");
    EXPECT_EQ(failed.result, ZK_NO_ZONE_DATA);
    EXPECT_EQ(failed.zone, 0);
    EXPECT_EQ(failed.bmc, 0);

    g_answer = 0;
    g_zone = 0;
    g_bmc = false;
    // A zone of 0 with result 0 is a valid answer; a caller has to look at both fields.
    ZoneDecision zero = Decide("09901", "20001");
    EXPECT_EQ(zero.result, 0);
    EXPECT_EQ(zero.zone, 0);
}

TEST_F(ZoneDecisionTest, AnUnboundZoneLibraryIsNeverCalled) {
    BindZoneLibrary(nullptr);
    EXPECT_FALSE(IsZoneLibraryBound());
    ZoneDecision d = Decide("09901", "20001");
    EXPECT_EQ(d.result, ZONE_LIBRARY_UNBOUND);
    EXPECT_EQ(d.zone, 0);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(Decide("10001", "20001").zone, 4);  // the chart still answers
}

// Uses no fixture, so the current directory must be the program folder again, as ChartFolder's
// destructor leaves it.
TEST(ZoneDecisionWithZoneKit, ChartAndRealZoneLibraryTogether) {
    HMODULE kit = LoadLibraryA("zonekit.dll");
    ASSERT_NE(kit, nullptr);
    auto getZone = reinterpret_cast<GetZoneProc>(GetProcAddress(kit, "_GetZone"));
    ASSERT_NE(getZone, nullptr);
    ZoneChart.clear();
    LoadZoneChart();  // the sample chart in the program folder
    BindZoneLibrary(getZone);

    ZoneDecision coast = DecideDomesticZone("10001", "90210", 2);
    EXPECT_EQ(coast.result, 0);
    EXPECT_EQ(coast.zone, 8);
    EXPECT_EQ(coast.bmc, 0);
    // Still five digits, which shows that the chart answered: _GetZone would have cut the copy, as
    // it does for "099" below.
    EXPECT_EQ(coast.destination, "90210");

    ZoneDecision noRow = DecideDomesticZone("09901", "10001", 2);  // no chart row: zonekit answers
    EXPECT_EQ(noRow.result, 0);
    EXPECT_EQ(noRow.zone, 0);
    EXPECT_EQ(noRow.origin, "099");

    // Unbound before FreeLibrary, since the bound pointer leads into the DLL's code.
    BindZoneLibrary(nullptr);
    ZoneChart.clear();
    FreeLibrary(kit);
}
