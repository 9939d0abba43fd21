/*
 * Converts local calendar fields to time_t; tm counts years from 1900 and months from 0, so March
 * 2024 becomes 124 and 2.
 */
#include "tests/support/TestClock.h"

namespace testsupport {

std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm when = {};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    when.tm_sec = second;
    when.tm_isdst = -1;
    return std::mktime(&when);
}

}  // namespace testsupport
