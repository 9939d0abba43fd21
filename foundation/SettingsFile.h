#pragma once
// The settings file as the profile (INI) functions see it: the only way the
// settings store reads or writes it. Section and key names match without case.
#include "foundation/ProfileSection.h"
#include "foundation/StampedSections.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class SettingsFile {
public:
    // EveryCall: each read asks the file. SectionOnce: each section is read
    // once, whole, and later reads of it are answered from that copy by the
    // profile functions' own rules, until this object writes to the section;
    // for one load of many keys (another writer's changes show in the next load).
    // WhileUnchanged: each section is read whole and kept for every later
    // reader in the process while the file stays unchanged; for the few live
    // values the screen asks at every event.
    enum class Reading { EveryCall, SectionOnce, WhileUnchanged };

    explicit SettingsFile(std::string path, Reading reading = Reading::EveryCall)
        : m_path(std::move(path)), m_reading(reading) {}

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
    // The whole section read now, to be asked as the profile functions would.
    ProfileSection ReadSection(const char* section) const;
    // WhileUnchanged: the section as kept for every reader (the same object
    // while the file is unchanged); otherwise null.
    std::shared_ptr<const StampedSections::Section> KeptSection(const std::string& section) const;

private:
    const ProfileSection& Section(const char* section) const;
    void Forget(const std::string& section) const;

    std::string m_path;
    Reading m_reading;
    mutable std::map<std::string, ProfileSection> m_sections;  // by lower-case name
    // The file's section names, lower-case, read with the first section.
    mutable bool m_namesRead = false;
    mutable bool m_allNamesKnown = false;
    mutable std::set<std::string> m_present;
};
