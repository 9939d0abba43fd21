/*
 * Moves a data source's login, its translation sections and its hand-set keys between memory and
 * the settings file. Reads go key by key through SettingsFile, while writes collect lines in a
 * SectionWriter that then replaces the whole section, so a key not added to the writer is gone
 * afterwards. Passwords are protected on the way out and unprotected on the way in, and the form
 * already in the file serves as the fallback when protection fails.
 */
#include "integration/IntegrationSettings.h"

#include "foundation/CSettings.h"
#include "foundation/DebugLog.h"
#include "foundation/SettingsProtection.h"

#include <windows.h>

namespace integrationsettings {
namespace {

const char kPasswordKey[] = "Password";
const size_t kRoom = 255;
// Protected values are longer than the 255 characters of the other keys.
const size_t kPasswordRoom = 4095;
const size_t kTranslationRoom = 127;
const size_t kKeyListRoom = 4095;
// Default passed to ReadText so that an absent entry can be told from one whose translation is
// empty.
const char kNoTranslation[] = "@J#U$X%";

}  // namespace

std::string IniPath() {
    CSettings settings;
    return settings.GetIniPath();
}

std::string ReadStoredPassword(const SettingsFile& file, const char* section) {
    return file.ReadText(section, kPasswordKey, "", kPasswordRoom);
}

std::string ReadPassword(const SettingsFile& file, const char* section) {
    return UnprotectSettingsSecret(ReadStoredPassword(file, section));
}

// An empty password is stored as empty, which clears the key. When protection fails, the previous
// value is kept only if it is itself protected; otherwise the key is written empty.
std::string StoredPassword(const std::string& password, const std::string& previous) {
    if (password.empty()) return std::string();
    std::string stored;
    if (ProtectSettingsSecret(password, stored)) return stored;
    WriteDebugLog("IntegrationSettings - the password could not be protected; the stored one is kept");
    return IsProtectedSettingsSecret(previous) ? previous : std::string();
}

void SourceTable::Read(const SettingsFile& file, const char* section) {
    dataSource = file.ReadText(section, "DataSource", "", kRoom);
    username = file.ReadText(section, "Username", "", kRoom);
    password = ReadPassword(file, section);
    table = file.ReadText(section, "Table", "", kRoom);
    schema = file.ReadText(section, "Schema", "", kRoom);
    catalog = file.ReadText(section, "Catalog", "", kRoom);
}

// Only fills the writer. The old password is read from the file here, so this must run before
// WriteTo replaces the section.
void SourceTable::Write(SectionWriter& writer, const SettingsFile& file, const char* section) const {
    writer.Text("DataSource", dataSource);
    writer.Text("Username", username);
    writer.Text(kPasswordKey, StoredPassword(password, ReadStoredPassword(file, section)));
    writer.Text("Table", table);
    writer.Text("Schema", schema);
    writer.Text("Catalog", catalog);
}

std::string HandSet(const SettingsFile& file, const char* section, const std::string& key, const char* notSet,
                    const std::string& found) {
    std::string hand = file.ReadText(section, key, notSet, kRoom);
    // The comparison is exact, so a key that reads as empty still counts as set and overrides the
    // found value.
    return hand != notSet ? hand : found;
}

bool SectionWriter::WriteTo(const SettingsFile& file, const char* section) const {
    // Each line already carries its own null; this extra one closes the list, also when no line
    // was added.
    std::string lines = m_lines + '\0';  // the list ends with an empty line
    return WritePrivateProfileSectionA(section, lines.c_str(), file.Path().c_str()) != FALSE;
}

void ReadTranslations(const SettingsFile& file, const char* section, std::vector<std::string>& keys,
                      std::vector<std::string>& values) {
    keys.clear();
    values.clear();
    for (const std::string& key : file.KeyNames(section, kKeyListRoom)) {
        keys.push_back(key);
        values.push_back(file.ReadText(section, key, "", kTranslationRoom));
    }
}

bool WriteTranslations(const SettingsFile& file, const char* section, const std::vector<std::string>& keys,
                       const std::vector<std::string>& values) {
    SectionWriter writer;
    // Stops at the shorter list. With no pairs the section is still replaced, which removes its
    // old entries.
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i) writer.Text(keys[i], values[i]);
    return writer.WriteTo(file, section);
}

std::string ChooseTranslation(const std::string& value, const std::string& answer) {
    // With no entry for "CA" the answer is the absent mark and "CA" comes back; an entry "CA="
    // gives an empty text.
    return lstrcmpiA(answer.c_str(), kNoTranslation) != 0 ? answer : value;
}

std::string Translate(const SettingsFile& file, const char* section, const std::string& value) {
    return ChooseTranslation(value, file.ReadText(section, value, kNoTranslation, kTranslationRoom));
}

}  // namespace integrationsettings
