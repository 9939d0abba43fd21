// Brings a settings file of any older version to the current one, step by
// step. The steps work on the file only; Load reads the result afterwards.
#include "foundation/CSettings.h"

#include "foundation/CWYVlib.h"
#include "foundation/MailClassVocabulary.h"
#include "foundation/SettingsFile.h"
#include "foundation/SettingsMailClass.h"
#include "foundation/SettingsProtection.h"
#include "foundation/SettingsSectionNames.h"
#include "foundation/TextCase.h"
#include "foundation/TextReplace.h"
#include "foundation/ZarvelRegistry.h"

#include <windows.h>

#include <cctype>
#include <cstdlib>
#include <string>

using namespace vocabulary;

namespace {

// Must equal the last entry of kSteps. If a step for 33 were added and this stayed at 32, a file
// at version 32 would not enter the step loop; if only this were raised, files would be stamped
// with a version that no step leads to.
const int kCurrentVersion = 32;

using namespace settingssection;

const char kLookupTransformTrackingType[] = "LookupTransformTrackingType";
const char kSavingsLog[] = "SavingsLog";

// Mail domains of the two copy addresses that old versions kept apart.
const char kSavingsCopyDomain1[] = "corvana.com";
const char kSavingsCopyDomain2[] = "quenloft.com";

// The version is the leading decimal number; anything else counts as 0.
int ParseVersion(const std::string& text) {
    // "12b" gives 12, while "v12" and an empty text give 0, which Upgrade handles as a first run.
    // The cast is needed because isdigit is undefined for negative char values.
    if (text.empty() || !isdigit(static_cast<unsigned char>(text[0]))) return 0;
    return atoi(text.c_str());
}

// The file member is a bare file name; WriteFirstRunKeys puts the user-data folder in front of it.
struct LayoutDefault {
    const char* key;
    const char* file;
};

const LayoutDefault kFirstRunLayouts[] = {
    {kPriorityMailExpress, "Express Mail Shipping Label.lyt"},
    {"PriorityMail", "Priority Mail Shipping Label.lyt"},
    {"FirstClassLetter", "Envelope.lyt"},
    {"Global Priority - Small", "Zebra Small Priority Mail International Shipping Label.lyt"},
    {"Global Priority - Large", "Large Priority Mail International Shipping Label.lyt"},
    {"Global Priority - Large Box", "Large Priority Mail International Shipping Label.lyt"},
    {"Global Priority - Small Box", "Zebra Small Priority Mail International Shipping Label.lyt"},
    {"Global Priority - Var.", "Large Priority Mail International Shipping Label.lyt"},
    {"Global First Class", "Zebra Small First Class Mail International Shipping Label.lyt"},
    {"Global Priority Mail Express", "Large Express Mail International Shipping Label.lyt"},
    {"Global Priority Mail Express Envelope", "Large Express Mail International Shipping Label.lyt"},
};

// The four rules are tied to the Count of "4" and the loop bound in WriteFirstRunKeys; change all
// three together.
struct RuleSection {
    const char* mailClass;
    const char* rules[4];
};

const RuleSection kFirstRunRules[] = {
    {kPriorityMailExpress,
     {"Next Day Air,0,1120,1,8", "Next Day Air Saver,0,1120,1,8", "2nd Day Air,0,1120,1,8",
      "2nd Day Air AM,0,1120,1,8"}},
    {kPriorityMail,
     {"Ground,0,1120,1,8", "2nd Day Air,0,1120,1,8", "3 Day Select,0,1120,1,8", "2nd Day Air AM,0,1120,1,8"}},
};

// The shown member is the value to use when the class's own section has no Display key.
struct DisplayDefault {
    const char* list;
    const char* name;
    int shown;
};

// Old versions kept a Display key in each class's own section.
const DisplayDefault kOldDisplayFlags[] = {
    {kDisplayDomestic, "Express Mail", 1},
    {kDisplayDomestic, "Express Mail Flat Rate Env", 0},
    {kDisplayDomestic, kPriorityMail, 1},
    {kDisplayDomestic, kPriorityFlatRateLargeBox, 1},
    {kDisplayDomestic, kPriorityFlatRateMediumBox, 1},
    {kDisplayDomestic, kPriorityFlatRateSmallBox, 1},
    {kDisplayDomestic, kPriorityFlatRateEnv, 1},
    {kDisplayDomestic, kFirstClassLetter, 1},
    {kDisplayDomestic, kFirstClassFlats, 1},
    {kDisplayDomestic, kFirstClassParcel, 1},
    {kDisplayDomestic, "Parcel Post", 1},
    {kDisplayDomestic, kParcelSelect, 0},
    {kDisplayDomestic, kMediaMail, 0},
    {kDisplayDomestic, kLibraryMail, 0},
    {kDisplayDomestic, kMailInnovations, 0},
    {kDisplayGlobal, kPriorityMailIntl, 1},
    {kDisplayGlobal, kPriorityMailIntlLargeBox, 1},
    {kDisplayGlobal, kPriorityMailIntlSmallBox, 1},
    {kDisplayGlobal, kPriorityMailIntlMediumBox, 1},
    {kDisplayGlobal, kPriorityMailIntlEnv, 1},
    {kDisplayGlobal, "Express Mail Intl", 1},
    {kDisplayGlobal, "Express Mail Intl Env", 1},
    {kDisplayGlobal, kFirstClassMailIntl, 1},
    {kDisplayGlobal, kMailInnovationsIntl, 0},
};

// The international member chooses the side on which MoveMailClass works: false moves the domestic
// default service and display flag, true the global ones.
struct ClassRename {
    const char* oldName;
    const char* newName;
    bool international;
};

const ClassRename kExpressMailRenames[] = {
    {"Express Mail", kPriorityMailExpress, false},
    {"Express Mail Flat Rate Env", kPriorityMailExpressFlatRateEnv, false},
    {"Express Mail Flat Rate Legal Env", kPriorityMailExpressFlatRateLegalEnv, false},
    {"Express Mail Flat Rate Box", "Priority Mail Express Flat Rate Box", false},
    {"Express Mail Flat Rate Padded Env", kPriorityMailExpressFlatRatePaddedEnv, false},
    {"Express Mail Intl", kPriorityMailExpressIntl, true},
    {"Express Mail Intl Env", kPriorityMailExpressIntlEnv, true},
    {"Express Mail Intl Flat Rate Box", "Priority Mail Express Intl Flat Rate Box", true},
    {"Express Mail Intl Flat Rate Padded Env", kPriorityMailExpressIntlFlatRatePaddedEnv, true},
};

// These layout keys are spelled differently from the class names ("ExpressMail" without a blank),
// so MoveMailClass could not find them and they are moved from this table.
const std::pair<const char*, const char*> kExpressMailLayouts[] = {
    {"ExpressMail", kPriorityMailExpress},
    {"Global Express Mail", "Global Priority Mail Express"},
    {"Global Express Mail Envelope", "Global Priority Mail Express Envelope"},
};

// Moves a value that the same step deletes at its source. A source already
// gone while the target holds a value means an earlier run of the step was
// cut short after the move: the moved value stays.
void MoveValue(const SettingsFile& file, const char* fromSection, const char* fromKey, const char* toSection,
               const char* toKey, const char* defaultValue, size_t room) {
    // A value at the source wins over one at the target. If both are missing, the default is
    // written, so the target key exists after the call in each case.
    if (file.HasKey(fromSection, fromKey))
        file.WriteText(toSection, toKey, file.ReadText(fromSection, fromKey, defaultValue, room));
    else if (!file.HasKey(toSection, toKey))
        file.WriteText(toSection, toKey, defaultValue);
    // The source goes last: a run cut short before this point still finds it and repeats the move
    // with the same result.
    file.DeleteKey(fromSection, fromKey);
}

// Changes values and leaves keys alone, for sections that map a key to a name. The match ignores
// case, as in MoveMailClass.
void ReplaceValues(const SettingsFile& file, const char* section, const std::string& from, const std::string& to) {
    for (const std::string& key : file.KeyNames(section))
        if (EqualsNoCase(file.ReadText(section, key, "", 127), from)) file.WriteText(section, key, to);
}

// An absent or empty layout leaves the target untouched, so a repeated call after a finished move
// does nothing.
void MoveLayoutIfSet(const SettingsFile& file, const char* from, const char* to) {
    std::string layout = file.ReadText(kLayouts, from, "", 4095);
    if (layout.empty()) return;
    file.WriteText(kLayouts, to, layout);
    file.DeleteKey(kLayouts, from);
}

// ---- Migration steps. Each takes the file and the label program's user-data folder. ----

struct StepContext {
    // Upgrade builds both members from the same path, so a step may mix settings.RenameMailClass
    // with direct writes through file; both reach the same settings file.
    CSettings& settings;
    const SettingsFile& file;
    std::string userData;  // ends in "\" when known
};

void OldReferenceSetup(StepContext& c) {
    const SettingsFile& f = c.file;
    for (int n = 1; n <= 5; ++n) {
        std::string key = "Reference" + std::to_string(n);
        // Reference1 to Reference5 move to the connector section. Where neither section has the
        // key an empty one is created, and a value already at the target stays if the source is
        // gone.
        if (f.HasKey("ReferenceSetup", key))
            f.WriteText(kConnectorUps, key, f.ReadText("ReferenceSetup", key, "", 30));
        else if (!f.HasKey(kConnectorUps, key))
            f.WriteText(kConnectorUps, key, "");
    }
    // Stays empty when the old key is gone but ClearDelay exists, as after a run cut short; the
    // delay already converted is then left as it is.
    std::string seconds;
    if (f.HasKey(kSetup, "ImportClearDelay"))
        seconds = f.ReadText(kSetup, "ImportClearDelay", ".4", 30);
    else if (!f.HasKey(kConnectorUps, "ClearDelay"))
        seconds = ".4";
    if (!seconds.empty()) {
        // The old value is in seconds and the new one in milliseconds: ".4" becomes 400, and "7"
        // becomes 7000 and is cut to 5000. The limit is tested on the double, since converting one
        // too large for an int is undefined.
        double milliseconds = atof(seconds.c_str()) * 1000;
        int delay = milliseconds >= 5000 ? 5000 : static_cast<int>(milliseconds);
        f.WriteInt(kConnectorUps, "ClearDelay", delay);
    }
    // The old sections and keys go only after their values have been moved, so a repeated run can
    // still read them.
    for (const char* section : {"ReferenceSetup", "AddressVerification", "CompanyInfo"}) f.DeleteSection(section);
    for (const char* key : {"ImportingToUPS", "ImportClearDelay", "UseTimers"}) f.DeleteKey(kSetup, key);
    f.WriteText(kSetup, "OutputDirectory", c.settings.GetOutputDirectory());
}

void ClearDelayLimit(StepContext& c) {
    // Unlike the step before, which cuts to 5000, this one resets to 400: 6000 becomes 400, while
    // 5000 stays. A missing key reads as 400 and is not written.
    if (c.file.ReadInt(kConnectorUps, "ClearDelay", 400) > 5000) c.file.WriteText(kConnectorUps, "ClearDelay", "400");
}

// Sets both layouts whatever they held before. The envelope key is still the old one here;
// ExpressMailToPriorityMailExpress renames it later through kExpressMailLayouts.
void InternationalFirstClassLayouts(StepContext& c) {
    c.file.WriteText(kLayouts, "Global First Class",
                     c.userData + "Zebra Small First Class Mail International Shipping Label.lyt");
    c.file.WriteText(kLayouts, "Global Express Mail Envelope",
                     c.userData + "Large Express Mail International Shipping Label.lyt");
}

void LetterLayout(StepContext& c) { c.file.WriteText(kLayouts, "FirstClassLetter", c.userData + "Envelope.lyt"); }

void MailInnovationsSections(StepContext& c) {
    const SettingsFile& f = c.file;
    const char* oldSection = "UPS Mail Innovations";
    const char* newSection = kMailInnovations;
    int count = f.ReadInt(oldSection, "Count", 0);
    if (count > 0) {
        // Count and the numbered rules must be copied before DeleteSection below removes their
        // source.
        f.WriteInt(newSection, "Count", count);
        for (int n = 1; n <= count; ++n) {
            std::string key = "Rule" + std::to_string(n);
            f.WriteText(newSection, key, f.ReadText(oldSection, key, "", 1023));
        }
    }
    // The flag still lives in the class's own section at this version. It has to arrive there,
    // because DisplayLists later reads it from the section named kMailInnovations.
    MoveValue(f, oldSection, "Display", newSection, "Display", "0", 259);
    f.DeleteSection(oldSection);
    MoveValue(f, kLayouts, "UPSMailInnovations", kLayouts, "MailInnovations", "", 259);
}

void InternationalServiceNames(StepContext& c) {
    const std::string service = c.file.ReadText(kSetup, "DefaultGlobalService", "");
    // A default such as "Priority Mail International" becomes "Priority Mail Intl". An unset
    // service stays unset.
    if (!service.empty())
        c.file.WriteText(kSetup, "DefaultGlobalService", ReplaceAll(service, "International", "Intl"));
    c.file.WriteText(kLayouts, "Global Priority - Large Box",
                     c.userData + "Large Priority Mail International Shipping Label.lyt");
}

void RateClasses(StepContext& c) {
    const SettingsFile& f = c.file;
    std::string commercial = f.ReadText(kSetup, "UseCommercialRates", "1");
    // The flag turns into a class number with opposite sense: "1" gives "0" and anything else
    // gives "1". A missing key counts as "1" here, so the result is "0".
    f.WriteText(kSetup, "DomesticRateClass", commercial == "1" ? "0" : "1");
    f.DeleteKey(kSetup, "UseCommercialRates");
    std::string discounted = f.ReadText(kSetup, "UseDiscountedRates", "0");
    // Same conversion, but a missing key counts as "0" for international mail, so the result is
    // "1".
    f.WriteText(kSetup, "InternationalRateClass", discounted == "1" ? "0" : "1");
    f.DeleteKey(kSetup, "UseDiscountedRates");
}

void SmallBoxLayout(StepContext& c) {
    c.file.WriteText(kLayouts, "Global Priority - Small Box",
                     c.userData + "Zebra Small Priority Mail International Shipping Label.lyt");
}

void PostBackTimeout(StepContext& c) {
    std::string timeout = c.file.ReadText("PostBack", "Timeout", "", 31);
    // A stored "30" becomes 60. Without a stored timeout no key is written, and the reader's own
    // default remains in force.
    if (!timeout.empty()) c.file.WriteInt("PostBack", "Timeout", 2 * atoi(timeout.c_str()));
}

void SavingsLogCopies(StepContext& c) {
    const SettingsFile& f = c.file;
    bool oldKeys = f.HasKey(kSavingsLog, "EmailCC1") || f.HasKey(kSavingsLog, "EmailCC2");
    if (!oldKeys && f.HasKey(kSavingsLog, "EmailCC")) return;  // joined by an earlier, cut-short run
    std::string list;
    std::string first = f.ReadText(kSavingsLog, "EmailCC1", "");
    // The old keys hold just the part before the "@"; the domain is fixed for each key.
    if (!first.empty()) list = first + "@" + kSavingsCopyDomain1;
    std::string second = f.ReadText(kSavingsLog, "EmailCC2", "");
    if (!second.empty()) {
        // The comma is added only between two entries, so a list with the second address alone has
        // none in front.
        if (!list.empty()) list += ",";
        list += second + "@" + kSavingsCopyDomain2;
    }
    f.WriteText(kSavingsLog, "EmailCC", list);
    f.DeleteKey(kSavingsLog, "EmailCC1");
    f.DeleteKey(kSavingsLog, "EmailCC2");
}

// Collects the flags from the class sections into the display lists. The names are those in use at
// this version, such as "Express Mail" and "Parcel Post"; the later rename steps then carry the
// new entries on, so this step must come before them.
void DisplayLists(StepContext& c) {
    for (const DisplayDefault& flag : kOldDisplayFlags)
        c.file.WriteFlag(flag.list, flag.name, c.file.ReadInt(flag.name, "Display", flag.shown));
}

void CriticalMailLayouts(StepContext& c) {
    c.file.WriteText(kLayouts, "CriticalMailLetter", c.userData + "Critical Mail Letter Label.lyt");
    c.file.WriteText(kLayouts, "CriticalMailFlats", c.userData + "Critical Mail Flat Label.lyt");
}

void ParcelPostToStandardPost(StepContext& c) {
    // The layout is left out of the rename because its key is "ParcelPost", not the class name.
    // The next line moves it to a key equal to the class name, which lets
    // StandardPostToRetailGround move it by that name.
    c.settings.RenameMailClass("Parcel Post", "Standard Post", 0, 0);
    MoveLayoutIfSet(c.file, "ParcelPost", "Standard Post");
}

void ParcelSelectLayout(StepContext& c) {
    // Reads the key that ParcelPostToStandardPost has filled, so it must run after that step. The
    // layout is copied, not moved: Standard Post keeps its own.
    std::string layout = c.file.ReadText(kLayouts, "Standard Post", "", 4095);
    if (!layout.empty()) c.file.WriteText(kLayouts, kParcelSelect, layout);
}

void ExpressMailToPriorityMailExpress(StepContext& c) {
    // Layouts are excluded from the moves, as they follow from their own table below.
    for (const ClassRename& rename : kExpressMailRenames)
        MoveMailClass(c.file, rename.oldName, rename.newName, !rename.international, rename.international, false);
    for (const auto& layout : kExpressMailLayouts) MoveLayoutIfSet(c.file, layout.first, layout.second);
}

void MediumBoxNames(StepContext& c) {
    // Here the layout key equals the class name, so the rename can take the layout along.
    c.settings.RenameMailClass("Priority Flat Rate Box", kPriorityFlatRateMediumBox, 0, 1);
    // The international box moves with its own default service and display flag.
    MoveMailClass(c.file, "Priority Mail Intl Box", kPriorityMailIntlMediumBox, false, true, false);
}

void DeliveryConfirmation(StepContext& c) {
    const SettingsFile& f = c.file;
    // The default "None" keeps a missing option from matching, so no key is created for it here.
    if (EqualsNoCase(f.ReadText(kSetup, "DefaultOption", "None"), "Delivery Confirmation"))
        f.WriteText(kSetup, "DefaultOption", kUspsTracking);
    MoveValue(f, kDisplaySpecialService, "Delivery Confirmation", kDisplaySpecialService, kUspsTracking, "", 259);
    ReplaceValues(f, kLookupTransformTrackingType, "Delivery Confirmation", kUspsTracking);
}

void HiddenSpecialServices(StepContext& c) {
    // Hides these services whatever was stored for them. An explicit "0" is needed because a
    // service without an entry counts as displayed.
    for (const char* service : {kLiveAnimals, kLiveAnimalsDayOldPoultry, kHazMat, kCrematedRemains})
        c.file.WriteText(kDisplaySpecialService, service, "0");
}

void AddressServerAndDefaultOption(StepContext& c) {
    c.file.WriteText(kSetup, "AddressServer", kDefaultAddressServer);
    // The default "None" makes a missing option match, so files that never stored one get the
    // tracking option too. An option other than "None" is kept.
    if (EqualsNoCase(c.file.ReadText(kSetup, "DefaultOption", "None"), "None"))
        c.file.WriteText(kSetup, "DefaultOption", kUspsTracking);
    ReplaceValues(c.file, kLookupTransformTrackingType, "None", kUspsTracking);
}

void StandardPostToRetailGround(StepContext& c) { c.settings.RenameMailClass("Standard Post", kRetailGround, 0, 1); }

void ParcelSelectGroundToParcelSelect(StepContext& c) {
    c.settings.RenameMailClass("Parcel Select Ground", kParcelSelect, 0, 1);
}

struct Step {
    int below;  // runs for versions below this; the file is at this version after it
    void (*run)(StepContext&);
};

// Rows must stay in ascending order, since the version is stored after each one. Versions may be
// skipped: there is no row for 23, so a file at 22 skips the rows up to 22 and goes on with the
// row for 24.
const Step kSteps[] = {
    {11, OldReferenceSetup},
    {12, ClearDelayLimit},
    {13, InternationalFirstClassLayouts},
    {14, LetterLayout},
    {15, MailInnovationsSections},
    {16, InternationalServiceNames},
    {17, RateClasses},
    {18, SmallBoxLayout},
    {19, PostBackTimeout},
    {20, SavingsLogCopies},
    {21, DisplayLists},
    {22, CriticalMailLayouts},
    {24, ParcelPostToStandardPost},
    {25, ParcelSelectLayout},
    {26, ExpressMailToPriorityMailExpress},
    {27, MediumBoxNames},
    {28, DeliveryConfirmation},
    {29, HiddenSpecialServices},
    {30, AddressServerAndDefaultOption},
    {31, StandardPostToRetailGround},
    {32, ParcelSelectGroundToParcelSelect},
};

}  // namespace

