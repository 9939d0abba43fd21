/*
 * Holds the program's settings in memory and carries them between the members and one ini file in
 * the common data folder. The constructor sets defaults and works out the paths but reads no
 * setting; Load fills the members, falling back key by key, and Save writes them back. The
 * connector sections and the package types can also be loaded and saved alone, through the same
 * readers that Load uses. An empty m_iniPath means there is no place for the file, and the load
 * and save methods then do nothing or report failure.
 */
#include "foundation/CSettings.h"

#include "foundation/CWYVlib.h"
#include "foundation/DebugLog.h"
#include "foundation/MailClassVocabulary.h"
#include "foundation/SettingsFile.h"
#include "foundation/SettingsProtection.h"
#include "foundation/SettingsSectionNames.h"
#include "foundation/TextCase.h"
#include "foundation/ZarvelRegistry.h"
#include "framework/FolderPath.h"
#include "framework/Format.h"
#include "framework/Seams.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

using namespace vocabulary;

namespace {

using namespace settingssection;

const char kAddressServicePath[] = "/ZVRService/v2.0/MethodISAPIZIPXMLValidate";
const char kThirdPartyInsurance[] = "3rd Party Insurance";
const size_t kConnectorTextRoom = 30;
// A protected pass phrase is far longer than the 259 characters of plain texts.
const size_t kSecretRoom = 4095;

// Copies at most size - 1 characters and fills the rest with NULs.
void CopyText(char* target, size_t size, const char* source) {
    // The length stops at size - 1, so at least one byte is left for the NUL. With a size of 4,
    // "abcdef" becomes "abc" and one NUL, and "a" is followed by three. The size must be at least
    // 1, because 0 - 1 would wrap to a huge number.
    size_t length = strnlen(source, size - 1);
    memcpy(target, source, length);
    memset(target + length, 0, size - length);
}

// Takes the size from the array's type, so it accepts real arrays only; where just a char* is at
// hand, as in ReadUpsConnector, the size has to be passed.
template <size_t N>
void CopyText(char (&target)[N], const char* source) {
    CopyText(target, N, source);
}

template <size_t N>
void CopyText(char (&target)[N], const std::string& source) {
    CopyText(target, N, source.c_str());
}

// 4999 stays, 5000 stays and 7000 becomes 5000.
int ClampDelay(int milliseconds) { return milliseconds > 4999 ? 5000 : milliseconds; }

}  // namespace

// Entry i is the key under which m_layouts[i] is stored, so the order here is also the meaning of
// the index. Rewording a key leaves the value saved under the old text unread, and a list shorter
// than LayoutCount would end in null pointers.
const char* const CSettings::LayoutKeys[CSettings::LayoutCount] = {
    kPriorityMailExpress,
    "PriorityMail",
    "ParcelPost",
    "CriticalMailLetter",
    "CriticalMailFlats",
    "FirstClassLetter",
    "FirstClassFlats",
    "FirstClassParcel",
    "MediaMail",
    "LibraryMail",
    "MailInnovations",
    "APOFPO",
    kRetailGround,
    kParcelSelect,
    "Global Priority - Small",
    "Global Priority - Large",
    "Global Priority - Large Box",
    "Global Priority - Small Box",
    "Global Priority - Var.",
    "Global Priority Mail Express",
    "Global Priority Mail Express Envelope",
    "Global First Class",
    "Global Mail Innovations",
    "DHL Global Mail First Class Parcels",
    "DHL Global Mail First Class Product",
    "DHL Global Mail Priority",
    "DHL Global Mail Parcel Plus Expedited",
    "DHL Global Mail Parcel Plus Ground",
    "DHL Global Mail Parcels Expedited",
    "DHL Global Mail Parcels Ground",
    "DHL Global Mail Media Mail",
    "DHL Global Mail Marketing Parcel Expedited",
    "DHL Global Mail Marketing Parcel Ground",
    "DHL Global Mail Catalog Bound Printed Matter Expedited",
    "DHL Global Mail Catalog Bound Printed Matter Ground",
    "DHL Global Mail Bound Printed Matter Expedited",
    "DHL Global Mail Bound Printed Matter Ground",
    "Consolidated Intl Priority Airmail M-Bags",
    "Consolidated Intl Surface Air Lift M-Bags",
    "Consolidated Intl CN22",
    "Consolidated Parcel Select",};

