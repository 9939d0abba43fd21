#pragma once
// One section of an INI file as GetPrivateProfileSection lists it ("key=value"
// lines, names and values already trimmed), answering reads as
// GetPrivateProfileString and GetPrivateProfileInt would from the file: names
// without case and without blanks around them, the first of equal names, a
// default for a missing key or one without "=", trailing blanks off a
// default, one pair of matching quotes off a value, the buffer's room. Lines
// starting with ";" are not in the listing, so such keys are not answered here.
#include <string>
#include <vector>

class ProfileSection {
public:
    ProfileSection() = default;
    explicit ProfileSection(const std::vector<std::string>& lines);

    // As GetPrivateProfileString into a buffer of room + 1 characters.
    std::string Text(const std::string& key, const std::string& defaultValue, size_t room) const;
    // As GetPrivateProfileInt: the default for an empty answer, else the
    // leading number (sign, "0x", "0o" and "0b" prefixes).
    int Int(const std::string& key, int defaultValue) const;

private:
    struct Entry {
        std::string name;
        bool hasValue;
        std::string value;
    };
    const Entry* Find(const std::string& key) const;

    std::vector<Entry> m_entries;
};
