#pragma once
// The program's settings: a value object over "QuenloftShipper.ini" in the
// "Corvana" folder under the common application-data folder. Every user
// builds its own object, Loads it, changes values and Saves; nothing is
// shared and nothing is locked. Values held in memory reach the file only on
// Save; the operations marked "file" read or write the file at every call.
#include "foundation/FdxConnectorSettings.h"
#include "foundation/PackagingType.h"
#include "foundation/SettingsFlags.h"
#include "foundation/UpsConnectorSettings.h"

#include <string>

class SettingsFile;

class CSettings {
public:
    enum { MaxPackagingTypes = 127 };  // slots 1..127; slot 0 stays empty

    // Cheap: derives the paths and makes the shared folder only when missing.
    CSettings();
    CSettings(const CSettings&) = default;
    CSettings& operator=(const CSettings&) = default;
    virtual ~CSettings();

    // 1 after reading every key (defaults for absent ones); 0 only when the
    // settings path is empty.
    int Load();
    // 1 after writing every held key; 0 when the settings path is empty or a
    // key could not be written.
    int Save();
    // Brings the file to the current format; run once per start before Load.
    void Upgrade();

    // "Corvana" under the common application-data folder, without "\"; empty
    // when that folder is unknown.
    static std::string SharedFolder();
    // Makes the shared folder when missing and gives Everyone modify rights on
    // it; start-up calls it once per process. True when the rights were set.
    static bool PrepareSharedFolder();

    // ---- Paths ----
    std::string GetIniPath() const { return m_iniPath; }
    std::string GetInputXmlPath() const { return m_inputXmlPath; }
    std::string GetWorkingInputXmlPath() const { return m_workingInputXmlPath; }
    std::string GetWeightIniPath() const { return m_weightIniPath; }
    std::string GetOutputDirectory() const { return m_outputDirectory; }
    // Empty: the program's own folder. A "\" is appended when missing.
    void SetOutputDirectory(const std::string& folder);
    std::string GetLookupXmlPath() const { return m_outputDirectory + "jux_lookup.xml"; }
    std::string GetOutputXmlPath() const { return m_outputDirectory + "jux_output.xml"; }
    std::string GetOutboundOutputXmlPath() const { return m_outputDirectory + "jux_output_outbound.xml"; }
    std::string GetAddressServicePath() const { return m_addressServicePath; }

    // ---- Section Setup, held in memory ----
    std::string GetOriginZip() const { return m_originZip; }
    void SetOriginZip(const std::string& zip) { m_originZip = zip; }
    std::string GetAddressServer() const { return m_addressServer; }
    std::string GetAddressSerialNumber() const { return m_addressSerialNumber; }
    std::string GetAddressPassphrase() const { return m_addressPassphrase; }
    std::string GetAddressUsername() const { return m_addressUsername; }
    int GetValidateAddress() const { return m_validateAddress; }
    void SetValidateAddress(int on) { m_validateAddress = on; }
    int GetIgnoreAddressResults() const { return m_ignoreAddressResults; }
    void SetIgnoreAddressResults(int on) { m_ignoreAddressResults = on; }
    // Only meaningful while address validation is on.
    int GetSkipZarvelAddressValidation() const { return m_validateAddress ? m_skipZarvelAddressValidation : 0; }
    int GetSkipStealthPostage() const { return m_skipStealthPostage; }
    int IsTestMode() const { return m_testMode; }
    void SetTestMode(int on) { m_testMode = on; }
    int IsDemoMode() const { return m_demoMode; }
    void SetDemoMode(int on) { m_demoMode = on; }
    int GetCloseZarvel() const { return m_closeZarvel; }
    void SetCloseZarvel(int on) { m_closeZarvel = on; }
    int GetPrintAPOFPOCustomsForms() const { return m_printApoFpoCustomsForms; }
    void SetPrintAPOFPOCustomsForms(int on) { m_printApoFpoCustomsForms = on; }
    std::string GetDefaultOption() const { return m_defaultOption; }
    void SetDefaultOption(const std::string& service) { m_defaultOption = service; }
    std::string GetDefaultDomesticService() const { return m_defaultDomesticService; }
    void SetDefaultDomesticService(const std::string& mailClass) { m_defaultDomesticService = mailClass; }
    std::string GetDefaultGlobalService() const { return m_defaultGlobalService; }
    void SetDefaultGlobalService(const std::string& mailClass) { m_defaultGlobalService = mailClass; }
    // "USPS", "Corvana" or "UPIC"; the stored "3rd Party Insurance" is held as "UPIC".
    std::string GetInsuranceType() const { return m_insuranceType; }
    void SetInsuranceType(const std::string& type);
    std::string GetRestrictedDelivery() const { return m_restrictedDelivery; }
    void SetRestrictedDelivery(const std::string& rubberStamp) { m_restrictedDelivery = rubberStamp; }
    int GetInternationalRateClass() const { return m_internationalRateClass; }
    std::string GetShipFrom() const { return m_shipFrom; }
    void SetShipFrom(const std::string& id) { m_shipFrom = id; }
    int GetLeftPosition() const { return m_left; }
    void SetLeftPosition(int left) { m_left = left; }
    int GetTopPosition() const { return m_top; }
    void SetTopPosition(int top) { m_top = top; }
    int GetWeightCount() const { return m_weightCount; }
    int GetDefaultPounds() const { return m_defaultPounds; }
    void SetDefaultPounds(int pounds) { m_defaultPounds = pounds; }
    int GetDefaultOunces() const { return m_defaultOunces; }
    void SetDefaultOunces(int ounces) { m_defaultOunces = ounces; }
    int GetEnableDomesticRules() const { return m_enableDomesticRules; }
    void SetEnableDomesticRules(int on) { m_enableDomesticRules = on; }
    int GetEnableGlobalRules() const { return m_enableGlobalRules; }
    void SetEnableGlobalRules(int on) { m_enableGlobalRules = on; }

