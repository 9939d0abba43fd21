#pragma once
// How the post-back turns the label program's output values into the texts
// it writes: the mail-class display name from the class token and package
// type, the configured date patterns and the weight in pounds.
#include <string>

namespace postback {

// Display name of an output MailClass token with its PackageType (token
// matched exactly, package type without regard to case). An empty token
// gives "", an unknown token itself.
std::string MailClassDisplayName(const std::string& token, const std::string& packageType);

// The pattern with its date fields filled from "YYYYMMDD": "MMM" (month
// abbreviation) or "MM", "DD", "YYYY" or else "YY". Short texts give short parts.
std::string FormatPostmarkDate(const std::string& pattern, const std::string& yyyymmdd);
// The same for "YYYYMMDDhhmmss", then "hh", "mm" and "ss".
std::string FormatTransactionDateTime(const std::string& pattern, const std::string& yyyymmddhhmmss);

// Ounces as pounds, "%.2f" ("40" gives "2.50").
std::string FormatWeightPounds(const std::string& ounces);

// Fields of a date or time value, read from the output's digits.
struct DateTimeParts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
// True for exactly eight digits forming a calendar date.
bool ParsePostmarkDate(const std::string& yyyymmdd, DateTimeParts& parts);
// True for exactly fourteen digits forming a date and a time of day.
bool ParseTransactionDateTime(const std::string& yyyymmddhhmmss, DateTimeParts& parts);

}  // namespace postback
