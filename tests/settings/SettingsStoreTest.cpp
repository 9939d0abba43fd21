/*
 * Tests CSettings as a whole: its file paths, the defaults and fallbacks used by Load, the rules
 * for reading stored texts, and what Save writes back. The usual path is to write INI text or
 * meter values, load a fresh object and compare its getters. Tests of Save then load another
 * object or look at the raw text, because the object that was saved would still hold its values in
 * memory even if a key had not been written. Warnings raised while loading are collected in
 * m_messages.
 */
#include "SettingsTestSupport.h"

#include "foundation/CSettings.h"
#include "rating/CRateWrapper.h"

#include <cstring>

namespace {

using Store = SettingsTest;


// Each call builds a new object, so nothing set on an earlier one can leak into the result. Load
// is expected to return 1 even when there is no INI file, as the defaults test relies on.
CSettings Loaded() {
    CSettings settings;
    EXPECT_EQ(1, settings.Load());
    return settings;
}

}  // namespace

// Input files are looked for in the temporary folder, while output and lookup files default to the
// program folder.
TEST_F(Store, PathsComeFromTheRedirectedFolders) {
    CSettings settings;
    EXPECT_EQ(IniPath(), settings.GetIniPath());
    EXPECT_EQ(TemporaryFolder() + "jux_input.xml", settings.GetInputXmlPath());
    EXPECT_EQ(TemporaryFolder() + "wyv_jux_input.xml", settings.GetWorkingInputXmlPath());
    EXPECT_EQ(TemporaryFolder() + "jux_weight.ini", settings.GetWeightIniPath());
    EXPECT_EQ(ProgramFolder(), settings.GetOutputDirectory());
    EXPECT_EQ(ProgramFolder() + "jux_output.xml", settings.GetOutputXmlPath());
    EXPECT_EQ(ProgramFolder() + "jux_output_outbound.xml", settings.GetOutboundOutputXmlPath());
    EXPECT_EQ(ProgramFolder() + "jux_lookup.xml", settings.GetLookupXmlPath());
    EXPECT_EQ("/ZVRService/v2.0/MethodISAPIZIPXMLValidate", settings.GetAddressServicePath());
    // Construction creates the folder but reads and writes no file.
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((Root() + "common\\Corvana").c_str()));
    EXPECT_FALSE(IniExists());
}

// The output path is the folder followed directly by the file name, so the folder must end in a
// backslash. One is added to "C:\Out", none is added to "D:\Labels\", and an empty folder goes
// back to the program folder.
TEST_F(Store, OutputDirectoryGetsItsBackslash) {
    CSettings settings;
    settings.SetOutputDirectory("C:\\Out");
    EXPECT_EQ("C:\\Out\\", settings.GetOutputDirectory());
    EXPECT_EQ("C:\\Out\\jux_output.xml", settings.GetOutputXmlPath());
    settings.SetOutputDirectory("D:\\Labels\\");
    EXPECT_EQ("D:\\Labels\\", settings.GetOutputDirectory());
    settings.SetOutputDirectory("");
    EXPECT_EQ(ProgramFolder(), settings.GetOutputDirectory());
}

