#include "foundation/SettingsFile.h"

#include "foundation/StampedSections.h"
#include "foundation/TextCase.h"

#include <windows.h>

#include <vector>

namespace {

// Splits a double-NUL-terminated list as the profile functions return it.
std::vector<std::string> SplitList(const char* buffer, DWORD length) {
    std::vector<std::string> items;
    const char* p = buffer;
    const char* end = buffer + length;
    while (p < end && *p) {
        std::string item(p);
        p += item.size() + 1;
        items.push_back(item);
    }
    return items;
}

// A key read from a section read once. A line that starts with ";" is
// left out of a section's listing yet still read by its name.
bool AnswerableFromSection(const std::string& key) {
    const size_t first = key.find_first_not_of(" \t\r\n\v\f\x1a");
    return first == std::string::npos || key[first] != ';';
}

// A value no stored key holds, to tell an absent key from an empty one.
const char kAbsent[] = "\x01<absent>\x01";

}  // namespace

const ProfileSection& SettingsFile::Section(const char* section) const {
    // The file's section names first: a section it does not hold reads as empty
    // without asking the file again (a rule set reads dozens of such sections).
    if (!m_namesRead) {
        m_namesRead = true;
        std::vector<char> buffer(65536, '\0');
        const DWORD length =
            GetPrivateProfileSectionNamesA(buffer.data(), static_cast<DWORD>(buffer.size()), m_path.c_str());
        // A list that may have been cut short tells nothing about the rest.
        m_allNamesKnown = length + 2 < buffer.size();
        for (const std::string& present : SplitList(buffer.data(), length)) m_present.insert(LowerCase(present));
    }
    const std::string name = LowerCase(section);
    auto found = m_sections.find(name);
    if (found != m_sections.end()) return found->second;
    if (m_allNamesKnown && !m_present.count(name)) return m_sections.emplace(name, ProfileSection()).first->second;
    return m_sections.emplace(name, ReadSection(section)).first->second;
}

ProfileSection SettingsFile::ReadSection(const char* section) const {
    return ProfileSection(StampedSections::ReadLinesNow(m_path, section));
}

void SettingsFile::Forget(const std::string& section) const {
    StampedSections::Forget(m_path);
    const std::string name = LowerCase(section);
    m_sections.erase(name);
    m_present.insert(name);  // a write may have made it
}

std::string SettingsFile::ReadText(const char* section, const std::string& key, const std::string& defaultValue,
                                   size_t room) const {
    if (m_reading == Reading::WhileUnchanged && AnswerableFromSection(key))
        return StampedSections::Read(m_path, section)->values.Text(key, defaultValue, room);
    if (m_reading == Reading::SectionOnce && AnswerableFromSection(key))
        return Section(section).Text(key, defaultValue, room);
    std::vector<char> buffer(room + 1, '\0');
    DWORD length = GetPrivateProfileStringA(section, key.c_str(), defaultValue.c_str(), buffer.data(),
                                            static_cast<DWORD>(buffer.size()), m_path.c_str());
    return std::string(buffer.data(), length);
}

int SettingsFile::ReadInt(const char* section, const std::string& key, int defaultValue) const {
    if (m_reading == Reading::WhileUnchanged && AnswerableFromSection(key))
        return StampedSections::Read(m_path, section)->values.Int(key, defaultValue);
    if (m_reading == Reading::SectionOnce && AnswerableFromSection(key)) return Section(section).Int(key, defaultValue);
    return static_cast<int>(GetPrivateProfileIntA(section, key.c_str(), defaultValue, m_path.c_str()));
}

bool SettingsFile::HasKey(const char* section, const std::string& key) const {
    return ReadText(section, key, kAbsent, 31) != kAbsent;
}

bool SettingsFile::HasSection(const std::string& section) const {
    char buffer[8] = {};
    // A present but empty section gives nothing here either; for the store an
    // empty section and an absent one are the same.
    return GetPrivateProfileSectionA(section.c_str(), buffer, sizeof buffer, m_path.c_str()) > 0;
}

bool SettingsFile::WriteText(const char* section, const std::string& key, const std::string& value) const {
    Forget(section);
    return WritePrivateProfileStringA(section, key.c_str(), value.c_str(), m_path.c_str()) != 0;
}

bool SettingsFile::WriteInt(const char* section, const std::string& key, int value) const {
    return WriteText(section, key, std::to_string(value));
}

bool SettingsFile::WriteFlag(const char* section, const std::string& key, int on) const {
    return WriteText(section, key, on ? "1" : "0");
}

bool SettingsFile::DeleteKey(const char* section, const std::string& key) const {
    Forget(section);
    return WritePrivateProfileStringA(section, key.c_str(), nullptr, m_path.c_str()) != 0;
}

bool SettingsFile::DeleteSection(const std::string& section) const {
    Forget(section);
    return WritePrivateProfileStringA(section.c_str(), nullptr, nullptr, m_path.c_str()) != 0;
}

std::vector<std::string> SettingsFile::KeyNames(const std::string& section, size_t room) const {
    std::vector<char> buffer(room + 1, '\0');
    DWORD length = GetPrivateProfileStringA(section.c_str(), nullptr, "", buffer.data(),
                                            static_cast<DWORD>(buffer.size()), m_path.c_str());
    return SplitList(buffer.data(), length);
}

std::shared_ptr<const StampedSections::Section> SettingsFile::KeptSection(const std::string& section) const {
    if (m_reading != Reading::WhileUnchanged) return nullptr;
    return StampedSections::Read(m_path, section.c_str());
}

std::vector<std::string> SettingsFile::SectionLines(const std::string& section, size_t room) const {
    if (m_reading == Reading::WhileUnchanged) return StampedSections::Read(m_path, section.c_str())->lines;
    std::vector<char> buffer(room + 1, '\0');
    DWORD length = GetPrivateProfileSectionA(section.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()),
                                             m_path.c_str());
    return SplitList(buffer.data(), length);
}

std::vector<std::string> SettingsFile::SectionNames() const {
    std::vector<char> buffer(65536, '\0');
    DWORD length =
        GetPrivateProfileSectionNamesA(buffer.data(), static_cast<DWORD>(buffer.size()), m_path.c_str());
    return SplitList(buffer.data(), length);
}
