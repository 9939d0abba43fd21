#pragma once
// The settings file as the profile (INI) functions see it: the only way the
// settings store reads or writes it. Section and key names match without case.
#include <string>
#include <vector>

class SettingsFile {
public:
    explicit SettingsFile(std::string path) : m_path(std::move(path)) {}

    const std::string& Path() const { return m_path; }

    // Value of the key, or the default; `room` counts the characters kept.
    std::string ReadText(const char* section, const std::string& key, const std::string& defaultValue,
                         size_t room = 259) const;
    // Leading decimal number of the value; the default when the key is absent.
    int ReadInt(const char* section, const std::string& key, int defaultValue) const;
    bool HasKey(const char* section, const std::string& key) const;
    bool HasSection(const std::string& section) const;

    // Each false when the file could not be written.
    bool WriteText(const char* section, const std::string& key, const std::string& value) const;
    bool WriteInt(const char* section, const std::string& key, int value) const;
    bool WriteFlag(const char* section, const std::string& key, int on) const;  // "1" or "0"
    bool DeleteKey(const char* section, const std::string& key) const;
    bool DeleteSection(const std::string& section) const;

    // Key names in file order, read within `room` characters.
    std::vector<std::string> KeyNames(const std::string& section, size_t room = 4095) const;
    // Lines "key=value" of the section in file order, read within `room` characters.
    std::vector<std::string> SectionLines(const std::string& section, size_t room) const;
    std::vector<std::string> SectionNames() const;

private:
    std::string m_path;
};