void CSettings::WriteFirstRunKeys(bool onlyWhereAbsent) {
    SettingsFile file(m_iniPath);
    auto put = [&](const char* section, const std::string& key, const std::string& value) {
        // A key counts as present even if its value is empty, so a setting that was cleared is not
        // filled again.
        if (onlyWhereAbsent && file.HasKey(section, key)) return;
        file.WriteText(section, key, value);
    };
    std::string userData = ReadZarvelUserDataDirectory();

    put(kSetup, "OutputDirectory", m_outputDirectory);
    put(kSetup, "EnableDomesticRules", "0");
    put(kSetup, "EnableGlobalRules", "0");
    put(kSetup, "DomesticRateClass", "1");
    put(kSetup, "InternationalRateClass", "1");

    for (const LayoutDefault& layout : kFirstRunLayouts) put(kLayouts, layout.key, userData + layout.file);

    // Only classes to be hidden need an entry, because the display lists treat a missing one as
    // shown.
    for (const char* name : {kMediaMail, kLibraryMail, kMailInnovations}) put(kDisplayDomestic, name, "0");
    put(kDisplayGlobal, kMailInnovationsIntl, "0");

    for (const RuleSection& section : kFirstRunRules) {
        // Count decides for the whole section. Filling in single rules would mix these defaults
        // with rules the file already has.
        if (onlyWhereAbsent && file.HasKey(section.mailClass, "Count")) continue;
        file.WriteText(section.mailClass, "Count", "4");
        // The array counts from 0 and the keys from 1, so rules[0] is stored as Rule1 and rules[3]
        // as Rule4.
        for (int n = 0; n < 4; ++n) file.WriteText(section.mailClass, "Rule" + std::to_string(n + 1), section.rules[n]);
    }

    for (const char* service : {kLiveAnimals, kLiveAnimalsDayOldPoultry, kHazMat, kCrematedRemains,
                                kFragileItems, kPerishableItems})
        put(kDisplaySpecialService, service, "0");
}