// Pins the value of each setting when neither the INI file nor the meter supplies one. A changed
// default alters the behaviour of installations that never stored the key, so it should fail here
// first.
TEST_F(Store, MissingFileGivesEveryDefault) {
    CSettings s = Loaded();
    EXPECT_EQ("", s.GetOriginZip());
    EXPECT_EQ("", s.GetAddressSerialNumber());
    EXPECT_EQ("", s.GetAddressPassphrase());
    // Only the presence of a default server is checked, not its text.
    EXPECT_FALSE(s.GetAddressServer().empty());
    EXPECT_EQ("SAMPLE USER", s.GetAddressUsername());
    EXPECT_EQ(1, s.GetValidateAddress());
    EXPECT_EQ(0, s.GetIgnoreAddressResults());
    EXPECT_EQ(0, s.GetSkipZarvelAddressValidation());
    EXPECT_EQ(0, s.GetSkipStealthPostage());
    EXPECT_EQ(ProgramFolder(), s.GetOutputDirectory());
    // Test mode is on and demo mode off until the file says otherwise.
    EXPECT_EQ(1, s.IsTestMode());
    EXPECT_EQ(0, s.IsDemoMode());
    EXPECT_EQ(1, s.GetCloseZarvel());
    EXPECT_EQ(1, s.GetPrintAPOFPOCustomsForms());
    EXPECT_EQ("USPS Tracking/eDelCon", s.GetDefaultOption());
    EXPECT_EQ("Auto Select", s.GetDefaultDomesticService());
    EXPECT_EQ("Auto Select", s.GetDefaultGlobalService());
    EXPECT_EQ("Corvana", s.GetInsuranceType());
    EXPECT_EQ("", s.GetRestrictedDelivery());
    EXPECT_EQ(1, s.GetInternationalRateClass());
    EXPECT_EQ("", s.GetShipFrom());
    EXPECT_EQ(10000, s.GetLeftPosition());
    EXPECT_EQ(10000, s.GetTopPosition());
    EXPECT_EQ(5, s.GetWeightCount());
    EXPECT_EQ(0, s.GetDefaultPounds());
    EXPECT_EQ(8, s.GetDefaultOunces());
    EXPECT_EQ(1, s.GetEnableDomesticRules());
    EXPECT_EQ(1, s.GetEnableGlobalRules());
    EXPECT_EQ("", s.GetScaleName());
    EXPECT_EQ("", s.GetScalePort());
    // This value follows from the scale name: with no name stored, there is no scale.
    EXPECT_EQ(1, s.IsNoScale());
    EXPECT_EQ(1, s.GetConnectorUPS());
    EXPECT_EQ(1, s.GetConnectorFDX());
    EXPECT_EQ(1, s.GetConnectorCS());
    EXPECT_EQ(0, s.GetPostBackMode());
    EXPECT_EQ(0, s.GetLookupMode());
    EXPECT_EQ("", s.GetXmlExe());
    EXPECT_EQ("", s.GetLayoutPriorityMailExpress());
    EXPECT_EQ("", s.GetLayoutConsolidatedParcelSelect());
    UpsConnectorSettings ups = s.GetUpsConnector();
    EXPECT_STREQ("", ups.Reference1);
    EXPECT_STREQ("", ups.Reference5);
    // ClearDelay has a default of its own, 400, while FocusDelay starts at 0.
    EXPECT_EQ(400, ups.ClearDelay);
    EXPECT_EQ(0, ups.FocusDelay);
    FdxConnectorSettings fdx = s.GetFdxConnector();
    EXPECT_STREQ("", fdx.DepartmentNotes);
    EXPECT_STREQ("", fdx.ShipmentID);
    EXPECT_EQ(0, fdx.UseLegacyIntegration);
    EXPECT_EQ(0, s.GetPackagingTypeCount());
    // A missing package type list is a normal state and must not raise the loading warning.
    EXPECT_TRUE(m_messages.empty());
    // Load only reads.
    EXPECT_FALSE(IniExists());
}

// The meter supplies defaults only: a ZIP or account number stored in the INI file wins over it.
// The meter values have to be set before Load, which is when they are picked up.
TEST_F(Store, MeterValuesAreTheDefaultsOfZipAndAccount) {
    SetQrb("OriginZIP", "98101");
    SetQrb("SerialNumber", "SN-1234");
    SetQrb("QXDUserName", "QXD-777");
    CSettings s = Loaded();
    EXPECT_EQ("98101", s.GetOriginZip());
    EXPECT_EQ("SN-1234", s.GetAddressSerialNumber());

    // This flag is static, so it applies to objects created later as well. It switches the account
    // default from SerialNumber to QXDUserName.
    CRateWrapper::m_bWrapperInUse = 1;  // the wrapper keeps the account under another name
    EXPECT_EQ("QXD-777", Loaded().GetAddressSerialNumber());

    WriteIni("[Setup]\nOriginZip=10001\nAddressSerialNumber=FILE-1\n");
    // The flag is still set here, which shows that the stored account number also wins over the
    // wrapper's.
    CSettings fromFile = Loaded();
    EXPECT_EQ("10001", fromFile.GetOriginZip());
    EXPECT_EQ("FILE-1", fromFile.GetAddressSerialNumber());

    // An empty stored ZIP still falls back to the meter's.
    WriteIni("[Setup]\nOriginZip=\n");
    EXPECT_EQ("98101", Loaded().GetOriginZip());
}