    // ---- Sections ScaleSetup and Connectors, held in memory ----
    std::string GetScaleName() const { return m_scaleName; }
    void SetScaleName(const std::string& name) { m_scaleName = name; }
    std::string GetScalePort() const { return m_scalePort; }
    void SetScalePort(const std::string& port) { m_scalePort = port; }
    int IsNoScale() const { return m_noScale; }
    void SetNoScale(int noScale) { m_noScale = noScale; }
    int GetConnectorUPS() const { return m_connectorUps; }
    void SetConnectorUPS(int on) { m_connectorUps = on; }
    int GetConnectorFDX() const { return m_connectorFdx; }
    void SetConnectorFDX(int on) { m_connectorFdx = on; }
    int GetConnectorCS() const { return m_connectorCs; }
    void SetConnectorCS(int on) { m_connectorCs = on; }
    int GetPostBackMode() const { return m_postBackMode; }  // 0 off, 1 database, 2 XML file
    void SetPostBackMode(int mode) { m_postBackMode = mode; }
    int GetLookupMode() const { return m_lookupMode; }  // 0 off, 1 database, 2 XML file
    void SetLookupMode(int mode) { m_lookupMode = mode; }
    std::string GetXmlExe() const { return m_xmlExe; }

    // ---- Carrier connector records ----
    UpsConnectorSettings GetUpsConnector() const { return m_upsConnectorSettings; }
    void SetUpsConnector(const UpsConnectorSettings& settings);
    FdxConnectorSettings GetFdxConnector() const { return m_fdxConnectorSettings; }
    void SetFdxConnector(const FdxConnectorSettings& settings);
    void LoadUpsConnector();        // file: section Connector-Ups only
    void LoadFdxConnector();        // file: section Connector-Fdx only
    bool SaveUpsConnector() const;  // file; false when it could not be written
    bool SaveFdxConnector() const;  // file; false when it could not be written
    std::string GetFdxDefaultCountry() const;  // file

