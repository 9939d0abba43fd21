/*
 * Answers integer settings from one section parsed into a lookup table. The constructor shares a
 * table through ParsedOnce when the file keeps its sections, and otherwise parses freshly read
 * lines for itself. Get then works from that table alone, without going back to the file.
 */
#include "foundation/SettingsFlags.h"

#include "foundation/SettingsFile.h"
#include "foundation/StampedSections.h"
#include "foundation/TextCase.h"
#include "foundation/TextTrim.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace {
const size_t kSectionRoom = 32767;
}

SettingsFlags::Values SettingsFlags::Parse(const std::vector<std::string>& lines) {
    Values values;
    for (const std::string& line : lines) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        std::string value = TrimWhiteSpace(line.substr(equals + 1));
        // A quoted value is read without its quotes.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // Names are upper-cased here and again in Get; both must match or lookups miss.
        values.emplace(UpperCase(TrimWhiteSpace(line.substr(0, equals))), value);
    }
    return values;
}

// Tables are matched by section object, not by name, so a newly read section gets a new parse. The
// section must not be null: it would equal an expired entry's empty lock().
std::shared_ptr<const SettingsFlags::Values> SettingsFlags::ParsedOnce(
    const std::shared_ptr<const StampedSections::Section>& section) {
    static std::mutex lock;
    // Never destroyed: settings may still be read while other statics are torn down.
    static auto& parsed = *new std::vector<std::pair<std::weak_ptr<const StampedSections::Section>, std::shared_ptr<const Values>>>;
    // Held through the parse too, so two threads asking for one section parse it once.
    std::lock_guard<std::mutex> guard(lock);
    for (const auto& entry : parsed)
        if (entry.first.lock() == section) return entry.second;
    parsed.erase(std::remove_if(parsed.begin(), parsed.end(), [](const auto& entry) { return entry.first.expired(); }),
                 parsed.end());
    auto values = std::make_shared<const Values>(Parse(section->lines));
    parsed.emplace_back(section, values);
    return values;
}

SettingsFlags::SettingsFlags(const SettingsFile& file, const char* section, int defaultValue)
    : m_default(defaultValue) {
    if (const auto kept = file.KeptSection(section))
        m_values = ParsedOnce(kept);
    else
        m_values = std::make_shared<const Values>(Parse(file.SectionLines(section, kSectionRoom)));
}

int SettingsFlags::Get(const std::string& key) const {
    const auto value = m_values->find(UpperCase(key));
    // A missing key and an empty value both give the default, but text without a leading number,
    // such as "abc", gives 0.
    if (value == m_values->end() || value->second.empty()) return m_default;
    return static_cast<int>(std::strtol(value->second.c_str(), nullptr, 10));
}