// These values hold until Load is called, and for good when there is no ini path. Many of them
// appear again in Load as the fallback for a missing key, so a default has to be changed in both
// places.
CSettings::CSettings()
    : m_addressUsername("SAMPLE USER"),
      m_defaultOption(kUspsTracking),
      m_defaultDomesticService("Auto Select"),
      m_defaultGlobalService("Auto Select"),
      m_insuranceType("Corvana"),
      m_testMode(1),
      m_demoMode(0),
      m_closeZarvel(1),
      m_printApoFpoCustomsForms(1),
      m_noScale(1),
      m_defaultPounds(0),
      m_defaultOunces(8),
      m_left(10000),
      m_top(10000),
      m_weightCount(5),
      m_validateAddress(1),
      m_ignoreAddressResults(0),
      m_enableDomesticRules(1),
      m_enableGlobalRules(1),
      m_connectorUps(1),
      m_connectorFdx(1),
      m_connectorCs(1),
      m_connectorOutlook(1),
      m_postBackMode(0),
      m_lookupMode(0),
      m_domesticRateClass(1),
      m_expressRateClass(1),
      m_priorityRateClass(1),
      m_cubicPricing(0),
      m_internationalRateClass(1),
      m_skipZarvelAddressValidation(0),
      m_skipStealthPostage(0),
      m_upsConnectorSettings(),
      m_fdxConnectorSettings(),
      m_packagingTypes(),
      m_packagingTypeCount(0) {
    m_addressServer = kDefaultAddressServer;
    m_addressServicePath = kAddressServicePath;
    // The value initialisation above zeroed the whole structure, so the one delay that does not
    // start at 0 is set here; ReadUpsConnector falls back to the same 400.
    m_upsConnectorSettings.ClearDelay = 400;

    // The file names are appended directly, which relies on the folder text ending in a backslash.
    std::string temporary = fw::GetFolder(fw::Folder::Temporary);
    m_inputXmlPath = temporary + "jux_input.xml";
    m_workingInputXmlPath = temporary + "wyv_jux_input.xml";
    m_weightIniPath = temporary + "jux_weight.ini";

    // Starts with the program folder; Load replaces it when the file names another one.
    SetOutputDirectory(std::string());

    std::string folder = SharedFolder();
    if (!folder.empty()) {
        // The rights are granted once per process by start-up (PrepareSharedFolder);
        // here only a first run that finds no folder makes and opens it, so a
        // construction stays cheap (the debug log builds one per line).
        if (GetFileAttributesA(folder.c_str()) == INVALID_FILE_ATTRIBUTES &&
            CreateDirectoryA(folder.c_str(), nullptr))
            CWYVlib::GrantEveryoneAccess(folder);
        // Set even if the folder could not be made; only an unknown common data folder leaves the
        // path empty.
        m_iniPath = folder + "\\QuenloftShipper.ini";
    }
}

// The result has no backslash at its end, so callers add one before a file name. Empty when the
// common data folder is unknown.
std::string CSettings::SharedFolder() {
    std::string commonData = fw::GetFolder(fw::Folder::CommonAppData);
    return commonData.empty() ? std::string() : commonData + "Corvana";
}

// False when the common data folder is unknown or the rights could not be granted.
bool CSettings::PrepareSharedFolder() {
    std::string folder = SharedFolder();
    if (folder.empty()) return false;
    CreateDirectoryA(folder.c_str(), nullptr);  // an existing folder is no error
    // Every user of the machine shares the file: modify rights, not full control.
    return CWYVlib::GrantEveryoneAccess(folder);
}

