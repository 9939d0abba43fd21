/*
 * Moves dates on the local calendar, then formats the result or compares it with a fixed start
 * date.
 */
#include "rating/MailingDate.h"

#include "framework/Seams.h"

int g_bSimulateEffectiveDate = 0;

std::time_t AddCalendarDays(std::time_t now, int days) {
    std::tm local = *std::localtime(&now);
    // The day may run past the month's end: 30 January plus 3 is day 33, which mktime turns into 2
    // February.
    local.tm_mday += days;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

std::string MailingDateText(int daysAdvance) {
    const std::time_t when = AddCalendarDays(fw::CurrentTime(), daysAdvance);
    char text[32] = "";
    if (const std::tm* local = std::localtime(&when)) std::strftime(text, sizeof text, "%m/%d/%Y", local);
    return text;
}

bool NewRatesInEffectOn(int daysAdvance) {
    if (g_bSimulateEffectiveDate) return true;
    std::tm start = {};
    start.tm_year = 2020 - 1900;
    start.tm_mon = 0;
    start.tm_mday = 26;
    start.tm_isdst = -1;
    return AddCalendarDays(fw::CurrentTime(), daysAdvance) >= std::mktime(&start);
}
