// Operations that read or write the settings file at every call.
#include "foundation/CSettings.h"

#include "foundation/MailClassVocabulary.h"
#include "foundation/SettingsFile.h"
#include "foundation/SettingsMailClass.h"
#include "foundation/SettingsSectionNames.h"
#include "foundation/TextCase.h"

#include <windows.h>

#include <cstdlib>

using namespace vocabulary;

namespace {

using namespace settingssection;

// Mail class names are the values in this section, under keys of their own, while in the postback
// section below they are the keys. MoveMailClass therefore rewrites values here and moves a key
// there.
const char kLookupTransformMailClass[] = "LookupTransformMailClass";
const char kPostbackTransformMailClass[] = "PostbackTransformMailClass";

// Sections of the program itself (its own, its neighbours', the per-class rule
// sections and the retired ones the upgrade still reads): a ship-from id,
// which names a section, may take none of these names.
const char* const kReservedSections[] = {
    kSetup, kScaleSetup, kLayouts, kConnectors, kConnectorUps, kConnectorFdx, kPackagingTypes,
    kShipFromLabels, kDisplayDomestic, kDisplayGlobal, kDisplaySpecialService, kAutoSelectSpecialService,
    kInternal, "CustomsInformation", "Password", "Lookup", "LookupTransformMailClass",
    "LookupTransformTrackingType", "PostBack", "PostBackZarvelField", "PostBackTableField", "PostBackOverride",
    "PostbackTransformMailClass", "SavingsLog", "ReferenceSetup", "AddressVerification", "CompanyInfo",
    "UPS Mail Innovations", "Scale",
    // Domestic classes, current and former names.
    kPriorityMailExpress, kPriorityMailExpressFlatRateEnv, kPriorityMailExpressFlatRateLegalEnv,
    kPriorityMailExpressFlatRatePaddedEnv, "Priority Mail Express Flat Rate Box", kPriorityMail,
    kPriorityFlatRateLargeBox, kPriorityFlatRateMediumBox, kPriorityFlatRateSmallBox,
    kPriorityFlatRateEnv, kPriorityFlatRateLegalEnv, kPriorityFlatRatePaddedEnv,
    kPriorityFlatRateGameBoardBox, "Priority Flat Rate Box", kPriorityRegionalBoxA,
    kPriorityRegionalBoxB, "Priority Regional Box C", kFirstClassLetter, kFirstClassFlats,
    kFirstClassParcel, kRetailGround, "Standard Post", "Parcel Post", kParcelSelect, "Parcel Select Ground",
    kMediaMail, kLibraryMail, kMailInnovations, "Critical Mail Letter", "Critical Mail Flats",
    "Express Mail", "Express Mail Flat Rate Env", "Express Mail Flat Rate Legal Env", "Express Mail Flat Rate Box",
    "Express Mail Flat Rate Padded Env",
    // Domestic consolidator classes.
    kDhlgmSmBpmGround, kDhlgmSmBpmExpedited, kDhlgmSmCatalogBpmGround,
    kDhlgmSmCatalogBpmExpedited, kDhlgmSmMarketingParcelGround, kDhlgmSmMarketingParcelExpedited,
    kDhlgmSmMediaMailGround, kDhlgmSmParcelsGround, kDhlgmSmParcelsExpedited,
    kDhlgmSmParcelPlusGround, kDhlgmSmParcelPlusExpedited, kDhlgmSmPriorityMail,
    kDhlgmSmFirstClassProduct, kDhlgmSmFirstClassParcels, kConsolidatorParcelSelect,
    // International classes, current and former names, and consolidator classes.
    kPriorityMailIntl, kPriorityMailIntlLargeBox, kPriorityMailIntlMediumBox,
    kPriorityMailIntlSmallBox, "Priority Mail Intl Box", kPriorityMailIntlDvdBox,
    kPriorityMailIntlLargeVideoBox, kPriorityMailIntlEnv, kPriorityMailIntlPaddedEnv,
    kPriorityMailExpressIntl, kPriorityMailExpressIntlEnv, "Priority Mail Express Intl Flat Rate Box",
    kPriorityMailExpressIntlFlatRatePaddedEnv, kFirstClassMailIntl, kFirstClassMailIntlFlats,
    kMailInnovationsIntl, "Express Mail Intl", "Express Mail Intl Env", "Express Mail Intl Flat Rate Box",
    "Express Mail Intl Flat Rate Padded Env", kConsolidatorIntlPriorityAirmail,
    kConsolidatorIntlSurfaceAirLift, kConsolidatorIntlGenericCn22,
};

// The leading decimal number of a text, as the flags stored as text are read.
int LeadingNumber(const std::string& text) { return atoi(text.c_str()); }

std::string LineKey(int n) { return "Line" + std::to_string(n); }

// The profile functions ignore blanks around section and key names, so " Setup "
// reaches section Setup: names are compared as the file will hold them.
std::string AsProfileName(const std::string& name) {
    // This set has to cover what the profile functions skip; a blank missing from it would let a
    // padded reserved name pass IsValidShipFromId.
    const char blanks[] = " \t\r\n\v\f\x1a";
    size_t first = name.find_first_not_of(blanks);
    // A name of nothing but blanks becomes empty, which IsValidShipFromId refuses and
    // RemoveShipFrom treats as nothing to do.
    if (first == std::string::npos) return std::string();
    // For " Setup " the first kept character is at 1 and the last at 5, so 5 - 1 + 1 = 5
    // characters remain: "Setup".
    return name.substr(first, name.find_last_not_of(blanks) - first + 1);
}

}  // namespace

