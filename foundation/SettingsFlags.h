#pragma once
// The numeric values of one settings section, read from the file at once:
// a list fill asks for many keys, and each profile read costs as much as
// reading the whole section. Answers as the profile functions would.
#include <map>
#include <string>

class SettingsFile;

class SettingsFlags {
public:
    SettingsFlags(const SettingsFile& file, const char* section, int defaultValue);
    // The key's leading decimal number; the default when the key is absent
    // or empty. Keys match without case; the first of equal keys counts.
    int Get(const std::string& key) const;

private:
    std::map<std::string, std::string> m_values;  // upper-cased key -> value
    int m_default;
};