// The pass phrase comes from the Meter section and the ZIP from the QRB section of the same meter
// text.
TEST_F(Store, MeterPassphraseIsTheDefaultPassphrase) {
    InstallMeter("[QRB]\r\nOriginZIP=98101\r\n[Meter]\r\nPassPhrase=Open sesame 7\r\n");
    CSettings s = Loaded();
    EXPECT_EQ("Open sesame 7", s.GetAddressPassphrase());
    EXPECT_EQ("98101", s.GetOriginZip());
    // Saving it stores it protected, never in clear.
    s.Save();
    // The whole file is searched, not just the pass phrase key, so a clear copy under any other
    // key would be found too.
    EXPECT_EQ(std::string::npos, IniText().find("Open sesame 7"));
    EXPECT_EQ("Open sesame 7", Loaded().GetAddressPassphrase());
}

// One line of the Setup section with the values expected after loading it. Columns that the line
// does not affect hold the defaults, so side effects on other settings show up too.
struct TextCase {
    const char* ini;
    int test, demo, validate, ignore, closeZarvel;
    const char* insurance;
};

// The keys follow different rules. TestMode 0 means live and 2 means demo, while any other text
// falls back to test. ValidateAddress is switched off by "false" but not by "no", and
// IgnoreAddressResults is switched on by "True" but not by 1. CloseZarvel is switched off by 0 but
// not by the word FALSE. Only the exact spelling "3rd Party Insurance" becomes UPIC.
TEST_F(Store, StoredTextsAreReadByTheirRules) {
    const TextCase cases[] = {
        {"TestMode=0", 0, 0, 1, 0, 1, "Corvana"},
        {"TestMode=2", 0, 1, 1, 0, 1, "Corvana"},
        {"TestMode=7", 1, 0, 1, 0, 1, "Corvana"},
        {"TestMode=live", 1, 0, 1, 0, 1, "Corvana"},
        {"ValidateAddress=false", 1, 0, 0, 0, 1, "Corvana"},
        {"ValidateAddress=no", 1, 0, 1, 0, 1, "Corvana"},
        {"IgnoreAddressResults=True", 1, 0, 1, 1, 1, "Corvana"},
        {"IgnoreAddressResults=1", 1, 0, 1, 0, 1, "Corvana"},
        {"CloseZarvel=FALSE", 1, 0, 1, 0, 1, "Corvana"},
        {"CloseZarvel=0", 1, 0, 1, 0, 0, "Corvana"},
        {"InsuranceType=3rd Party Insurance", 1, 0, 1, 0, 1, "UPIC"},
        {"InsuranceType=3rd party insurance", 1, 0, 1, 0, 1, "3rd party insurance"},
        {"InsuranceType=USPS", 1, 0, 1, 0, 1, "USPS"},
    };
    for (const TextCase& c : cases) {
        WriteIni(std::string("[Setup]\n") + c.ini + "\n");
        CSettings s = Loaded();
        // The INI line is added to each message, since the loop would otherwise not tell which
        // case failed.
        EXPECT_EQ(c.test, s.IsTestMode()) << c.ini;
        EXPECT_EQ(c.demo, s.IsDemoMode()) << c.ini;
        EXPECT_EQ(c.validate, s.GetValidateAddress()) << c.ini;
        EXPECT_EQ(c.ignore, s.GetIgnoreAddressResults()) << c.ini;
        EXPECT_EQ(c.closeZarvel, s.GetCloseZarvel()) << c.ini;
        EXPECT_EQ(c.insurance, s.GetInsuranceType()) << c.ini;
    }
}

// An unknown mode is not kept: 9 loads as test mode, and the next Save replaces it with 1.
TEST_F(Store, UnknownTestModeIsWrittenBackAsTest) {
    WriteIni("[Setup]\nTestMode=9\n");
    CSettings s = Loaded();
    s.Save();
    EXPECT_EQ("1", Stored("Setup", "TestMode"));
}

