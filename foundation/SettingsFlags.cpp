#include "foundation/SettingsFlags.h"

#include "foundation/SettingsFile.h"
#include "foundation/TextCase.h"
#include "foundation/TextTrim.h"

#include <cstdlib>

namespace {
const size_t kSectionRoom = 32767;
}

SettingsFlags::SettingsFlags(const SettingsFile& file, const char* section, int defaultValue)
    : m_default(defaultValue) {
    for (const std::string& line : file.SectionLines(section, kSectionRoom)) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        std::string value = TrimWhiteSpace(line.substr(equals + 1));
        // A quoted value is read without its quotes.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        m_values.emplace(UpperCase(TrimWhiteSpace(line.substr(0, equals))), value);
    }
}

int SettingsFlags::Get(const std::string& key) const {
    const auto value = m_values.find(UpperCase(key));
    if (value == m_values.end() || value->second.empty()) return m_default;
    return static_cast<int>(std::strtol(value->second.c_str(), nullptr, 10));
}
