#pragma once
// The postmark dates offered for the next labels: today, tomorrow, then as
// many more days as the meter allows (its DaysAdvance value; 0, absent or not
// a number counts as 6, a negative number as none).
#include <ctime>
#include <string>
#include <vector>

// Entry n is the day n days after `now`'s local date: "%m/%d/%y (Today)",
// "%m/%d/%y (Tomorrow)", then "%m/%d/%y (%A)". A date that cannot be
// formatted is an empty entry.
std::vector<std::string> DateAdvanceEntries(std::time_t now, const std::string& daysAdvance);