TEST_F(Store, NumbersAndDerivedValues) {
    // ExpressRateClass and PriorityRateClass are left out on purpose, as the end of the test
    // checks what takes their place.
    WriteIni(
        "[Setup]\nDomesticRateClass=0\nWeightCount=9\nSkipZarvelAddressValidation=true\nSkipStealthPostage=TRUE\n"
        "OutputDirectory=C:\\Labels\nValidateAddress=FALSE\n"
        "[Connector-Ups]\nClearDelay=7000\nFocusDelay=4999\n[ScaleSetup]\nName=Acme 10\nPort=COM3\n");
    CSettings s = Loaded();
    EXPECT_EQ(9, s.GetWeightCount());
    EXPECT_EQ(1, s.GetSkipStealthPostage());
    // Skipping the label program's validation only counts while validation is on.
    EXPECT_EQ(0, s.GetSkipZarvelAddressValidation());
    // The stored "true" is kept in the object, and the getter combines it with the validation
    // setting at each call. Switching validation on therefore changes the answer from 0 to 1
    // without another Load.
    s.SetValidateAddress(1);
    EXPECT_EQ(1, s.GetSkipZarvelAddressValidation());
    EXPECT_EQ("C:\\Labels\\", s.GetOutputDirectory());
    EXPECT_EQ("C:\\Labels\\jux_output.xml", s.GetOutputXmlPath());
    // The limit of 5000 cuts 7000 down, while 4999 just below it passes unchanged.
    EXPECT_EQ(5000, s.GetUpsConnector().ClearDelay);
    EXPECT_EQ(4999, s.GetUpsConnector().FocusDelay);
    EXPECT_EQ("Acme 10", s.GetScaleName());
    EXPECT_EQ(0, s.IsNoScale());
    // Express and priority rate classes follow the domestic one when absent.
    s.Save();
    // Both keys are written with the 0 taken from DomesticRateClass, although the file never held
    // them.
    EXPECT_EQ("0", Stored("Setup", "ExpressRateClass"));
    EXPECT_EQ("0", Stored("Setup", "PriorityRateClass"));
}

// The setting has two forms: UPIC in memory and "3rd Party Insurance" in the file. The setter and
// Load translate one way and Save translates back, so code that compares the value in memory must
// use UPIC.
TEST_F(Store, InsuranceSetterHoldsThirdPartyAsUpic) {
    CSettings s;
    s.SetInsuranceType("3rd Party Insurance");
    EXPECT_EQ("UPIC", s.GetInsuranceType());
    s.Save();
    EXPECT_EQ("3rd Party Insurance", Stored("Setup", "InsuranceType"));
}