CSettings::~CSettings() = default;

// An empty folder means the program's own. If that is unknown too, the directory set before stays.
void CSettings::SetOutputDirectory(const std::string& folder) {
    if (folder.empty()) {
        std::string programFolder = fw::GetFolder(fw::Folder::Program);
        if (!programFolder.empty()) m_outputDirectory = programFolder;
        return;
    }
    m_outputDirectory = fw::AsFolder(folder);
}

// The file and the setup use the long text, the members the short "UPIC". Save turns it back, so
// the two places have to change together. Other types pass through unchanged, and the comparison
// is case-sensitive.
void CSettings::SetInsuranceType(const std::string& type) {
    m_insuranceType = type == kThirdPartyInsurance ? "UPIC" : type;
}

// Changes the members only; SaveUpsConnector or Save brings them to the file. The delays are taken
// as given, since the cap of 5000 is applied when they are read from the file.
void CSettings::SetUpsConnector(const UpsConnectorSettings& settings) {
    CopyText(m_upsConnectorSettings.Reference1, settings.Reference1);
    CopyText(m_upsConnectorSettings.Reference2, settings.Reference2);
    CopyText(m_upsConnectorSettings.Reference3, settings.Reference3);
    CopyText(m_upsConnectorSettings.Reference4, settings.Reference4);
    CopyText(m_upsConnectorSettings.Reference5, settings.Reference5);
    m_upsConnectorSettings.ClearDelay = settings.ClearDelay;
    m_upsConnectorSettings.FocusDelay = settings.FocusDelay;
}

// Changes the members only, like SetUpsConnector. Texts too long for their buffers are cut.
void CSettings::SetFdxConnector(const FdxConnectorSettings& settings) {
    CopyText(m_fdxConnectorSettings.DepartmentNotes, settings.DepartmentNotes);
    CopyText(m_fdxConnectorSettings.CustomerReference, settings.CustomerReference);
    CopyText(m_fdxConnectorSettings.PONumber, settings.PONumber);
    CopyText(m_fdxConnectorSettings.InvoiceNumber, settings.InvoiceNumber);
    CopyText(m_fdxConnectorSettings.ShipmentID, settings.ShipmentID);
    m_fdxConnectorSettings.UseLegacyIntegration = settings.UseLegacyIntegration;
}