    // ---- Section Layouts: label-layout file per mail class ----
    std::string GetLayoutPriorityMailExpress() const { return m_layouts[LayoutPriorityMailExpress]; }
    void SetLayoutPriorityMailExpress(const std::string& path) { m_layouts[LayoutPriorityMailExpress] = path; }
    std::string GetLayoutPriorityMail() const { return m_layouts[LayoutPriorityMail]; }
    void SetLayoutPriorityMail(const std::string& path) { m_layouts[LayoutPriorityMail] = path; }
    std::string GetLayoutParcelPost() const { return m_layouts[LayoutParcelPost]; }
    void SetLayoutParcelPost(const std::string& path) { m_layouts[LayoutParcelPost] = path; }
    std::string GetLayoutCriticalMailLetter() const { return m_layouts[LayoutCriticalMailLetter]; }
    void SetLayoutCriticalMailLetter(const std::string& path) { m_layouts[LayoutCriticalMailLetter] = path; }
    std::string GetLayoutCriticalMailFlats() const { return m_layouts[LayoutCriticalMailFlats]; }
    void SetLayoutCriticalMailFlats(const std::string& path) { m_layouts[LayoutCriticalMailFlats] = path; }
    std::string GetLayoutFirstClassLetter() const { return m_layouts[LayoutFirstClassLetter]; }
    void SetLayoutFirstClassLetter(const std::string& path) { m_layouts[LayoutFirstClassLetter] = path; }
    std::string GetLayoutFirstClassFlats() const { return m_layouts[LayoutFirstClassFlats]; }
    void SetLayoutFirstClassFlats(const std::string& path) { m_layouts[LayoutFirstClassFlats] = path; }
    std::string GetLayoutFirstClassParcel() const { return m_layouts[LayoutFirstClassParcel]; }
    void SetLayoutFirstClassParcel(const std::string& path) { m_layouts[LayoutFirstClassParcel] = path; }
    std::string GetLayoutMediaMail() const { return m_layouts[LayoutMediaMail]; }
    void SetLayoutMediaMail(const std::string& path) { m_layouts[LayoutMediaMail] = path; }
    std::string GetLayoutLibraryMail() const { return m_layouts[LayoutLibraryMail]; }
    void SetLayoutLibraryMail(const std::string& path) { m_layouts[LayoutLibraryMail] = path; }
    std::string GetLayoutMailInnovations() const { return m_layouts[LayoutMailInnovations]; }
    void SetLayoutMailInnovations(const std::string& path) { m_layouts[LayoutMailInnovations] = path; }
    std::string GetLayoutAPOFPO() const { return m_layouts[LayoutAPOFPO]; }
    void SetLayoutAPOFPO(const std::string& path) { m_layouts[LayoutAPOFPO] = path; }
    std::string GetLayoutRetailGround() const { return m_layouts[LayoutRetailGround]; }
    void SetLayoutRetailGround(const std::string& path) { m_layouts[LayoutRetailGround] = path; }
    std::string GetLayoutParcelSelect() const { return m_layouts[LayoutParcelSelect]; }
    void SetLayoutParcelSelect(const std::string& path) { m_layouts[LayoutParcelSelect] = path; }
    std::string GetLayoutGlobalPrioritySmall() const { return m_layouts[LayoutGlobalPrioritySmall]; }
    void SetLayoutGlobalPrioritySmall(const std::string& path) { m_layouts[LayoutGlobalPrioritySmall] = path; }
    std::string GetLayoutGlobalPriorityLarge() const { return m_layouts[LayoutGlobalPriorityLarge]; }
    void SetLayoutGlobalPriorityLarge(const std::string& path) { m_layouts[LayoutGlobalPriorityLarge] = path; }
    std::string GetLayoutGlobalPriorityLargeBox() const { return m_layouts[LayoutGlobalPriorityLargeBox]; }
    void SetLayoutGlobalPriorityLargeBox(const std::string& path) { m_layouts[LayoutGlobalPriorityLargeBox] = path; }
    std::string GetLayoutGlobalPrioritySmallBox() const { return m_layouts[LayoutGlobalPrioritySmallBox]; }
    void SetLayoutGlobalPrioritySmallBox(const std::string& path) { m_layouts[LayoutGlobalPrioritySmallBox] = path; }
    std::string GetLayoutGlobalPriorityVar() const { return m_layouts[LayoutGlobalPriorityVar]; }
    void SetLayoutGlobalPriorityVar(const std::string& path) { m_layouts[LayoutGlobalPriorityVar] = path; }
    std::string GetLayoutGlobalPriorityMailExpress() const { return m_layouts[LayoutGlobalPriorityMailExpress]; }
    void SetLayoutGlobalPriorityMailExpress(const std::string& path) { m_layouts[LayoutGlobalPriorityMailExpress] = path; }
    std::string GetLayoutGlobalPriorityMailExpressEnvelope() const { return m_layouts[LayoutGlobalPriorityMailExpressEnvelope]; }
    void SetLayoutGlobalPriorityMailExpressEnvelope(const std::string& path) { m_layouts[LayoutGlobalPriorityMailExpressEnvelope] = path; }
    std::string GetLayoutGlobalFirstClass() const { return m_layouts[LayoutGlobalFirstClass]; }
    void SetLayoutGlobalFirstClass(const std::string& path) { m_layouts[LayoutGlobalFirstClass] = path; }
    std::string GetLayoutGlobalMailInnovations() const { return m_layouts[LayoutGlobalMailInnovations]; }
    void SetLayoutGlobalMailInnovations(const std::string& path) { m_layouts[LayoutGlobalMailInnovations] = path; }
    std::string GetLayoutDhlFirstClassParcels() const { return m_layouts[LayoutDhlFirstClassParcels]; }
    void SetLayoutDhlFirstClassParcels(const std::string& path) { m_layouts[LayoutDhlFirstClassParcels] = path; }
    std::string GetLayoutDhlFirstClassProduct() const { return m_layouts[LayoutDhlFirstClassProduct]; }
    void SetLayoutDhlFirstClassProduct(const std::string& path) { m_layouts[LayoutDhlFirstClassProduct] = path; }
    std::string GetLayoutDhlPriority() const { return m_layouts[LayoutDhlPriority]; }
    void SetLayoutDhlPriority(const std::string& path) { m_layouts[LayoutDhlPriority] = path; }
    std::string GetLayoutDhlParcelPlusExpedited() const { return m_layouts[LayoutDhlParcelPlusExpedited]; }
    void SetLayoutDhlParcelPlusExpedited(const std::string& path) { m_layouts[LayoutDhlParcelPlusExpedited] = path; }
    std::string GetLayoutDhlParcelPlusGround() const { return m_layouts[LayoutDhlParcelPlusGround]; }
    void SetLayoutDhlParcelPlusGround(const std::string& path) { m_layouts[LayoutDhlParcelPlusGround] = path; }
    std::string GetLayoutDhlParcelsExpedited() const { return m_layouts[LayoutDhlParcelsExpedited]; }
    void SetLayoutDhlParcelsExpedited(const std::string& path) { m_layouts[LayoutDhlParcelsExpedited] = path; }
    std::string GetLayoutDhlParcelsGround() const { return m_layouts[LayoutDhlParcelsGround]; }
    void SetLayoutDhlParcelsGround(const std::string& path) { m_layouts[LayoutDhlParcelsGround] = path; }
    std::string GetLayoutDhlMediaMail() const { return m_layouts[LayoutDhlMediaMail]; }
    void SetLayoutDhlMediaMail(const std::string& path) { m_layouts[LayoutDhlMediaMail] = path; }
    std::string GetLayoutDhlMarketingParcelExpedited() const { return m_layouts[LayoutDhlMarketingParcelExpedited]; }
    void SetLayoutDhlMarketingParcelExpedited(const std::string& path) { m_layouts[LayoutDhlMarketingParcelExpedited] = path; }
    std::string GetLayoutDhlMarketingParcelGround() const { return m_layouts[LayoutDhlMarketingParcelGround]; }
    void SetLayoutDhlMarketingParcelGround(const std::string& path) { m_layouts[LayoutDhlMarketingParcelGround] = path; }
    std::string GetLayoutDhlCatalogBpmExpedited() const { return m_layouts[LayoutDhlCatalogBpmExpedited]; }
    void SetLayoutDhlCatalogBpmExpedited(const std::string& path) { m_layouts[LayoutDhlCatalogBpmExpedited] = path; }
    std::string GetLayoutDhlCatalogBpmGround() const { return m_layouts[LayoutDhlCatalogBpmGround]; }
    void SetLayoutDhlCatalogBpmGround(const std::string& path) { m_layouts[LayoutDhlCatalogBpmGround] = path; }
    std::string GetLayoutDhlBpmExpedited() const { return m_layouts[LayoutDhlBpmExpedited]; }
    void SetLayoutDhlBpmExpedited(const std::string& path) { m_layouts[LayoutDhlBpmExpedited] = path; }
    std::string GetLayoutDhlBpmGround() const { return m_layouts[LayoutDhlBpmGround]; }
    void SetLayoutDhlBpmGround(const std::string& path) { m_layouts[LayoutDhlBpmGround] = path; }
    std::string GetLayoutConsolidatedIntlPriorityAirmail() const { return m_layouts[LayoutConsolidatedIntlPriorityAirmail]; }
    void SetLayoutConsolidatedIntlPriorityAirmail(const std::string& path) { m_layouts[LayoutConsolidatedIntlPriorityAirmail] = path; }
    std::string GetLayoutConsolidatedIntlSurfaceAirLift() const { return m_layouts[LayoutConsolidatedIntlSurfaceAirLift]; }
    void SetLayoutConsolidatedIntlSurfaceAirLift(const std::string& path) { m_layouts[LayoutConsolidatedIntlSurfaceAirLift] = path; }
    std::string GetLayoutConsolidatedIntlCN22() const { return m_layouts[LayoutConsolidatedIntlCN22]; }
    void SetLayoutConsolidatedIntlCN22(const std::string& path) { m_layouts[LayoutConsolidatedIntlCN22] = path; }
    std::string GetLayoutConsolidatedParcelSelect() const { return m_layouts[LayoutConsolidatedParcelSelect]; }
    void SetLayoutConsolidatedParcelSelect(const std::string& path) { m_layouts[LayoutConsolidatedParcelSelect] = path; }