// The setters are given values that differ from the defaults. A key that Save or Load forgets
// would then come back as its default and fail, instead of matching by chance.
TEST_F(Store, SaveThenLoadRoundTripsEveryKey) {
    // These keys are supplied through the file and not changed below, so they show that Save keeps
    // what it finds there.
    WriteIni("[Setup]\nWeightCount=3\nSkipStealthPostage=TRUE\nSkipZarvelAddressValidation=TRUE\n"
             "InternationalRateClass=0\n[Connectors]\nXMLExe=C:\\Lookup\\lookup.exe /x\n");
    CSettings s = Loaded();
    s.SetOriginZip("30301");
    s.SetValidateAddress(0);
    s.SetIgnoreAddressResults(1);
    s.SetOutputDirectory("C:\\Out");
    // Test and demo mode share the single key TestMode: test off with demo on is stored as 2.
    s.SetTestMode(0);
    s.SetDemoMode(1);
    s.SetCloseZarvel(0);
    s.SetPrintAPOFPOCustomsForms(0);
    s.SetDefaultOption("Signature Confirmation");
    s.SetDefaultDomesticService("Lowest cost");
    s.SetDefaultGlobalService("Priority Mail Intl");
    s.SetInsuranceType("USPS");
    s.SetRestrictedDelivery("RubberStamp7");
    s.SetShipFrom("Warehouse");
    s.SetLeftPosition(12);
    // A negative position must keep its sign on the way through the file.
    s.SetTopPosition(-4);
    s.SetDefaultPounds(2);
    s.SetDefaultOunces(3);
    s.SetEnableDomesticRules(0);
    s.SetEnableGlobalRules(0);
    s.SetScaleName("Acme 10");
    s.SetScalePort("USB");
    s.SetConnectorUPS(0);
    s.SetConnectorFDX(0);
    s.SetConnectorCS(0);
    s.SetPostBackMode(2);
    s.SetLookupMode(1);
    s.SetLayoutPriorityMailExpress("C:\\L\\pme.lyt");
    s.SetLayoutParcelPost("C:\\L\\pp.lyt");
    s.SetLayoutRetailGround("C:\\L\\rg.lyt");
    s.SetLayoutGlobalPriorityVar("C:\\L\\var.lyt");
    s.SetLayoutGlobalMailInnovations("C:\\L\\gmi.lyt");
    s.SetLayoutDhlCatalogBpmGround("C:\\L\\dhl.lyt");
    s.SetLayoutConsolidatedParcelSelect("C:\\L\\cps.lyt");
    // The braces clear the whole record, so the references not filled below are empty texts and
    // can be checked as such after loading.
    UpsConnectorSettings ups{};
    strcpy(ups.Reference1, "ReferenceID");
    strcpy(ups.Reference5, "RubberStamp10");
    ups.ClearDelay = 1200;
    ups.FocusDelay = 300;
    s.SetUpsConnector(ups);
    FdxConnectorSettings fdx{};
    strcpy(fdx.PONumber, "CostCenter");
    strcpy(fdx.ShipmentID, "Description");
    fdx.UseLegacyIntegration = 1;
    s.SetFdxConnector(fdx);
    EXPECT_EQ(1, s.Save());

    // A second object reads the file, so the checks below see only what was really written.
    CSettings r = Loaded();
    EXPECT_EQ("30301", r.GetOriginZip());
    EXPECT_EQ(0, r.GetValidateAddress());
    EXPECT_EQ(1, r.GetIgnoreAddressResults());
    EXPECT_EQ("C:\\Out\\", r.GetOutputDirectory());
    EXPECT_EQ(0, r.IsTestMode());
    EXPECT_EQ(1, r.IsDemoMode());
    EXPECT_EQ(0, r.GetCloseZarvel());
    EXPECT_EQ(0, r.GetPrintAPOFPOCustomsForms());
    EXPECT_EQ("Signature Confirmation", r.GetDefaultOption());
    EXPECT_EQ("Lowest cost", r.GetDefaultDomesticService());
    EXPECT_EQ("Priority Mail Intl", r.GetDefaultGlobalService());
    EXPECT_EQ("USPS", r.GetInsuranceType());
    EXPECT_EQ("RubberStamp7", r.GetRestrictedDelivery());
    EXPECT_EQ(0, r.GetInternationalRateClass());
    EXPECT_EQ("Warehouse", r.GetShipFrom());
    EXPECT_EQ(12, r.GetLeftPosition());
    EXPECT_EQ(-4, r.GetTopPosition());
    EXPECT_EQ(2, r.GetDefaultPounds());
    EXPECT_EQ(3, r.GetDefaultOunces());
    EXPECT_EQ(0, r.GetEnableDomesticRules());
    EXPECT_EQ(0, r.GetEnableGlobalRules());
    EXPECT_EQ("Acme 10", r.GetScaleName());
    EXPECT_EQ("USB", r.GetScalePort());
    EXPECT_EQ(0, r.GetConnectorUPS());
    EXPECT_EQ(0, r.GetConnectorFDX());
    EXPECT_EQ(0, r.GetConnectorCS());
    EXPECT_EQ(2, r.GetPostBackMode());
    EXPECT_EQ(1, r.GetLookupMode());
    EXPECT_EQ("C:\\Lookup\\lookup.exe /x", r.GetXmlExe());
    EXPECT_EQ("C:\\L\\pme.lyt", r.GetLayoutPriorityMailExpress());
    EXPECT_EQ("C:\\L\\pp.lyt", r.GetLayoutParcelPost());
    EXPECT_EQ("C:\\L\\rg.lyt", r.GetLayoutRetailGround());
    EXPECT_EQ("C:\\L\\var.lyt", r.GetLayoutGlobalPriorityVar());
    EXPECT_EQ("C:\\L\\gmi.lyt", r.GetLayoutGlobalMailInnovations());
    EXPECT_EQ("C:\\L\\dhl.lyt", r.GetLayoutDhlCatalogBpmGround());
    EXPECT_EQ("C:\\L\\cps.lyt", r.GetLayoutConsolidatedParcelSelect());
    // This layout was never set, and its neighbours were, so a value here would mean that two
    // layouts had been mixed up.
    EXPECT_EQ("", r.GetLayoutPriorityMail());
    UpsConnectorSettings ups2 = r.GetUpsConnector();
    EXPECT_STREQ("ReferenceID", ups2.Reference1);
    EXPECT_STREQ("", ups2.Reference2);
    EXPECT_STREQ("RubberStamp10", ups2.Reference5);
    EXPECT_EQ(1200, ups2.ClearDelay);
    EXPECT_EQ(300, ups2.FocusDelay);
    FdxConnectorSettings fdx2 = r.GetFdxConnector();
    EXPECT_STREQ("CostCenter", fdx2.PONumber);
    EXPECT_STREQ("Description", fdx2.ShipmentID);
    EXPECT_STREQ("", fdx2.DepartmentNotes);
    EXPECT_EQ(1, fdx2.UseLegacyIntegration);
    // Values only ever set by editing the file are left alone by Save.
    EXPECT_EQ(3, r.GetWeightCount());
    EXPECT_EQ(1, r.GetSkipStealthPostage());

    // The stored forms.
    EXPECT_EQ("FALSE", Stored("Setup", "ValidateAddress"));
    EXPECT_EQ("TRUE", Stored("Setup", "IgnoreAddressResults"));
    EXPECT_EQ("2", Stored("Setup", "TestMode"));
    EXPECT_EQ("0", Stored("Setup", "CloseZarvel"));
    EXPECT_EQ("RubberStamp7", Stored("Setup", "RestrictedDelivery"));
    EXPECT_EQ("", Stored("Layouts", "PriorityMail"));  // empty values keep their key
    EXPECT_EQ("3", Stored("Setup", "WeightCount"));
    // Save does not add this key when the file has none, and it leaves the package type list to
    // SavePackagingTypes.
    EXPECT_EQ("<absent>", Stored("Setup", "AddressValidationPath"));
    EXPECT_EQ("<absent>", Stored("PackagingTypes", "Count"));
}

