/*
 * Builds the postmark date texts by counting days forward from the local date. The number of
 * entries is settled first, so a failed date leaves an empty text and the others keep their index.
 */
#include "labelbridge/DateAdvanceList.h"

#include <cstdlib>

namespace {

const int kDefaultMoreDays = 6;

// Calendar days, counted at noon: a day with a clock change still gives the
// next date, which adding 86,400 seconds would not.
std::string FormatDay(const std::tm& today, int days, const char* format) {
    std::tm day = today;
    // mktime carries the overflow into the next month: January 30 plus 3 is day 33, which becomes
    // February 2.
    day.tm_mday += days;
    day.tm_hour = 12;
    day.tm_min = day.tm_sec = 0;
    day.tm_isdst = -1;
    if (std::mktime(&day) == static_cast<std::time_t>(-1)) return std::string();
    char text[128];
    size_t length = std::strftime(text, sizeof text, format, &day);
    return std::string(text, length);
}

}  // namespace

std::vector<std::string> DateAdvanceEntries(std::time_t now, const std::string& daysAdvance) {
    int more = std::atoi(daysAdvance.c_str());
    if (more == 0) more = kDefaultMoreDays;
    // A value of 3 gives 5 entries, 0 gives 8 and -1 gives 2.
    const int count = 2 + (more > 0 ? more : 0);
    std::vector<std::string> entries(static_cast<size_t>(count));
    const std::tm* local = std::localtime(&now);
    if (!local) return entries;
    // Copied because mktime may overwrite the buffer localtime returns.
    const std::tm today = *local;
    for (int day = 0; day < count; ++day) {
        const char* format = day == 0 ? "%m/%d/%y (Today)" : day == 1 ? "%m/%d/%y (Tomorrow)" : "%m/%d/%y (%A)";
        entries[day] = FormatDay(today, day, format);
    }
    return entries;
}
