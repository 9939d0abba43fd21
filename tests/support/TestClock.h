#pragma once
// Moments for the clock seam, given as local calendar time.
#include <ctime>

namespace testsupport {

// month 1 to 12; daylight saving as the local zone has it on that day.
std::time_t LocalTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

}  // namespace testsupport