// Gives 0 only when there is no ini path, and the members then stay as they were. Missing keys are
// no failure: each falls back to its own default and the result is still 1.
int CSettings::Load() {
    if (m_iniPath.empty()) return 0;
    // Each section read once: a load asks for a hundred keys.
    SettingsFile file(m_iniPath, SettingsFile::Reading::SectionOnce);

    m_originZip = file.ReadText(kSetup, "OriginZip", "");
    // Covers both a missing key and one that is stored empty.
    if (m_originZip.empty()) m_originZip = ReadQrbOriginZIP();

    // A fixed value: the path is neither read from the file nor written by Save.
    m_addressServicePath = kAddressServicePath;
    m_addressServer = file.ReadText(kSetup, "AddressServer", kDefaultAddressServer);

    // The fallback is an argument, so ReadQrbAccountNumber runs on each load, even when the key is
    // there.
    m_addressSerialNumber = file.ReadText(kSetup, "AddressSerialNumber", ReadQrbAccountNumber());
    WriteDebugLog(fw::Format("Address serial # from zarvel: %s", m_addressSerialNumber.c_str()).c_str());

    // Asks for the key rather than for a non-empty text, because Save stores an emptied pass
    // phrase as an empty value. Such a key must not bring the phrase of ReadQrbSettings back.
    if (file.HasKey(kSetup, "AddressPassphrase"))
        m_addressPassphrase = UnprotectSettingsSecret(file.ReadText(kSetup, "AddressPassphrase", "", kSecretRoom));
    else
        m_addressPassphrase = ReadQrbSettings();

    m_addressUsername = file.ReadText(kSetup, "AddressUsername", "SAMPLE USER");

    // Validation is on unless the text is "FALSE", whereas the three flags below are off unless it
    // is "TRUE". A text such as "yes" therefore turns validation on and leaves the others off.
    m_validateAddress = !EqualsNoCase(file.ReadText(kSetup, "ValidateAddress", "TRUE"), "FALSE");
    m_ignoreAddressResults = EqualsNoCase(file.ReadText(kSetup, "IgnoreAddressResults", "FALSE"), "TRUE");
    // Save does not write this key or the next one, so they come into the file by other means than
    // this class.
    m_skipZarvelAddressValidation = EqualsNoCase(file.ReadText(kSetup, "SkipZarvelAddressValidation", ""), "TRUE");
    m_skipStealthPostage = EqualsNoCase(file.ReadText(kSetup, "SkipStealthPostage", ""), "TRUE");

    // The current directory is the fallback, so a missing key changes nothing.
    SetOutputDirectory(file.ReadText(kSetup, "OutputDirectory", m_outputDirectory));

    // One key carries two flags: "0" clears both, "1" sets test mode and "2" sets demo mode, so a
    // load never sets both. Any other text leaves the flags as they were.
    std::string testMode = file.ReadText(kSetup, "TestMode", "1");
    if (testMode == "0") {
        m_testMode = 0;
        m_demoMode = 0;
    } else if (testMode == "1") {
        m_testMode = 1;
        m_demoMode = 0;
    } else if (testMode == "2") {
        m_testMode = 0;
        m_demoMode = 1;
    }

    // Anything but "0" counts as on, for this flag and the next.
    m_closeZarvel = file.ReadText(kSetup, "CloseZarvel", "1") != "0";
    m_printApoFpoCustomsForms = file.ReadText(kSetup, "PrintAPOFPOCustomsForms", "1") != "0";

    m_defaultOption = file.ReadText(kSetup, "DefaultOption", kUspsTracking);
    m_defaultDomesticService = file.ReadText(kSetup, "DefaultDomesticService", "Auto Select");
    m_defaultGlobalService = file.ReadText(kSetup, "DefaultGlobalService", "Auto Select");
    SetInsuranceType(file.ReadText(kSetup, "InsuranceType", "Corvana"));
    m_restrictedDelivery = file.ReadText(kSetup, "RestrictedDelivery", "");

    // Must be read before the express and priority classes, which fall back to it: with
    // DomesticRateClass 3 and no ExpressRateClass, the express class is 3. Save writes all three,
    // and from then on each has its own value.
    m_domesticRateClass = file.ReadInt(kSetup, "DomesticRateClass", 1);
    m_expressRateClass = file.ReadInt(kSetup, "ExpressRateClass", m_domesticRateClass);
    m_priorityRateClass = file.ReadInt(kSetup, "PriorityRateClass", m_domesticRateClass);
    m_cubicPricing = file.ReadInt(kSetup, "CubicPricing", 0);
    m_internationalRateClass = file.ReadInt(kSetup, "InternationalRateClass", 1);

    m_shipFrom = file.ReadText(kSetup, "ShipFrom", "");
    m_scaleName = file.ReadText(kScaleSetup, "Name", "");
    m_scalePort = file.ReadText(kScaleSetup, "Port", "");
    // Derived from the name just read and not stored itself; a scale without a name counts as no
    // scale, whatever its port.
    m_noScale = m_scaleName.empty();

    m_left = file.ReadInt(kSetup, "LeftPosition", 10000);
    m_top = file.ReadInt(kSetup, "TopPosition", 10000);
    // Read here but not written by Save.
    m_weightCount = file.ReadInt(kSetup, "WeightCount", 5);
    m_defaultPounds = file.ReadInt(kSetup, "DefaultPounds", 0);
    m_defaultOunces = file.ReadInt(kSetup, "DefaultOunces", 8);

    for (int i = 0; i < LayoutCount; ++i) m_layouts[i] = file.ReadText(kLayouts, LayoutKeys[i], "");

    m_connectorUps = file.ReadInt(kConnectors, "UPS", 1);
    m_connectorFdx = file.ReadInt(kConnectors, "FDX", 1);
    m_connectorCs = file.ReadInt(kConnectors, "CS", 1);
    m_connectorOutlook = file.ReadInt(kConnectors, "Outlook", 1);
    m_postBackMode = file.ReadInt(kConnectors, "PostBack", 0);
    m_lookupMode = file.ReadInt(kConnectors, "Lookup", 0);
    m_xmlExe = file.ReadText(kConnectors, "XMLExe", "");

    m_enableDomesticRules = file.ReadInt(kSetup, "EnableDomesticRules", 1);
    m_enableGlobalRules = file.ReadInt(kSetup, "EnableGlobalRules", 1);

    // The three readers share this `file`, so their sections come from the same object as the rest
    // of the load.
    ReadUpsConnector(file);
    ReadFdxConnector(file);
    ReadPackagingTypes(file);
    return 1;
}

