/*
 * Cuts blanks or given characters off the ends of a text. The white-space functions share
 * EndOfText, which walks forward because a byte seen from the end does not tell whether it is a
 * trail byte.
 */
#include "foundation/TextTrim.h"

#include <windows.h>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Index just past the last character that is not white space, found by
// walking whole characters from the front.
size_t EndOfText(const std::string& text, size_t from) {
    size_t end = from;
    for (size_t i = from; i < text.size();) {
        // A lead byte at the very end has no partner and counts as one character. For "ab  " end
        // stops at 2; for blanks alone it stays at from, giving an empty text.
        const bool lead = IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < text.size();
        const size_t width = lead ? 2 : 1;
        if (lead || !IsBlank(text[i])) end = i + width;
        i += width;
    }
    return end;
}

}  // namespace

std::string TrimWhiteSpace(const std::string& text) {
    size_t begin = 0;
    while (begin < text.size() && IsBlank(text[begin])) ++begin;
    return text.substr(begin, EndOfText(text, begin) - begin);
}

std::string TrimTrailingWhiteSpace(const std::string& text) {
    return text.substr(0, EndOfText(text, 0));
}

std::string TrimLeadingWhiteSpace(const std::string& text) {
    size_t begin = 0;
    while (begin < text.size() && IsBlank(text[begin])) ++begin;
    return text.substr(begin);
}

std::string TrimCharacters(const std::string& text, const char* characters) {
    const size_t first = text.find_first_not_of(characters);
    // Nothing but trimmed characters, or an empty text; the subtraction below needs a character
    // that stays.
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(characters) - first + 1);
}