// Each layout gets a path built from its index, such as "C:\L\7.lyt" for index 7, so two keys that
// were swapped would be noticed and not just a missing one.
TEST_F(Store, EveryLayoutKeyRoundTrips) {
    std::string ini = "[Layouts]\n";
    for (int i = 0; i < CSettings::LayoutCount; ++i)
        ini += std::string(CSettings::LayoutKeys[i]) + "=C:\\L\\" + std::to_string(i) + ".lyt\n";
    WriteIni(ini);
    CSettings loaded = Loaded();
    // The file is emptied after loading, so the keys found afterwards can only come from Save.
    WriteIni("");
    EXPECT_EQ(1, loaded.Save());
    for (int i = 0; i < CSettings::LayoutCount; ++i)
        EXPECT_EQ("C:\\L\\" + std::to_string(i) + ".lyt", Stored("Layouts", CSettings::LayoutKeys[i]))
            << CSettings::LayoutKeys[i];
    CSettings again = Loaded();
    // Ties the getters to the key table: the first reads index 0 and the last reads index 40.
    // Adding or reordering layouts means updating these checks together with the count of 41.
    EXPECT_EQ("C:\\L\\0.lyt", again.GetLayoutPriorityMailExpress());
    EXPECT_EQ("C:\\L\\40.lyt", again.GetLayoutConsolidatedParcelSelect());
    EXPECT_EQ(41, static_cast<int>(CSettings::LayoutCount));
}

// A copy must carry the package type table along with the plain members, and changing the copy
// must leave the original alone.
TEST_F(Store, CopiesAreIndependentAndComplete) {
    WriteIni("[PackagingTypes]\nCount=1\nPackagingType1=Box,1,2,3\n[Setup]\nOriginZip=12345\n");
    CSettings original = Loaded();
    CSettings copy = original;
    copy.SetOriginZip("99999");
    EXPECT_EQ("12345", original.GetOriginZip());
    EXPECT_EQ(1, copy.GetPackagingTypeCount());
    EXPECT_STREQ("Box", copy.GetPackagingType(1).Name);
}

