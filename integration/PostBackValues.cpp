/*
 * Converts raw fields of the label program's output into what a database column takes. Mail class
 * tokens are looked up in an ordered table, dates and times are filled into a pattern given by the
 * caller, and ounces become pounds. The Format functions work on whatever digits they get and
 * leave gaps for absent ones, while the Parse functions accept only complete, valid digits and
 * otherwise return false. Nothing here keeps state between calls.
 */
#include "integration/PostBackValues.h"

#include "foundation/MailClassVocabulary.h"
#include "foundation/TextReplace.h"
#include "framework/Format.h"

#include <cctype>
#include <cstdlib>

namespace postback {
namespace {

// Compares without regard to case. The loop stops at the shorter text, so the last test makes sure
// that both ended: FLAT does not equal FLATRATEBOX. The casts are needed because toupper is
// undefined for negative char values.
bool SameText(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && !b[i];
}

// One row of the lookup table. A row with a null package type matches whatever is left for its
// token, so it has to come after that token's specific rows.
struct ClassName {
    const char* token;
    const char* packageType;  // nullptr: any other
    const char* name;         // nullptr: the token itself
};

// First match wins: each token's package types, then its catch-all.
const ClassName kClassNames[] = {
    {"EXPRESS", "FLATRATEENVELOPE", vocabulary::kPriorityMailExpressFlatRateEnv},
    {"EXPRESS", "FLATRATELEGALENVELOPE", vocabulary::kPriorityMailExpressFlatRateLegalEnv},
    {"EXPRESS", "FLATRATEPADDEDENVELOPE", vocabulary::kPriorityMailExpressFlatRatePaddedEnv},
    {"EXPRESS", nullptr, vocabulary::kPriorityMailExpress},
    {"PRIORITYEXPRESS", "FLATRATEENVELOPE", vocabulary::kPriorityMailExpressFlatRateEnv},
    {"PRIORITYEXPRESS", "FLATRATELEGALENVELOPE", vocabulary::kPriorityMailExpressFlatRateLegalEnv},
    {"PRIORITYEXPRESS", "FLATRATEPADDEDENVELOPE", vocabulary::kPriorityMailExpressFlatRatePaddedEnv},
    {"PRIORITYEXPRESS", nullptr, vocabulary::kPriorityMailExpress},
    {"PRIORITY", "FLATRATELARGEBOX", vocabulary::kPriorityFlatRateLargeBox},
    {"PRIORITY", "FLATRATEBOX", vocabulary::kPriorityFlatRateMediumBox},
    {"PRIORITY", "FLATRATESMALLBOX", vocabulary::kPriorityFlatRateSmallBox},
    {"PRIORITY", "FLATRATEENVELOPE", vocabulary::kPriorityFlatRateEnv},
    {"PRIORITY", "FLATRATELEGALENVELOPE", vocabulary::kPriorityFlatRateLegalEnv},
    {"PRIORITY", "FLATRATEPADDEDENVELOPE", vocabulary::kPriorityFlatRatePaddedEnv},
    {"PRIORITY", "FLATRATELARGEBOARDGAMEBOX", vocabulary::kPriorityFlatRateGameBoardBox},
    {"PRIORITY", "REGIONALRATEBOXA", vocabulary::kPriorityRegionalBoxA},
    {"PRIORITY", "REGIONALRATEBOXB", vocabulary::kPriorityRegionalBoxB},
    {"PRIORITY", "REGIONALRATEBOXC", "Priority Regional Box C"},
    {"PRIORITY", nullptr, vocabulary::kPriorityMail},
    {"CRITICALMAIL", "ENVELOPE", "Critical Mail Letter"},
    {"CRITICALMAIL", "FLAT", "Critical Mail Flats"},
    {"CRITICALMAIL", nullptr, nullptr},
    {"FIRST", "ENVELOPE", vocabulary::kFirstClassLetter},
    {"FIRST", "FLAT", vocabulary::kFirstClassFlats},
    {"FIRST", nullptr, vocabulary::kFirstClassParcel},
    {"STANDARDPOST", nullptr, "Standard Post"},
    {"PARCELPOST", nullptr, "Parcel Post"},
    {"PARCELSELECT", nullptr, vocabulary::kParcelSelect},
    {"MEDIAMAIL", nullptr, vocabulary::kMediaMail},
    {"LIBRARYMAIL", nullptr, vocabulary::kLibraryMail},
    {"INTLPRIORITY", "FLATRATELARGEBOX", vocabulary::kPriorityMailIntlLargeBox},
    {"INTLPRIORITY", "FLATRATEBOX", vocabulary::kPriorityMailIntlMediumBox},
    {"INTLPRIORITY", "FLATRATESMALLBOX", vocabulary::kPriorityMailIntlSmallBox},
    {"INTLPRIORITY", "FLATRATEDVDBOX", vocabulary::kPriorityMailIntlDvdBox},
    {"INTLPRIORITY", "FLATRATELARGEVIDEOBOX", vocabulary::kPriorityMailIntlLargeVideoBox},
    {"INTLPRIORITY", "FLATRATEENVELOPE", vocabulary::kPriorityMailIntlEnv},
    {"INTLPRIORITY", "FLATRATEPADDEDENVELOPE", vocabulary::kPriorityMailIntlPaddedEnv},
    {"INTLPRIORITY", nullptr, vocabulary::kPriorityMailIntl},
    {"INTLEXPRESS", "FLATRATEENVELOPE", vocabulary::kPriorityMailExpressIntlEnv},
    {"INTLEXPRESS", nullptr, vocabulary::kPriorityMailExpressIntl},
    {"INTLPRIORITYEXPRESS", "FLATRATEENVELOPE", vocabulary::kPriorityMailExpressIntlEnv},
    {"INTLPRIORITYEXPRESS", nullptr, vocabulary::kPriorityMailExpressIntl},
    {"INTLFIRST", "FLAT", vocabulary::kFirstClassMailIntlFlats},
    {"INTLFIRST", nullptr, vocabulary::kFirstClassMailIntl},
};

const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Gives an empty text when the digits end before `from`, where substr would throw for a start
// beyond the end. Digits that end inside the part give a shorter part.
std::string Part(const std::string& text, size_t from, size_t count) {
    return from < text.size() ? text.substr(from, count) : std::string();
}

// Replaces the date letters of the pattern with pieces of YYYYMMDD digits. With 20240307,
// "MM/DD/YY" becomes 03/07/24 and "DD-MMM-YYYY" becomes 07-MAR-2024.
std::string FillDate(std::string pattern, const std::string& digits) {
    std::string year = Part(digits, 0, 4), month = Part(digits, 4, 2), day = Part(digits, 6, 2);
    // The longer mark is looked for first, because MM is also found inside MMM and would leave a
    // stray M behind.
    if (pattern.find("MMM") != std::string::npos) {
        int number = std::atoi(month.c_str());
        // A month outside 1 to 12, or an absent one (atoi gives 0), leaves the place empty instead
        // of indexing outside the table.
        pattern = ReplaceAll(pattern, "MMM", number >= 1 && number <= 12 ? kMonths[number - 1] : "");
    } else {
        pattern = ReplaceAll(pattern, "MM", month);
    }
    pattern = ReplaceAll(pattern, "DD", day);
    // The same order for the year: replacing YY first would put a two-digit year twice into YYYY.
    if (pattern.find("YYYY") != std::string::npos)
        pattern = ReplaceAll(pattern, "YYYY", year);
    else
        pattern = ReplaceAll(pattern, "YY", year.size() > 2 ? year.substr(year.size() - 2) : year);
    return pattern;
}

// True for an empty text too, so the parsers test the length as well.
bool AllDigits(const std::string& text) {
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// The month is checked before it indexes kDays; the order of the conditions matters.
bool ValidDate(const DateTimeParts& p) {
    // February is given 29 days here, and the leap year test below takes the 29th away again: 2000
    // and 2024 keep it, 1900 and 2023 do not.
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (p.year < 1 || p.month < 1 || p.month > 12 || p.day < 1 || p.day > kDays[p.month - 1]) return false;
    bool leap = (p.year % 4 == 0 && p.year % 100 != 0) || p.year % 400 == 0;
    return !(p.month == 2 && p.day == 29 && !leap);
}

}  // namespace

// The token must match exactly, while the package type may differ in case. PRIORITY with
// "flatratebox" gives the medium box name, and PRIORITY with an unlisted package type gives the
// plain Priority Mail name. A token that is not in the table comes back unchanged, so a new mail
// class still posts something readable.
std::string MailClassDisplayName(const std::string& token, const std::string& packageType) {
    if (token.empty()) return std::string();
    for (const ClassName& entry : kClassNames) {
        if (token != entry.token) continue;
        if (entry.packageType && !SameText(packageType, entry.packageType)) continue;
        // A null name returns the token, as for CRITICALMAIL with a package type other than
        // ENVELOPE or FLAT.
        return entry.name ? entry.name : token;
    }
    return token;
}

std::string FormatPostmarkDate(const std::string& pattern, const std::string& yyyymmdd) {
    return FillDate(pattern, yyyymmdd);
}

// The date letters are filled first, then the time from digits 9 to 14. Upper case MM is the month
// and lower case mm the minute. With only eight digits the time letters are replaced by nothing,
// so "hh:mm" leaves just the colon.
std::string FormatTransactionDateTime(const std::string& pattern, const std::string& yyyymmddhhmmss) {
    std::string text = FillDate(pattern, yyyymmddhhmmss);
    text = ReplaceAll(text, "hh", Part(yyyymmddhhmmss, 8, 2));
    text = ReplaceAll(text, "mm", Part(yyyymmddhhmmss, 10, 2));
    text = ReplaceAll(text, "ss", Part(yyyymmddhhmmss, 12, 2));
    return text;
}

// 0.0625 is 1/16, the pounds in an ounce: 24 ounces give 1.50. Text that does not start with a
// number counts as 0 and gives 0.00.
std::string FormatWeightPounds(const std::string& ounces) {
    return fw::Format("%.2f", std::atof(ounces.c_str()) * 0.0625);
}

// Wants exactly eight digits that form a real calendar date: 20240229 is taken, 20230229 is not.
bool ParsePostmarkDate(const std::string& digits, DateTimeParts& parts) {
    if (digits.size() != 8 || !AllDigits(digits)) return false;
    DateTimeParts p;
    p.year = std::atoi(digits.substr(0, 4).c_str());
    p.month = std::atoi(digits.substr(4, 2).c_str());
    p.day = std::atoi(digits.substr(6, 2).c_str());
    if (!ValidDate(p)) return false;
    // Assigned only after all checks, so `parts` keeps its old content when the result is false.
    parts = p;
    return true;
}

// Wants exactly fourteen digits. The first eight go through ParsePostmarkDate, so the date rules
// are the same in both. The time runs from 00:00:00 to 23:59:59; a leap second written as 60 is
// refused.
bool ParseTransactionDateTime(const std::string& digits, DateTimeParts& parts) {
    if (digits.size() != 14 || !AllDigits(digits)) return false;
    DateTimeParts p;
    if (!ParsePostmarkDate(digits.substr(0, 8), p)) return false;
    p.hour = std::atoi(digits.substr(8, 2).c_str());
    p.minute = std::atoi(digits.substr(10, 2).c_str());
    p.second = std::atoi(digits.substr(12, 2).c_str());
    if (p.hour > 23 || p.minute > 59 || p.second > 59) return false;
    parts = p;
    return true;
}

}  // namespace postback
