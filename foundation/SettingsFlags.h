#pragma once
// The numeric values of one settings section, read from the file at once:
// a list fill asks for many keys, and each profile read costs as much as
// reading the whole section. Answers as the profile functions would.
#include <map>
#include <memory>
#include <string>
#include <vector>

class SettingsFile;
namespace StampedSections {
struct Section;
}

class SettingsFlags {
public:
    SettingsFlags(const SettingsFile& file, const char* section, int defaultValue);
    // The key's leading decimal number; the default when the key is absent
    // or empty. Keys match without case; the first of equal keys counts.
    int Get(const std::string& key) const;

private:
    using Values = std::map<std::string, std::string>;  // upper-cased key -> value
    static Values Parse(const std::vector<std::string>& lines);
    // A kept section's values, parsed once for all readers while it is kept.
    static std::shared_ptr<const Values> ParsedOnce(const std::shared_ptr<const StampedSections::Section>& section);
    std::shared_ptr<const Values> m_values;
    int m_default;
};