    // ---- Flags read from or written to the file at every call ----
    // The writers here and below answer false when the file could not be written.
    int IsDebugLogEnabled() const;
    bool IsAutoUpdateVerifiedAddress() const;
    int IsConsolidatorEnabled() const;
    bool SetConsolidatorEnabled(int on);
    int IsSbrLabelsEnabled() const;
    bool SetSbrLabelsEnabled(int on);
    int GetShowTermsAndConditionsWarning() const;
    void SetShowTermsAndConditionsWarning(int on);
    int GetSimulateEffectiveDate() const;
    void SaveWindowPosition() const;  // LeftPosition and TopPosition from this object

    // ---- Display lists (file); an absent key means shown ----
    int IsDomesticClassDisplayed(const std::string& name) const;
    int IsGlobalClassDisplayed(const std::string& name) const;
    int IsSpecialServiceDisplayed(const std::string& name) const;
    bool SetDomesticClassDisplayed(const std::string& name, int on);
    bool SetGlobalClassDisplayed(const std::string& name, int on);
    bool SetSpecialServiceDisplayed(const std::string& name, int on);
    int GetAutoSelectSpecialService(const std::string& name) const;
    // The same flags of many names, the section read once.
    SettingsFlags ReadDomesticClassDisplay() const;
    SettingsFlags ReadGlobalClassDisplay() const;
    SettingsFlags ReadSpecialServiceDisplay() const;
    SettingsFlags ReadAutoSelectSpecialServices() const;

