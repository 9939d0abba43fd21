/*
 * Checks typed money character by character and never converts it to a floating-point number, so
 * the digits come out exactly as typed. ParseAmount strips the blanks and the dollar sign, then
 * splits at the first point; ReadWholePart checks the left side and drops its commas.
 */
#include "foundation/ParseAmount.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Whole part: plain digits, or 1 to 3 digits then groups of ",ddd".
bool ReadWholePart(const std::string& text, std::string& digits) {
    if (text.find(',') == std::string::npos) {
        for (char c : text)
            if (!IsDigit(c)) return false;
        digits = text;
        return true;
    }
    size_t first = text.find(',');
    if (first == 0 || first > 3) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // In "12,345" first is 2, so index 2 must be a comma and 3 to 5 digits.
        bool separator = i >= first && (i - first) % 4 == 0;
        if (separator ? text[i] != ',' : !IsDigit(text[i])) return false;
        if (!separator) digits += text[i];
    }
    return (text.size() - first) % 4 == 0;  // the last group is complete
}

}  // namespace

std::optional<std::string> ParseAmount(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    if (begin == end) return std::string();
    if (text[begin] == '$') {
        ++begin;
        while (begin < end && IsBlank(text[begin])) ++begin;
    }
    const std::string number = text.substr(begin, end - begin);
    const size_t point = number.find('.');
    std::string whole, decimals;
    // Without a point, npos makes substr take everything. An empty whole part passes, which lets
    // ".5" through.
    if (!ReadWholePart(number.substr(0, point), whole)) return std::nullopt;
    if (point != std::string::npos) {
        decimals = number.substr(point + 1);
        // A second point ends up in decimals and is refused here.
        for (char c : decimals)
            if (!IsDigit(c)) return std::nullopt;
    }
    if (whole.empty() && decimals.empty()) return std::nullopt;  // "$", "." or "$ ."
    if (whole.empty()) whole = "0";
    return decimals.empty() ? whole : whole + "." + decimals;
}