// ---- Flags ----

SettingsFile CSettings::LiveFile() const { return SettingsFile(m_iniPath, SettingsFile::Reading::WhileUnchanged); }

int CSettings::IsDebugLogEnabled() const {
    // Without a path the log counts as off and no file is opened.
    if (m_iniPath.empty()) return 0;
    return LiveFile().ReadInt(kSetup, "DebugLog", 0);
}

bool CSettings::IsAutoUpdateVerifiedAddress() const {
    // Just the value 1 switches this on; a stored 2 reads as off, unlike the flags below that
    // accept any nonzero number.
    return LiveFile().ReadInt(kSetup, "AutoUpdateVerifiedAddress", 0) == 1;
}

int CSettings::IsConsolidatorEnabled() const {
    // The flag is read as text and reduced to 0 or 1: "2" or "1 yes" gives 1, while a missing key
    // or a text without a leading number gives 0.
    return LeadingNumber(LiveFile().ReadText(kSetup, "EnableConsolidator", "", 30)) != 0;
}

bool CSettings::SetConsolidatorEnabled(int on) {
    return SettingsFile(m_iniPath).WriteFlag(kSetup, "EnableConsolidator", on);
}

int CSettings::IsSbrLabelsEnabled() const {
    return LeadingNumber(LiveFile().ReadText(kSetup, "EnableSBRLabels", "", 30)) != 0;
}

bool CSettings::SetSbrLabelsEnabled(int on) { return SettingsFile(m_iniPath).WriteFlag(kSetup, "EnableSBRLabels", on); }

int CSettings::GetShowTermsAndConditionsWarning() const {
    // A missing key reads as 1, so the warning stays on until a 0 has been stored.
    return SettingsFile(m_iniPath).ReadInt(kSetup, "ShowTermsAndConditionsWarning", 1);
}

void CSettings::SetShowTermsAndConditionsWarning(int on) {
    SettingsFile(m_iniPath).WriteFlag(kSetup, "ShowTermsAndConditionsWarning", on);
}

int CSettings::GetSimulateEffectiveDate() const {
    return SettingsFile(m_iniPath).ReadInt(kSetup, "SimulateEffectiveDate", 0);
}

// Stores the position held in m_left and m_top, so those must be up to date before the call.
void CSettings::SaveWindowPosition() const {
    SettingsFile file(m_iniPath);
    file.WriteInt(kSetup, "LeftPosition", m_left);
    file.WriteInt(kSetup, "TopPosition", m_top);
}

// ---- Display lists ----

int CSettings::IsDomesticClassDisplayed(const std::string& name) const {
    // The class name is the key, and a class without an entry counts as displayed. Hiding one
    // therefore takes a stored 0.
    return SettingsFile(m_iniPath).ReadInt(kDisplayDomestic, name, 1);
}

int CSettings::IsGlobalClassDisplayed(const std::string& name) const {
    return SettingsFile(m_iniPath).ReadInt(kDisplayGlobal, name, 1);
}

int CSettings::IsSpecialServiceDisplayed(const std::string& name) const {
    return SettingsFile(m_iniPath).ReadInt(kDisplaySpecialService, name, 1);
}

bool CSettings::SetDomesticClassDisplayed(const std::string& name, int on) {
    return SettingsFile(m_iniPath).WriteFlag(kDisplayDomestic, name, on);
}

bool CSettings::SetGlobalClassDisplayed(const std::string& name, int on) {
    return SettingsFile(m_iniPath).WriteFlag(kDisplayGlobal, name, on);
}