    // ---- Ship-from addresses (file). An id is also a section name. ----
    // False for an id that cannot be a ship-from section: empty, holding "[",
    // "]" or "=", or naming one of the program's own sections. Blanks around
    // an id are dropped, as the file drops them from names.
    static bool IsValidShipFromId(const std::string& id);
    int GetShipFromCount() const;
    std::string GetShipFromId(int n) const;  // 1-based, in file order
    // 1 added; 0 the id exists already; -1 refused (IsValidShipFromId);
    // -2 the file could not be written.
    int AddShipFromId(const std::string& id);
    bool RemoveShipFrom(const std::string& id);
    std::string GetShipFromLine(const std::string& id, int n) const;
    bool SetShipFromLine(const std::string& id, int n, const std::string& text);

    // ---- Package types ----
    void LoadPackagingTypes();  // file -> table
    // Rewrites section PackagingTypes from the records up to the first one
    // with an empty name (at most MaxPackagingTypes records are read).
    bool SavePackagingTypes(const PackagingType* entries);
    int GetPackagingTypeCount() const { return m_packagingTypeCount; }
    PackagingType GetPackagingType(int n) const;  // 1..count; all zero outside
    // Last slot whose name matches without case; all zero when none.
    PackagingType FindPackagingType(const std::string& name) const;

    // Moves a mail-class name through every section keyed or valued by it.
    void RenameMailClass(const std::string& oldName, const std::string& newName, int alsoInternational,
                         int alsoLayout);

