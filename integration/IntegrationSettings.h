#pragma once
// What the lookup and the post-back keep alike in the settings file: the
// data source, its login (the password stored protected) and the table, the
// value-translation sections and the hand-set keys.
#include "foundation/SettingsFile.h"

#include <string>
#include <vector>

namespace integrationsettings {

// Defaults that mean "not set" for the hand-set prefix, suffix and quote keys.
constexpr const char kPrefixSuffixNotSet[] = "JUX_PREFIXSUFFIX_JUX";
constexpr const char kIdentifierQuoteNotSet[] = "JUX_IDQUOTE_JUX";

// The settings file's path, as every settings object names it.
std::string IniPath();

class SectionWriter;

// The data source with its login and the table, as the lookup and the
// post-back each keep them in their own section.
struct SourceTable {
    std::string dataSource, username, password, table, schema, catalog;

    void Read(const SettingsFile& file, const char* section);
    // Adds the keys to `writer`, the password in its stored form.
    void Write(SectionWriter& writer, const SettingsFile& file, const char* section) const;
};

// A hand-set key's value when it is set (`notSet` is its absent mark), else `found`.
std::string HandSet(const SettingsFile& file, const char* section, const std::string& key, const char* notSet,
                    const std::string& found);

// A stored password in clear: a protected value decrypted, a value that an
// older version stored in clear taken as it is.
std::string ReadPassword(const SettingsFile& file, const char* section);
// The stored form of a password; when it cannot be protected, `previous`
// (what the file held) so that a clear value never reaches the file.
std::string StoredPassword(const std::string& password, const std::string& previous);
// The raw stored value, read with room for a protected one.
std::string ReadStoredPassword(const SettingsFile& file, const char* section);

// Replaces a whole section by the "key=value" lines in one write (the
// profile functions rewrite the file on every call).
class SectionWriter {
public:
    void Text(const std::string& key, const std::string& value) { m_lines += key + "=" + value + '\0'; }
    void Int(const std::string& key, int value) { Text(key, std::to_string(value)); }
    void Flag(const std::string& key, bool on) { Text(key, on ? "1" : "0"); }
    // False when the file could not be written.
    bool WriteTo(const SettingsFile& file, const char* section) const;

private:
    std::string m_lines;
};

// A translation section: each key a value as the database holds it (found
// without regard to case), its value the text used instead.
void ReadTranslations(const SettingsFile& file, const char* section, std::vector<std::string>& keys,
                      std::vector<std::string>& values);
// Replaces the section in one write; false when it could not be written.
bool WriteTranslations(const SettingsFile& file, const char* section, const std::vector<std::string>& keys,
                       const std::vector<std::string>& values);
// The translated value; the value itself when the section has no entry for it
// (an entry with an empty value translates to empty).
std::string Translate(const SettingsFile& file, const char* section, const std::string& value);
// The choice behind Translate: the answer read with the "absent" default.
std::string ChooseTranslation(const std::string& value, const std::string& answer);

}  // namespace integrationsettings