// Each write is tried even after one has failed, because &= does not short-circuit; the result is
// 1 only when all of them succeeded. The package types are not part of it and have
// SavePackagingTypes.
int CSettings::Save() {
    if (m_iniPath.empty()) return 0;
    SettingsFile file(m_iniPath);
    // Indexed by 0 or 1; the flags are reduced to these values first, so another non-zero value
    // cannot reach past the end.
    const char* trueFalse[] = {"FALSE", "TRUE"};
    bool ok = true;

    ok &= file.WriteInt(kSetup, "LeftPosition", m_left);
    ok &= file.WriteInt(kSetup, "TopPosition", m_top);
    ok &= file.WriteText(kSetup, "OriginZip", m_originZip);
    ok &= file.WriteText(kSetup, "AddressServer", m_addressServer);
    ok &= file.WriteText(kSetup, "AddressSerialNumber", m_addressSerialNumber);
    // The pass phrase never reaches the file in clear; when it cannot be
    // protected the stored value stays as it was.
    std::string storedPassphrase;
    if (m_addressPassphrase.empty())
        ok &= file.WriteText(kSetup, "AddressPassphrase", "");
    else if (ProtectSettingsSecret(m_addressPassphrase, storedPassphrase))
        ok &= file.WriteText(kSetup, "AddressPassphrase", storedPassphrase);
    ok &= file.WriteText(kSetup, "AddressUsername", m_addressUsername);
    ok &= file.WriteText(kSetup, "ValidateAddress", trueFalse[m_validateAddress ? 1 : 0]);
    ok &= file.WriteText(kSetup, "IgnoreAddressResults", trueFalse[m_ignoreAddressResults ? 1 : 0]);
    ok &= file.WriteText(kSetup, "OutputDirectory", m_outputDirectory);
    // The reverse of the mapping in Load; demo mode wins if both flags are set.
    ok &= file.WriteText(kSetup, "TestMode", m_demoMode ? "2" : m_testMode ? "1" : "0");
    ok &= file.WriteFlag(kSetup, "CloseZarvel", m_closeZarvel);
    ok &= file.WriteFlag(kSetup, "PrintAPOFPOCustomsForms", m_printApoFpoCustomsForms);
    ok &= file.WriteText(kSetup, "DefaultOption", m_defaultOption);
    ok &= file.WriteText(kSetup, "DefaultDomesticService", m_defaultDomesticService);
    ok &= file.WriteText(kSetup, "DefaultGlobalService", m_defaultGlobalService);
    // Turns the short form back into the text that SetInsuranceType recognises at the next load.
    ok &= file.WriteText(kSetup, "InsuranceType", m_insuranceType == "UPIC" ? kThirdPartyInsurance : m_insuranceType);
    ok &= file.WriteText(kSetup, "RestrictedDelivery", m_restrictedDelivery);
    ok &= file.WriteInt(kSetup, "DomesticRateClass", m_domesticRateClass);
    ok &= file.WriteInt(kSetup, "ExpressRateClass", m_expressRateClass);
    ok &= file.WriteInt(kSetup, "PriorityRateClass", m_priorityRateClass);
    ok &= file.WriteFlag(kSetup, "CubicPricing", m_cubicPricing);
    ok &= file.WriteInt(kSetup, "InternationalRateClass", m_internationalRateClass);
    ok &= file.WriteText(kSetup, "ShipFrom", m_shipFrom);
    ok &= file.WriteText(kScaleSetup, "Name", m_scaleName);
    ok &= file.WriteText(kScaleSetup, "Port", m_scalePort);
    ok &= file.WriteInt(kSetup, "DefaultPounds", m_defaultPounds);
    ok &= file.WriteInt(kSetup, "DefaultOunces", m_defaultOunces);

    for (int i = 0; i < LayoutCount; ++i) ok &= file.WriteText(kLayouts, LayoutKeys[i], m_layouts[i]);

    ok &= file.WriteFlag(kConnectors, "UPS", m_connectorUps);
    ok &= file.WriteFlag(kConnectors, "FDX", m_connectorFdx);
    ok &= file.WriteFlag(kConnectors, "CS", m_connectorCs);
    ok &= file.WriteFlag(kConnectors, "Outlook", m_connectorOutlook);
    ok &= file.WriteInt(kConnectors, "PostBack", m_postBackMode);
    ok &= file.WriteInt(kConnectors, "Lookup", m_lookupMode);
    ok &= file.WriteText(kConnectors, "XMLExe", m_xmlExe);
    ok &= file.WriteFlag(kSetup, "EnableDomesticRules", m_enableDomesticRules);
    ok &= file.WriteFlag(kSetup, "EnableGlobalRules", m_enableGlobalRules);

    // Both open the file for themselves and can also be called alone; their failures count in the
    // result here.
    ok &= SaveUpsConnector();
    ok &= SaveFdxConnector();
    return ok ? 1 : 0;
}