    enum LayoutIndex {
        LayoutPriorityMailExpress,
        LayoutPriorityMail,
        LayoutParcelPost,
        LayoutCriticalMailLetter,
        LayoutCriticalMailFlats,
        LayoutFirstClassLetter,
        LayoutFirstClassFlats,
        LayoutFirstClassParcel,
        LayoutMediaMail,
        LayoutLibraryMail,
        LayoutMailInnovations,
        LayoutAPOFPO,
        LayoutRetailGround,
        LayoutParcelSelect,
        LayoutGlobalPrioritySmall,
        LayoutGlobalPriorityLarge,
        LayoutGlobalPriorityLargeBox,
        LayoutGlobalPrioritySmallBox,
        LayoutGlobalPriorityVar,
        LayoutGlobalPriorityMailExpress,
        LayoutGlobalPriorityMailExpressEnvelope,
        LayoutGlobalFirstClass,
        LayoutGlobalMailInnovations,
        LayoutDhlFirstClassParcels,
        LayoutDhlFirstClassProduct,
        LayoutDhlPriority,
        LayoutDhlParcelPlusExpedited,
        LayoutDhlParcelPlusGround,
        LayoutDhlParcelsExpedited,
        LayoutDhlParcelsGround,
        LayoutDhlMediaMail,
        LayoutDhlMarketingParcelExpedited,
        LayoutDhlMarketingParcelGround,
        LayoutDhlCatalogBpmExpedited,
        LayoutDhlCatalogBpmGround,
        LayoutDhlBpmExpedited,
        LayoutDhlBpmGround,
        LayoutConsolidatedIntlPriorityAirmail,
        LayoutConsolidatedIntlSurfaceAirLift,
        LayoutConsolidatedIntlCN22,
        LayoutConsolidatedParcelSelect,
        LayoutCount
    };
    static const char* const LayoutKeys[LayoutCount];  // the keys, in LayoutIndex order
    std::string GetLayout(LayoutIndex index) const { return m_layouts[index]; }

private:
    void WriteFirstRunKeys(bool onlyWhereAbsent);
    void KeepUpgradeBackup(int version);
    // The settings file for the values asked at every screen event.
    SettingsFile LiveFile() const;
    void ReadPackagingTypes(const SettingsFile& file);
    void ReadUpsConnector(const SettingsFile& file);
    void ReadFdxConnector(const SettingsFile& file);

    std::string m_iniPath;
    std::string m_inputXmlPath;
    std::string m_workingInputXmlPath;
    std::string m_outputDirectory;
    std::string m_weightIniPath;
    std::string m_addressServer;
    std::string m_addressServicePath;
    std::string m_addressSerialNumber;
    std::string m_addressPassphrase;  // plain in memory only; stored protected
    std::string m_addressUsername;
    std::string m_originZip;
    std::string m_defaultOption;
    std::string m_defaultDomesticService;
    std::string m_defaultGlobalService;
    std::string m_insuranceType;
    std::string m_restrictedDelivery;
    std::string m_shipFrom;
    std::string m_layouts[LayoutCount];
    int m_testMode;
    int m_demoMode;
    int m_closeZarvel;
    int m_printApoFpoCustomsForms;
    std::string m_scaleName;
    std::string m_scalePort;
    int m_noScale;
    int m_defaultPounds;
    int m_defaultOunces;
    int m_left;
    int m_top;
    int m_weightCount;
    int m_validateAddress;
    int m_ignoreAddressResults;
    int m_enableDomesticRules;
    int m_enableGlobalRules;
    int m_connectorUps;
    int m_connectorFdx;
    int m_connectorCs;
    int m_connectorOutlook;
    int m_postBackMode;
    int m_lookupMode;
    std::string m_xmlExe;
    int m_domesticRateClass;
    int m_expressRateClass;
    int m_priorityRateClass;
    int m_cubicPricing;
    int m_internationalRateClass;
    int m_skipZarvelAddressValidation;
    int m_skipStealthPostage;
    UpsConnectorSettings m_upsConnectorSettings;
    FdxConnectorSettings m_fdxConnectorSettings;
    PackagingType m_packagingTypes[MaxPackagingTypes + 1];
    int m_packagingTypeCount;
};