bool CSettings::SetSpecialServiceDisplayed(const std::string& name, int on) {
    return SettingsFile(m_iniPath).WriteFlag(kDisplaySpecialService, name, on);
}

int CSettings::GetAutoSelectSpecialService(const std::string& name) const {
    // The default is 0 here, opposite to the display lists: a service is selected by itself only
    // when the file says so.
    return SettingsFile(m_iniPath).ReadInt(kAutoSelectSpecialService, name, 0);
}

SettingsFlags CSettings::ReadDomesticClassDisplay() const {
    // The 1 must stay equal to the default in IsDomesticClassDisplayed, so that the whole list and
    // the single query agree on a class without an entry. The three methods below pair with their
    // single queries in the same way.
    return SettingsFlags(LiveFile(), kDisplayDomestic, 1);
}

SettingsFlags CSettings::ReadGlobalClassDisplay() const {
    return SettingsFlags(LiveFile(), kDisplayGlobal, 1);
}

SettingsFlags CSettings::ReadSpecialServiceDisplay() const {
    return SettingsFlags(LiveFile(), kDisplaySpecialService, 1);
}

SettingsFlags CSettings::ReadAutoSelectSpecialServices() const {
    return SettingsFlags(LiveFile(), kAutoSelectSpecialService, 0);
}

// ---- Ship-from addresses ----

bool CSettings::IsValidShipFromId(const std::string& id) {
    const std::string name = AsProfileName(id);
    // The id serves both as a section name and as a key in kShipFromLabels. Brackets would upset
    // the section header and "=" would end the key too early.
    if (name.empty() || name.find_first_of("[]=") != std::string::npos) return false;
    // The comparison ignores case because the file does: "setup" would open the program's own
    // Setup section.
    for (const char* reserved : kReservedSections)
        if (EqualsNoCase(name, reserved)) return false;
    return true;
}

int CSettings::GetShipFromCount() const {
    // Each line of the label section stands for one ship-from, so the count needs no entry of its
    // own. GetShipFromId must read with the same limit, or its numbers would not match this count.
    return static_cast<int>(SettingsFile(m_iniPath).SectionLines(kShipFromLabels, 4093).size());
}

std::string CSettings::GetShipFromId(int n) const {
    std::vector<std::string> lines = SettingsFile(m_iniPath).SectionLines(kShipFromLabels, 4093);
    // Numbers start at 1: 3 gives index 2, while 0 and negative numbers fall back to the first
    // entry. A number past the end gives an empty id.
    size_t index = n <= 1 ? 0 : static_cast<size_t>(n - 1);
    if (index >= lines.size()) return std::string();
    // A line has the form key=value and the part before "=" is the id. Without a "=", find returns
    // npos and substr keeps the whole line.
    return lines[index].substr(0, lines[index].find('='));
}

// Returns 1 when the id was added, 0 when it is already listed, -1 when the id is invalid or its
// section is taken, and -2 when the write fails.
int CSettings::AddShipFromId(const std::string& id) {
    if (!IsValidShipFromId(id)) return -1;
    const std::string name = AsProfileName(id);
    SettingsFile file(m_iniPath);
    // Listed ids are stored with an empty value, so an empty text means present; the default "0"
    // is what marks a missing key.
    if (file.ReadText(kShipFromLabels, name, "0", 31) != "0") return 0;
    // A section of that name that is no ship-from already belongs to someone else.
    if (file.HasSection(name)) return -1;
    // Only the list entry is made here. The id's own section comes into being when SetShipFromLine
    // writes to it.
    return file.WriteText(kShipFromLabels, name, "") ? 1 : -2;
}

bool CSettings::RemoveShipFrom(const std::string& id) {
    const std::string name = AsProfileName(id);
    // An empty name cannot be listed, so there is nothing to remove and the call counts as a
    // success.
    if (name.empty()) return true;
    SettingsFile file(m_iniPath);
    bool ok = true;
    // Only the section of a listed, valid id is a ship-from's own.
    if (IsValidShipFromId(name) && file.HasKey(kShipFromLabels, name)) ok = file.DeleteSection(name);
    // DeleteKey stands first in the expression so that it runs even if deleting the section
    // failed. An entry that bears a reserved name, such as Setup, loses its list line here while
    // the section of that name stays.
    return file.DeleteKey(kShipFromLabels, name) && ok;
}