// ---- Carrier connector sections ----

void CSettings::ReadUpsConnector(const SettingsFile& file) {
    // A reference to the member, so the texts and delays below go straight into the settings in
    // use.
    UpsConnectorSettings& ups = m_upsConnectorSettings;
    char* references[] = {ups.Reference1, ups.Reference2, ups.Reference3, ups.Reference4, ups.Reference5};
    for (int i = 0; i < 5; ++i) {
        std::string text = file.ReadText(kConnectorUps, "Reference" + std::to_string(i + 1), "", kConnectorTextRoom);
        // The pointers in the list no longer carry the array size, so the size of Reference1
        // stands for all five, which must stay equally large. Index 0 belongs to the key
        // "Reference1".
        CopyText(references[i], sizeof ups.Reference1, text.c_str());
    }
    // A ClearDelay of 8000 in the file is taken as 5000, and a missing one as 400.
    ups.ClearDelay = ClampDelay(file.ReadInt(kConnectorUps, "ClearDelay", 400));
    ups.FocusDelay = ClampDelay(file.ReadInt(kConnectorUps, "FocusDelay", 0));
}

void CSettings::ReadFdxConnector(const SettingsFile& file) {
    // The two-argument CopyText takes each buffer's size from its type, so these five may differ
    // in length.
    FdxConnectorSettings& fdx = m_fdxConnectorSettings;
    CopyText(fdx.DepartmentNotes, file.ReadText(kConnectorFdx, "DepartmentNotes", "", kConnectorTextRoom));
    CopyText(fdx.CustomerReference, file.ReadText(kConnectorFdx, "CustomerReference", "", kConnectorTextRoom));
    CopyText(fdx.PONumber, file.ReadText(kConnectorFdx, "PONumber", "", kConnectorTextRoom));
    CopyText(fdx.InvoiceNumber, file.ReadText(kConnectorFdx, "InvoiceNumber", "", kConnectorTextRoom));
    CopyText(fdx.ShipmentID, file.ReadText(kConnectorFdx, "ShipmentID", "", kConnectorTextRoom));
    fdx.UseLegacyIntegration = file.ReadInt(kConnectorFdx, "UseLegacyIntegration", 0);
}

