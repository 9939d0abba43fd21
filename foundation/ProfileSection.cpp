#include "foundation/ProfileSection.h"

#include "foundation/TextCase.h"

namespace {

// The blanks the profile functions trim off names and values.
bool IsProfileBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == '\x1a'; }

std::string TrimProfileBlanks(const std::string& text) {
    size_t first = 0, last = text.size();
    while (first < last && IsProfileBlank(text[first])) ++first;
    while (last > first && IsProfileBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

// The answer copied into a buffer of `size` characters with the terminating
// NUL: an opening quote matched by the last character comes off both ends.
// When the unquoted text fills the buffer exactly, the profile functions
// still drop its last character: kept so answers match theirs.
std::string CopyEntry(const std::string& text, size_t size) {
    if (size == 0) return std::string();
    std::string value = text;
    bool quoted = false;
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0]) {
        quoted = true;
        value.erase(0, 1);
    }
    std::string copy = value.substr(0, size - 1);
    if (quoted && size >= value.size() && !copy.empty()) copy.pop_back();
    return copy;
}

// Trailing spaces (spaces only) come off a default, but never its first character.
std::string TrimDefault(const std::string& text) {
    size_t length = text.size();
    while (length > 1 && text[length - 1] == ' ') --length;
    return text.substr(0, length);
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    return -1;
}

// The conversion the profile functions apply to a number's text.
int LeadingInteger(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && static_cast<unsigned char>(text[at]) <= ' ') ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    unsigned base = 10;
    if (at + 1 < text.size() && text[at] == '0') {
        const char prefix = text[at + 1];
        if (prefix == 'b' || prefix == 'o' || prefix == 'x') {
            base = prefix == 'b' ? 2 : prefix == 'o' ? 8 : 16;
            at += 2;
        }
    }
    unsigned long total = 0;
    for (; at < text.size(); ++at) {
        const int digit = DigitValue(text[at]);
        if (digit < 0 || static_cast<unsigned>(digit) >= base) break;
        total = static_cast<unsigned long>(total * base + static_cast<unsigned>(digit)) & 0xffffffffUL;
    }
    const unsigned long value = negative ? (0x100000000ULL - total) & 0xffffffffUL : total;
    return static_cast<int>(static_cast<unsigned int>(value));
}

}  // namespace

ProfileSection::ProfileSection(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            m_entries.push_back({TrimProfileBlanks(line), false, std::string()});
        else
            m_entries.push_back(
                {TrimProfileBlanks(line.substr(0, equals)), true, TrimProfileBlanks(line.substr(equals + 1))});
    }
}

const ProfileSection::Entry* ProfileSection::Find(const std::string& key) const {
    const std::string name = TrimProfileBlanks(key);
    for (const Entry& entry : m_entries)
        if (EqualsNoCase(entry.name, name)) return &entry;
    return nullptr;
}

std::string ProfileSection::Text(const std::string& key, const std::string& defaultValue, size_t room) const {
    const Entry* entry = Find(key);
    return CopyEntry(entry && entry->hasValue ? entry->value : TrimDefault(defaultValue), room + 1);
}

int ProfileSection::Int(const std::string& key, int defaultValue) const {
    const std::string text = Text(key, "", 29);
    return text.empty() ? defaultValue : LeadingInteger(text);
}