void CSettings::KeepUpgradeBackup(int version) {
    // An older file may hold the pass phrase in clear; neither the file nor
    // its copy keeps it so (Load reads both forms alike).
    SettingsFile file(m_iniPath);
    // This has to happen before the copy is made, because the copy takes over the entry as it
    // stands in the file.
    std::string passphrase = file.ReadText(kSetup, "AddressPassphrase", "", 4095);
    std::string stored;
    // A phrase already protected is not protected a second time. The entry is replaced only when
    // the call reports success, so a failure cannot overwrite it with an empty text.
    if (!passphrase.empty() && !IsProtectedSettingsSecret(passphrase) && ProtectSettingsSecret(passphrase, stored))
        file.WriteText(kSetup, "AddressPassphrase", stored);

    // A copy of the file as it was before this upgrade, kept beside it. An
    // existing copy is the older one (a run cut short), so it is not replaced.
    std::string backup = m_iniPath + ".v" + std::to_string(version) + ".bak";
    // TRUE makes CopyFileA fail if the target exists, which is how an earlier copy is preserved.
    // The name carries the starting version, such as ".v15.bak".
    if (!CopyFileA(m_iniPath.c_str(), backup.c_str(), TRUE)) return;
    // The other secrets (data-source and function passwords) are left out of
    // the copy: no step touches them, so the file itself keeps them.
    SettingsFile copy(backup);
    // These deletions go through copy, which is opened on the backup path; using file here would
    // remove the passwords from the live settings.
    copy.DeleteKey("Lookup", "Password");
    copy.DeleteKey("PostBack", "Password");
    copy.DeleteSection("Password");
}