std::string CSettings::GetShipFromLine(const std::string& id, int n) const {
    // The check comes before any access, so an id such as "Setup" cannot be used to read the
    // program's own entries.
    if (!IsValidShipFromId(id)) return std::string();
    return SettingsFile(m_iniPath).ReadText(AsProfileName(id).c_str(), LineKey(n), "", 255);
}

bool CSettings::SetShipFromLine(const std::string& id, int n, const std::string& text) {
    if (!IsValidShipFromId(id)) return false;
    // The id need not be listed yet, but AddShipFromId has to come first: once a line is written
    // the section exists, and adding the unlisted id then returns -1.
    return SettingsFile(m_iniPath).WriteText(AsProfileName(id).c_str(), LineKey(n), text);
}

// ---- Renaming a mail class ----

void CSettings::RenameMailClass(const std::string& oldName, const std::string& newName, int alsoInternational,
                                int alsoLayout) {
    // The domestic entries are always moved; alsoInternational adds the global ones instead of
    // replacing them.
    MoveMailClass(SettingsFile(m_iniPath), oldName, newName, true, alsoInternational != 0, alsoLayout != 0);
}

// Carries everything stored under a class name to the new name: default service, display flag,
// layout, transforms and rules. New entries are written before old ones are deleted, and they
// overwrite what the new name already held.
void MoveMailClass(const SettingsFile& file, const std::string& oldName, const std::string& newName, bool domestic,
                   bool international, bool alsoLayout) {    // Names match without case in the file: a move onto itself must not delete.
    const bool sameName = EqualsNoCase(oldName, newName);

    // One row ties a kind of class to its default-service key and its display list, so both kinds
    // go through the same two loops.
    struct Kind {
        bool wanted;
        const char* defaultKey;
        const char* displayList;
    };
    const Kind kinds[] = {{domestic, "DefaultDomesticService", kDisplayDomestic},
                          {international, "DefaultGlobalService", kDisplayGlobal}};
    for (const Kind& kind : kinds)
        if (kind.wanted && EqualsNoCase(file.ReadText(kSetup, kind.defaultKey, "Auto Select"), oldName))
            file.WriteText(kSetup, kind.defaultKey, newName);
    for (const Kind& kind : kinds) {
        if (!kind.wanted) continue;
        // A class without an entry was displayed, so the new name gets an explicit 1.
        int shown = file.ReadInt(kind.displayList, oldName, 1);
        file.WriteFlag(kind.displayList, newName, shown);
        // With equal names the key just written is also the old one, and deleting it would lose
        // the flag.
        if (!sameName) file.DeleteKey(kind.displayList, oldName);
    }

    // A change of case alone ends here, after the default service and display flag were rewritten.
    // The moves below write and then delete, which on one and the same name would remove the data.
    if (sameName) return;
    if (alsoLayout) {
        std::string layout = file.ReadText(kLayouts, oldName, "", 4095);
        // Without a layout under the old name, the new name keeps whatever layout it has.
        if (!layout.empty()) {
            file.WriteText(kLayouts, newName, layout);
            file.DeleteKey(kLayouts, oldName);
        }
    }

    // Several lookup keys may lead to the same class, so the loop goes through all of them and
    // does not stop at the first match.
    for (const std::string& key : file.KeyNames(kLookupTransformMailClass))
        if (EqualsNoCase(file.ReadText(kLookupTransformMailClass, key, "", 127), oldName))
            file.WriteText(kLookupTransformMailClass, key, newName);

    // HasKey is asked instead of testing for an empty text, so an entry with an empty value moves
    // too.
    if (file.HasKey(kPostbackTransformMailClass, oldName)) {
        std::string value = file.ReadText(kPostbackTransformMailClass, oldName, "");
        file.WriteText(kPostbackTransformMailClass, newName, value);
        file.DeleteKey(kPostbackTransformMailClass, oldName);
    }

    // The rules sit in a section named after the class. With Count 2, Rule1 and Rule2 are copied
    // and the old section is then deleted; with no positive Count the section is left alone.
    int count = file.ReadInt(oldName.c_str(), "Count", 0);
    if (count > 0) {
        file.WriteInt(newName.c_str(), "Count", count);
        for (int n = 1; n <= count; ++n) {
            std::string key = "Rule" + std::to_string(n);
            std::string rule = file.ReadText(oldName.c_str(), key, "", 4095);
            // Missing rules are skipped without renumbering: if Rule2 is empty, Rule3 still
            // arrives as Rule3 and Count stays the same.
            if (!rule.empty()) file.WriteText(newName.c_str(), key, rule);
        }
        file.DeleteSection(oldName);
    }
}