// Refreshes this one section and leaves the other settings alone. Without an ini path the values
// in memory stay.
void CSettings::LoadUpsConnector() {
    if (!m_iniPath.empty()) ReadUpsConnector(SettingsFile(m_iniPath, SettingsFile::Reading::SectionOnce));
}

void CSettings::LoadFdxConnector() {
    if (!m_iniPath.empty()) ReadFdxConnector(SettingsFile(m_iniPath, SettingsFile::Reading::SectionOnce));
}

// Writes what is in memory, so SetUpsConnector has to come first for new values to reach the file.
bool CSettings::SaveUpsConnector() const {
    if (m_iniPath.empty()) return false;
    SettingsFile file(m_iniPath);
    const UpsConnectorSettings& ups = m_upsConnectorSettings;
    const char* references[] = {ups.Reference1, ups.Reference2, ups.Reference3, ups.Reference4, ups.Reference5};
    bool ok = true;
    // The bound of 31 keeps the read from running on if a buffer holds no NUL.
    for (int i = 0; i < 5; ++i)
        ok &= file.WriteText(kConnectorUps, "Reference" + std::to_string(i + 1), std::string(references[i], strnlen(references[i], 31)));
    ok &= file.WriteInt(kConnectorUps, "ClearDelay", ups.ClearDelay);
    ok &= file.WriteInt(kConnectorUps, "FocusDelay", ups.FocusDelay);
    return ok;
}

bool CSettings::SaveFdxConnector() const {
    if (m_iniPath.empty()) return false;
    SettingsFile file(m_iniPath);
    const FdxConnectorSettings& fdx = m_fdxConnectorSettings;
    // Pairs each key with its buffer; the keys must match those in ReadFdxConnector, or a saved
    // text is not found again.
    const std::pair<const char*, const char*> texts[] = {
        {"DepartmentNotes", fdx.DepartmentNotes}, {"CustomerReference", fdx.CustomerReference},
        {"PONumber", fdx.PONumber},               {"InvoiceNumber", fdx.InvoiceNumber},
        {"ShipmentID", fdx.ShipmentID}};
    bool ok = true;
    for (const auto& text : texts) ok &= file.WriteText(kConnectorFdx, text.first, std::string(text.second, strnlen(text.second, 31)));
    ok &= file.WriteFlag(kConnectorFdx, "UseLegacyIntegration", fdx.UseLegacyIntegration);
    return ok;
}

// Read from the file at each call and not kept in a member, so a change in the file shows without
// a Load.
std::string CSettings::GetFdxDefaultCountry() const {
    return SettingsFile(m_iniPath).ReadText(kConnectorFdx, "DefaultCountry", "", kConnectorTextRoom);
}

// ---- Package types ----

