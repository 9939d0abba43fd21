// The zone chart: loading "zonedata.txt" and looking a pair up, with the
// five-digit exceptions of "zone_exceptions.txt".
#include "rating/ZoneChart.h"

#include "ChartFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

class ZoneChartTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.LoadFixtures();
    }
    void TearDown() override { ZoneChart.clear(); }

    ChartFolder folder_;
};

void ExpectLookup(const char* origin, const char* destination, int zone, int exceptionZone, char indicator) {
    ZoneLookupResult r = LookupZoneFromChart(origin, destination);
    EXPECT_EQ(r.zone, zone) << origin << " -> " << destination;
    EXPECT_EQ(r.exceptionZone, exceptionZone) << origin << " -> " << destination;
    EXPECT_EQ(r.indicator, indicator) << origin << " -> " << destination;
}

}  // namespace

TEST_F(ZoneChartTest, LoadsTheRowsTheSkipRuleKeeps) {
    EXPECT_EQ(ZoneChart.size(), 4u);  // 100, 969, 101 and the long 103
    ASSERT_EQ(ZoneChart.count(100), 1u);
    EXPECT_EQ(ZoneChart[100].size(), 1999u);  // 999 cells and the CR
    EXPECT_EQ(ZoneChart[100].back(), '\r');
    EXPECT_EQ(ZoneChart.count(102), 0u);
    EXPECT_EQ(ZoneChart.count(104), 0u);
    EXPECT_EQ(ZoneChart[103].size(), 1998u + 4000u + 1u);
}

TEST_F(ZoneChartTest, ASecondLoadReplacesRowsAndAMissingFileChangesNothing) {
    std::string before = ZoneChart[100];
    LoadZoneChart();
    EXPECT_EQ(ZoneChart[100], before);
    EXPECT_EQ(ZoneChart.size(), 4u);

    folder_.Write("zonedata.txt", "20260101  \r\n" + ChartLine("100", {{200, "3 "}}) + "\r\n");
    LoadZoneChart();
    ExpectLookup("10001", "20001", 3, 0, ' ');
    EXPECT_EQ(ZoneChart.size(), 4u);

    folder_.Remove("zonedata.txt");
    LoadZoneChart();
    EXPECT_EQ(ZoneChart.size(), 4u);
}

TEST_F(ZoneChartTest, ZonesAndIndicatorsFromTheChart) {
    ExpectLookup("10001", "20001", 4, 0, ' ');
    ExpectLookup("10001", "30001", 5, 0, '*');
    ExpectLookup("10001", "40001", 6, 0, 'b');
    ExpectLookup("10001", "50001", 0, 0, ' ');
    ExpectLookup("100", "200", 4, 0, ' ');
    ExpectLookup("10001-1234", "20001-9999", 4, 0, ' ');
    ExpectLookup("10301", "20001", 7, 0, ' ');  // a row longer than 999 cells
}

TEST_F(ZoneChartTest, PairsRejectedBeforeTheChart) {
    ExpectLookup("00401", "20001", 0, 0, '\0');  // origin below 005
    ExpectLookup("10001", "00401", 0, 0, '\0');  // destination below 005
    ExpectLookup("10001", "00001", 0, 0, '\0');
    ExpectLookup("09901", "20001", 0, 0, '\0');  // origin without a row
    ExpectLookup("10101", "01101", 0, 0, '\0');  // row too short for the destination
    ExpectLookup("10001", "", 0, 0, '\0');       // no destination
    ExpectLookup("10001", "20", 0, 0, '\0');     // shorter than a ZIP3
    ExpectLookup("", "20001", 0, 0, '\0');
    ExpectLookup("10101", "00501", 5, 0, ' ');   // inside the short row
    ExpectLookup("10101", "01001", 1, 0, ' ');   // its last cell
}

TEST_F(ZoneChartTest, ExceptionsByIndicatorKindAndFileOrder) {
    ExpectLookup("10001", "11250", 2, 1, '1');   // first matching kind-01 record wins
    ExpectLookup("10050", "11250", 2, 3, '1');   // only the second matches
    ExpectLookup("10095", "11250", 2, 0, '1');   // none matches
    ExpectLookup("10001", "11301", 3, 2, 'a');
    ExpectLookup("10097", "11301", 3, 4, 'a');   // a record over several ZIP3s, earlier in the file
    ExpectLookup("10001", "11401", 4, 5, 'e');   // blank kind only
    ExpectLookup("10060", "11401", 4, 0, 'e');   // the kind-01 record is not for "e"
    ExpectLookup("10001", "96915", 8, 8, 'e');   // a record longer than 30 characters
    ExpectLookup("10001", "96950-1234", 8, 9, 'e');
}

TEST_F(ZoneChartTest, NoExceptionsFileGivesExceptionZoneZero) {
    folder_.Remove("zone_exceptions.txt");
    LoadZoneChart();  // the exceptions are read with the chart
    ExpectLookup("10001", "11250", 2, 0, '1');
    ExpectLookup("10001", "11401", 4, 0, 'e');
}

TEST(ZoneChartSample, TheGeneratedChartAnswers) {
    // Tests start in the program folder, where the build writes the sample chart.
    ZoneChart.clear();
    LoadZoneChart();
    EXPECT_GT(ZoneChart.size(), 900u);
    EXPECT_EQ(ZoneChart.count(99), 0u);
    ZoneLookupResult coast = LookupZoneFromChart("10001", "90210");
    EXPECT_EQ(coast.zone, 8);
    ZoneLookupResult local = LookupZoneFromChart("00601", "00612");
    EXPECT_EQ(local.zone, 1);
    EXPECT_EQ(local.indicator, '*');
    ZoneLookupResult guam = LookupZoneFromChart("10001", "96915");
    EXPECT_EQ(guam.indicator, 'e');
    EXPECT_EQ(guam.exceptionZone, 8);
    ZoneChart.clear();
}