// ---- The pass phrase ----

TEST_F(Store, PlainPassphraseIsReadAndSavedProtected) {
    // A phrase typed into the file by hand, without the prefix, is accepted as it stands and is
    // replaced by the protected form at the next Save.
    WriteIni("[Setup]\nAddressPassphrase=Plain Secret 99\n");
    CSettings s = Loaded();
    EXPECT_EQ("Plain Secret 99", s.GetAddressPassphrase());
    s.Save();
    std::string stored = Stored("Setup", "AddressPassphrase");
    EXPECT_EQ(std::string::npos, IniText().find("Plain Secret"));
    // The prefix at the very start of the value is what marks it as protected when it is loaded
    // again.
    EXPECT_EQ(0u, stored.find("DPAPI:"));
    EXPECT_EQ("Plain Secret 99", Loaded().GetAddressPassphrase());
    // Saving again keeps it readable.
    Loaded().Save();
    // Load has to remove the protection before Save applies it again; protecting the stored text a
    // second time would give back something other than the phrase.
    EXPECT_EQ("Plain Secret 99", Loaded().GetAddressPassphrase());
}

TEST_F(Store, DamagedProtectedPassphraseReadsEmpty) {
    // The first value is well-formed Base64 but not a DPAPI blob, the second is not Base64 at all.
    // In both cases the phrase reads as empty, so the stored text is never passed on as if it were
    // the phrase.
    WriteIni("[Setup]\nAddressPassphrase=DPAPI:AAECAwQFBgcICQ==\n");
    EXPECT_EQ("", Loaded().GetAddressPassphrase());
    WriteIni("[Setup]\nAddressPassphrase=DPAPI:not base64 at all!\n");
    EXPECT_EQ("", Loaded().GetAddressPassphrase());
}

// ---- Package types ----

