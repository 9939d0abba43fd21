// The postmark dates offered, from a fixed moment.
#include "labelbridge/DateAdvanceList.h"

#include <gtest/gtest.h>

namespace {

// Takes the calendar's own numbers and shifts them to what std::tm counts from: year 2026 becomes
// 126 and month 3 becomes 2.
std::time_t LocalMoment(int year, int month, int day, int hour, int minute) {
    std::tm moment = {};
    moment.tm_year = year - 1900;
    moment.tm_mon = month - 1;
    moment.tm_mday = day;
    moment.tm_hour = hour;
    moment.tm_min = minute;
    // Minus one leaves mktime to work out whether daylight saving applies, so the hour given stays
    // the local wall-clock hour.
    moment.tm_isdst = -1;
    return std::mktime(&moment);
}

using Entries = std::vector<std::string>;

}  // namespace

TEST(DateList, TodayTomorrowAndSixMoreDaysWhenTheMeterSetsNoNumber) {
    const Entries week = {"03/13/26 (Today)",    "03/14/26 (Tomorrow)", "03/15/26 (Sunday)",   "03/16/26 (Monday)",
                          "03/17/26 (Tuesday)",  "03/18/26 (Wednesday)", "03/19/26 (Thursday)", "03/20/26 (Friday)"};
    const std::time_t friday = LocalMoment(2026, 3, 13, 10, 30);
    // A hexadecimal number is not read here: "0x5" gives the default eight entries, not the seven
    // that five days would make.
    for (const char* none : {"", "0", "none", "0x5"}) EXPECT_EQ(week, DateAdvanceEntries(friday, none)) << none;
}

TEST(DateList, TheMetersNumberOfDaysFollowsTomorrow) {
    // One minute before midnight still counts as the 13th, so the time of day must not push the
    // list on.
    const std::time_t friday = LocalMoment(2026, 3, 13, 23, 59);
    EXPECT_EQ((Entries{"03/13/26 (Today)", "03/14/26 (Tomorrow)", "03/15/26 (Sunday)", "03/16/26 (Monday)"}),
              DateAdvanceEntries(friday, "2"));
    EXPECT_EQ((Entries{"03/13/26 (Today)", "03/14/26 (Tomorrow)", "03/15/26 (Sunday)"}),
              DateAdvanceEntries(friday, "1"));
    EXPECT_EQ((Entries{"03/13/26 (Today)", "03/14/26 (Tomorrow)"}), DateAdvanceEntries(friday, "-1"));
    // Today and tomorrow come on top of the meter's number: 30 + 2 = 32 entries, the last 31 days
    // after 13 March.
    EXPECT_EQ(32u, DateAdvanceEntries(friday, "30").size());
    EXPECT_EQ("04/13/26 (Monday)", DateAdvanceEntries(friday, "30").back());
}

TEST(DateList, DatesRunOnAcrossMonthsAndYears) {
    const std::time_t lateDecember = LocalMoment(2026, 12, 30, 0, 5);
    EXPECT_EQ((Entries{"12/30/26 (Today)", "12/31/26 (Tomorrow)", "01/01/27 (Friday)", "01/02/27 (Saturday)"}),
              DateAdvanceEntries(lateDecember, "2"));
    const std::time_t leapDay = LocalMoment(2028, 2, 28, 12, 0);
    EXPECT_EQ((Entries{"02/28/28 (Today)", "02/29/28 (Tomorrow)", "03/01/28 (Wednesday)"}),
              DateAdvanceEntries(leapDay, "1"));
}
