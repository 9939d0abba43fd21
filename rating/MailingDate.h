#pragma once
// The mailing date handed to the rate engines: today plus a number of days,
// counted on the calendar so that a change to or from daylight-saving time
// cannot move it by a day.
#include <ctime>
#include <string>

// Set by start-up or the main dialog to price as if the new rates were in effect.
extern int g_bSimulateEffectiveDate;

// Local time of `now` moved by `days` calendar days (mktime normalises).
std::time_t AddCalendarDays(std::time_t now, int days);

// Today (fw::CurrentTime) plus `daysAdvance`, as "%m/%d/%Y".
std::string MailingDateText(int daysAdvance);

// True when the simulation flag is set, or when today plus `daysAdvance` is
// at or after 26 January 2020, 00:00 local time.
bool NewRatesInEffectOn(int daysAdvance);