TEST_F(Store, PackageTypesLoadIntoSlotsInOrder) {
    // An entry is the name followed by length, width and height. Sizes are accepted with or
    // without decimals.
    WriteIni("[PackagingTypes]\nCount=2\nPackagingType1=Small Box,10.00,8.50,4.00\nPackagingType2=Tube,30.5,3,3\n");
    CSettings s = Loaded();
    // The test stops here if the count is wrong, because the checks below depend on which slots
    // are filled.
    ASSERT_EQ(2, s.GetPackagingTypeCount());
    EXPECT_STREQ("Small Box", s.GetPackagingType(1).Name);
    EXPECT_DOUBLE_EQ(8.5, s.GetPackagingType(1).Width);
    EXPECT_STREQ("Tube", s.GetPackagingType(2).Name);
    EXPECT_DOUBLE_EQ(30.5, s.GetPackagingType(2).Length);
    EXPECT_DOUBLE_EQ(3, s.GetPackagingType(2).Height);
    // Slots are numbered from 1. Slot 0 and a slot after the last entry both give an empty record.
    EXPECT_STREQ("", s.GetPackagingType(3).Name);
    EXPECT_STREQ("", s.GetPackagingType(0).Name);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(Store, SkippedPackageTypesLoseNoLaterEntryOnSave) {
    // Entry 2 lacks its third size and entry 3 is empty. Only the incomplete one raises a warning;
    // the empty one is passed over silently, which is why a single message is expected.
    WriteIni(
        "[PackagingTypes]\nCount=5\nPackagingType1=A,1,1,1\nPackagingType2=Broken,1,2\nPackagingType3=\n"
        "PackagingType4=D,4,4,4\nPackagingType5=E,5,5,5\n");
    CSettings s = Loaded();
    ASSERT_EQ(1u, m_messages.size());
    EXPECT_EQ("Warning|Error loading packaging types", m_messages[0]);
    ASSERT_EQ(3, s.GetPackagingTypeCount());
    // The remaining entries move together: D goes from 4 to 2 and E from 5 to 3. If the skipped
    // entries left empty slots, the next save would stop at slot 2 and lose both.
    EXPECT_STREQ("A", s.GetPackagingType(1).Name);
    EXPECT_STREQ("D", s.GetPackagingType(2).Name);
    EXPECT_STREQ("E", s.GetPackagingType(3).Name);

    // The package-type setup saves slots 1..count followed by an empty record.
    PackagingType table[128] = {};
    // Slots start at 1 and the table at 0, hence the shift by one. The unused rest of the table is
    // zero and supplies the empty record that ends the list.
    for (int n = 1; n <= s.GetPackagingTypeCount(); ++n) table[n - 1] = s.GetPackagingType(n);
    s.SavePackagingTypes(table);
    s.LoadPackagingTypes();
    ASSERT_EQ(3, s.GetPackagingTypeCount());
    EXPECT_STREQ("E", s.GetPackagingType(3).Name);
    // After the save the file uses the new numbers too, so E is now stored as the third entry.
    EXPECT_EQ("E,5.00,5.00,5.00", Stored("PackagingTypes", "PackagingType3"));
}

// A blank name reads back empty (the file trims values); such an entry would
// end the list at the next save and take every later entry with it.
TEST_F(Store, NamelessPackageTypeIsSkippedWithTheWarning) {
    // The first two entries have three valid sizes, so the missing name is the only reason to skip
    // them. Each raises its own warning, unlike an entry with no text at all.
    WriteIni("[PackagingTypes]\nCount=3\nPackagingType1=,1,2,3\nPackagingType2=  ,1,2,3\nPackagingType3=Box,4,5,6\n");
    CSettings s = Loaded();
    EXPECT_EQ(2u, m_messages.size());
    ASSERT_EQ(1, s.GetPackagingTypeCount());
    EXPECT_STREQ("Box", s.GetPackagingType(1).Name);

    PackagingType table[128] = {};
    table[0] = s.GetPackagingType(1);
    s.SavePackagingTypes(table);
    // The file is renumbered as well: Box was entry 3 of 3 and becomes entry 1 of 1.
    EXPECT_EQ("1", Stored("PackagingTypes", "Count"));
    EXPECT_EQ("Box,4.00,5.00,6.00", Stored("PackagingTypes", "PackagingType1"));
}

// The count in the file is not to be relied on as a table size. Of the 140 entries the first 127
// are loaded and the last 13 are dropped.
TEST_F(Store, MoreThan127PackageTypesStayInsideTheTable) {
    std::string ini = "[PackagingTypes]\nCount=140\n";
    for (int n = 1; n <= 140; ++n) ini += "PackagingType" + std::to_string(n) + "=T" + std::to_string(n) + ",1,2,3\n";
    WriteIni(ini);
    CSettings s = Loaded();
    ASSERT_EQ(127, s.GetPackagingTypeCount());
    EXPECT_STREQ("T127", s.GetPackagingType(127).Name);
    // Slot 128 reads as empty, so T127 is the last entry and nothing was stored behind it.
    EXPECT_STREQ("", s.GetPackagingType(128).Name);
    CSettings copy = s;  // the neighbouring members are intact
    EXPECT_EQ(127, copy.GetPackagingTypeCount());
    EXPECT_EQ("Auto Select", copy.GetDefaultDomesticService());
}

TEST_F(Store, LongNamesAndConnectorTextsAreCut) {
    std::string longName(200, 'N');
    // Each text is longer than its field: the name has 200 characters and is cut to 127, while the
    // connector texts have 40 and 35 and are both cut to 30.
    WriteIni("[PackagingTypes]\nCount=1\nPackagingType1=" + longName + ",1,2,3\n[Connector-Ups]\nReference1=" +
             std::string(40, 'R') + "\n[Connector-Fdx]\nPONumber=" + std::string(35, 'P') + "\n");
    CSettings s = Loaded();
    EXPECT_EQ(std::string(127, 'N'), s.GetPackagingType(1).Name);
    EXPECT_EQ(std::string(30, 'R'), s.GetUpsConnector().Reference1);
    EXPECT_EQ(std::string(30, 'P'), s.GetFdxConnector().PONumber);
    UpsConnectorSettings unterminated;
    // Filling the record with 'x' leaves no terminator in any of its texts, which a caller could
    // hand in by mistake.
    memset(&unterminated, 'x', sizeof unterminated);
    s.SetUpsConnector(unterminated);
    // The setter has to end the text itself: 31 characters remain, followed by the terminator.
    // Without it, strlen would run on into the next field.
    EXPECT_EQ(31u, strlen(s.GetUpsConnector().Reference1));
}
