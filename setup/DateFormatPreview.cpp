/*
 * Fills a date format by replacing one placeholder after another in a copy of the text, and offers
 * the ready-made formats. Longer placeholders are tested before the shorter ones they contain.
 */
#include "setup/DateFormatPreview.h"

#include "foundation/TextReplace.h"
#include "framework/Format.h"

namespace {

std::string TwoDigits(int value) { return fw::Format("%02d", value); }

}  // namespace

std::string PreviewDateFormat(const std::string& format, const SYSTEMTIME& when, bool dateOnly) {
    // English whatever the system's language.
    static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    std::string text = format;
    // Replacing "MM" first would turn "MMM" into "03M" in March. The index maps month 1 to (1 +
    // 11) % 12 = 0 and 12 to 11, and stays inside the table even for month 0.
    if (text.find("MMM") != std::string::npos)
        text = ReplaceAll(text, "MMM", kMonths[(when.wMonth + 11) % 12]);
    else
        text = ReplaceAll(text, "MM", TwoDigits(when.wMonth));
    text = ReplaceAll(text, "DD", TwoDigits(when.wDay));
    // Handled as "YY", a four-letter year would come out doubled: 2024 as "2424".
    if (text.find("YYYY") != std::string::npos)
        text = ReplaceAll(text, "YYYY", fw::Format("%04d", when.wYear));
    else
        text = ReplaceAll(text, "YY", TwoDigits(when.wYear % 100));
    // With dateOnly set, "hh", "mm" and "ss" stay in the text as they are.
    if (!dateOnly) {
        text = ReplaceAll(text, "hh", TwoDigits(when.wHour));
        text = ReplaceAll(text, "mm", TwoDigits(when.wMinute));
        text = ReplaceAll(text, "ss", TwoDigits(when.wSecond));
    }
    return text;
}

const std::vector<std::string>& DateFormatChoices(bool dateOnly) {
    static const std::vector<std::string> dates = {"MM/DD/YYYY", "MM/DD/YY", "MM-DD-YYYY", "MM-DD-YY",
                                                   "MMDDYYYY",   "YYYYMMDD", "Shipped on MM/DD/YYYY"};
    static const std::vector<std::string> dateTimes = {"MM/DD/YYYY hh:mm:ss", "MM/DD/YY hh:mm:ss",
                                                       "MM-DD-YYYY hh:mm:ss", "MM-DD-YY hh:mm:ss",
                                                       "Shipped on MM/DD/YYYY hh:mm:ss"};
    return dateOnly ? dates : dateTimes;
}