void CSettings::ReadPackagingTypes(const SettingsFile& file) {
    // Clears all slots, so entries of an earlier load do not survive a shorter list.
    memset(m_packagingTypes, 0, sizeof m_packagingTypes);
    m_packagingTypeCount = 0;
    int stored = file.ReadInt(kPackagingTypes, "Count", 0);
    // Entries fill slots 1..count in order: one that is skipped leaves no gap,
    // so a later save (which stops at the first empty slot) keeps the rest.
    for (int n = 1; n <= stored && m_packagingTypeCount < MaxPackagingTypes; ++n) {
        // An entry is a name and three sizes: "Box,12.00,9.50,4.00" gives Box with length 12,
        // width 9.5 and height 4.
        std::string value = file.ReadText(kPackagingTypes, "PackagingType" + std::to_string(n), "", 1023);
        if (value.empty()) continue;
        size_t first = value.find(',');
        // A comma that is not found passes npos on to the next search, so the single test of
        // `third` catches one, two or three missing commas.
        size_t second = first == std::string::npos ? first : value.find(',', first + 1);
        size_t third = second == std::string::npos ? second : value.find(',', second + 1);
        // A nameless entry could not be saved back: the save stops at the first
        // empty name and would drop every entry after it.
        if (third == std::string::npos || first == 0) {
            fw::TellOperator("Error loading packaging types", "Warning", MB_OK);
            continue;
        }
        // The count is raised first, so slot 0 stays unused and the array needs MaxPackagingTypes
        // + 1 places. If entry 2 of 3 is malformed, entries 1 and 3 land in slots 1 and 2.
        PackagingType& slot = m_packagingTypes[++m_packagingTypeCount];
        CopyText(slot.Name, value.substr(0, first));
        // atof gives 0 for a text that does not start with a number, so a bad size leads to a zero
        // and not to a warning.
        slot.Length = atof(value.substr(first + 1, second - first - 1).c_str());
        slot.Width = atof(value.substr(second + 1, third - second - 1).c_str());
        slot.Height = atof(value.substr(third + 1).c_str());
    }
}

// Without an ini path the list in memory stays as it was.
void CSettings::LoadPackagingTypes() {
    if (m_iniPath.empty()) return;
    ReadPackagingTypes(SettingsFile(m_iniPath, SettingsFile::Reading::SectionOnce));
}

// `entries` starts at index 0, unlike m_packagingTypes, and ends at the first empty name or after
// MaxPackagingTypes entries. The list in memory is not touched; LoadPackagingTypes brings the
// saved one in.
bool CSettings::SavePackagingTypes(const PackagingType* entries) {
    if (m_iniPath.empty() || entries == nullptr) return false;
    SettingsFile file(m_iniPath);
    // The whole section goes first, because a shorter list would otherwise leave old entries
    // behind the new count.
    bool ok = file.DeleteSection(kPackagingTypes);
    int written = 0;
    while (written < MaxPackagingTypes && entries[written].Name[0] != '\0') {
        const PackagingType& entry = entries[written];
        // Raised before the key is built, so entries[0] becomes "PackagingType1", the number at
        // which ReadPackagingTypes begins. Sizes are kept to two decimals: 9.504 is stored as
        // 9.50.
        ++written;
        std::string name(entry.Name, strnlen(entry.Name, sizeof entry.Name - 1));
        ok &= file.WriteText(kPackagingTypes, "PackagingType" + std::to_string(written),
                             fw::Format("%s,%.2f,%.2f,%.2f", name.c_str(), entry.Length, entry.Width, entry.Height));
    }
    // Written last, when the number of entries is known; the reader looks at no entry beyond it.
    ok &= file.WriteInt(kPackagingTypes, "Count", written);
    return ok;
}

// Numbers run from 1 to the count. Any other gives a zeroed entry, which the caller can tell by
// its empty name.
PackagingType CSettings::GetPackagingType(int n) const {
    PackagingType empty{};
    if (n < 1 || n > m_packagingTypeCount) return empty;
    return m_packagingTypes[n];
}

// The search runs to the end, so of several entries whose names differ only in case the last one
// wins. An unknown name gives a zeroed entry.
PackagingType CSettings::FindPackagingType(const std::string& name) const {
    PackagingType found{};
    for (int n = 1; n <= m_packagingTypeCount; ++n)
        if (EqualsNoCase(m_packagingTypes[n].Name, name)) found = m_packagingTypes[n];
    return found;
}