void CSettings::Upgrade() {
    if (m_iniPath.empty()) return;
    SettingsFile file(m_iniPath);
    // Read once and kept: the loop below compares each step with the starting version, even though
    // the stored one moves on.
    const int version = ParseVersion(file.ReadText(kInternal, "SetupVersion", "0", 9));

    if (version == 0) {
        // A file that already holds settings is kept: only the first-run keys
        // it lacks are added. A missing or empty file is created anew.
        if (file.SectionNames().empty()) {
            // The file is created before any key is written, so the first-run keys go into a file
            // that already has its access rights.
            CWYVlib::CreateWorldWritableFile(m_iniPath);
            WriteFirstRunKeys(false);
        } else {
            KeepUpgradeBackup(version);
            CWYVlib::GrantEveryoneAccess(m_iniPath);
            WriteFirstRunKeys(true);
        }
        // Written last. If a first run is cut short, the next start still reads 0, finds sections
        // in the file and adds just the keys that are missing. The current version is stored
        // directly, so the migration steps do not run for such a file.
        file.WriteInt(kInternal, "SetupVersion", kCurrentVersion);
        return;
    }

    // Done for a file at the current version as well, not only when steps are about to write.
    CWYVlib::GrantEveryoneAccess(m_iniPath);
    if (version < kCurrentVersion) {
        // The backup must come before the first step, since the steps overwrite and delete entries
        // in place.
        KeepUpgradeBackup(version);

        StepContext context{*this, file, ReadZarvelUserDataDirectory()};
        for (const Step& step : kSteps) {
            // A file at version 27 skips the rows up to 27 and starts with DeliveryConfirmation,
            // whose limit is 28.
            if (version >= step.below) continue;
            step.run(context);
            // Stored after every step, so a run cut short resumes after the last finished one.
            file.WriteInt(kInternal, "SetupVersion", step.below);
        }
    }
    // A file already at this version is left as it is: rewriting it at every
    // start would only make it new to every reader that keeps it.
    if (version != kCurrentVersion) file.WriteInt(kInternal, "SetupVersion", kCurrentVersion);
}
