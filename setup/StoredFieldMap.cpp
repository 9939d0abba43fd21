/*
 * Reads numbered field and column names from the settings file into two parallel lists. One reader
 * serves both maps, which differ only in their sections and key suffixes.
 */
#include "setup/StoredFieldMap.h"

#include "foundation/SettingsFile.h"
#include "integration/IntegrationSettings.h"

namespace {

constexpr size_t kRoom = 255;

StoredFieldMap Read(const char* countSection, const char* fieldSection, const char* columnSection,
                    const char* fieldSuffix, const char* columnSuffix) {
    SettingsFile file(integrationsettings::IniPath());
    StoredFieldMap map;
    const int count = file.ReadInt(countSection, "MapCount", 0);
    // Keys count from 1, and a MapCount of 0 or less gives an empty map.
    for (int n = 1; n <= count; ++n) {
        const std::string key = "Field" + std::to_string(n);
        // Both lists grow in the same pass, so equal indexes belong together.
        map.fields.push_back(file.ReadText(fieldSection, key + fieldSuffix, "", kRoom));
        map.columns.push_back(file.ReadText(columnSection, key + columnSuffix, "", kRoom));
    }
    return map;
}

}  // namespace

// Pair 1 is read from Field1Zarvel and Field1Table, both in the Lookup section.
StoredFieldMap ReadStoredLookupMap() { return Read("Lookup", "Lookup", "Lookup", "Zarvel", "Table"); }

// With empty suffixes both halves of pair 1 are called Field1, and only the section tells them
// apart.
StoredFieldMap ReadStoredPostBackMap() {
    return Read("PostBack", "PostBackZarvelField", "PostBackTableField", "", "");
}
