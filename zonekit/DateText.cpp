/*
 * Formats today's local date into static buffers, so a later call overwrites an earlier result.
 * dbdate builds on the four-digit-year form of sysdate and puts the year first, which lets DllMain
 * compare dates as plain numbers.
 */
#include "zonekit/DateText.h"

#include "zonekit/TextHelpers.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

const char* sysdate(int dtype) {
    static char text[16];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (std::tm* t = std::localtime(&now)) local = *t;
    unsigned month = local.tm_mon + 1, day = local.tm_mday, year = local.tm_year + 1900;
    if (dtype == 6)
        std::snprintf(text, sizeof text, "%02u/%02u/%04u", month, day, year);
    else
        std::snprintf(text, sizeof text, "%02u/%02u/%02u", month, day, (year - 2000) % 100);
    return text;
}

const char* dbdate() {
    static char text[16];
    char mdy[16];
    // Work on a copy, because strdela edits its argument in place.
    std::snprintf(mdy, sizeof mdy, "%s", sysdate(6));
    strdela("/", mdy);  // "mmddyyyy"
    char* month = strmid(mdy, 0, 2);
    char* day = strmid(mdy, 2, 2);
    char* year = strmid(mdy, 4, 4);
    if (month && day && year)
        std::snprintf(text, sizeof text, "%s%s%s", year, month, day);
    else
        text[0] = '\0';
    // free accepts null, so failed pieces need no check.
    std::free(month);
    std::free(day);
    std::free(year);
    return text;
}
