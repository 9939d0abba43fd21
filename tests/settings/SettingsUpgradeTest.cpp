/*
 * Runs CSettings::Upgrade over settings files of many stored versions and checks what ends up on
 * disk. Most tests write a fixture or a short inline text, upgrade it, and compare the result with
 * a golden file or with single stored keys. Others check the backup written beside the settings
 * file, above all that no pass phrase or password stands there in clear. Where Load is tested as
 * well, it runs after the upgrade and sees only what the file then holds.
 */
#include "SettingsTestSupport.h"

#include "foundation/CSettings.h"

namespace {

const char kFixtures[] = "tests/settings/fixtures/upgrade/";

class Upgrade : public SettingsTest {
protected:
    // The base SetUp comes first because it empties the registry branches; a key set before it
    // would be lost.
    void SetUp() override {
        SettingsTest::SetUp();
        // The label program's user-data folder, where the default layouts lie.
        SetZarvel("ZarvelDirectory", "C:\\Zarvel");
    }

    std::string Fixture(const std::string& name) const { return ReadFileText(SourcePath(kFixtures + name)); }

    // The settings object lives only inside this helper, so whatever a test checks afterwards was
    // really written to the file. The emptiness check keeps an empty fixture from passing as a
    // first run.
    void UpgradeFrom(const std::string& fixture) {
        std::string text = Fixture(fixture);
        ASSERT_FALSE(text.empty()) << fixture;
        WriteIni(text);
        CSettings settings;
        settings.Upgrade();
    }

    // Compares the settings file with a golden file. "{PROGRAM}" stands for the
    // program folder; "{PROTECTED}" for a pass phrase stored protected.
    void ExpectGolden(const std::string& golden) {
        std::string text = Fixture(golden);
        ASSERT_FALSE(text.empty()) << golden;
        // The 9 is the length of "{PROGRAM}". The search restarts from the beginning after each
        // replacement until no marker is left.
        for (size_t at; (at = text.find("{PROGRAM}")) != std::string::npos;) text.replace(at, 9, ProgramFolder());
        IniContent expected = ParseIni(text);
        IniContent actual = ParseIni(IniText());
        for (auto& section : expected)
            for (auto& key : section.second)
                if (key.second == "{PROTECTED}") {
                    // A protected value can't be written down in a golden file, so only its prefix
                    // is checked and the stored text is then copied into the expectation, leaving
                    // the comparison to judge the other keys. A missing key is created empty by
                    // the lookup and fails the prefix check.
                    std::string& stored = actual[section.first][key.first];
                    EXPECT_EQ(0u, stored.find("DPAPI:")) << key.first << " = " << stored;
                    key.second = stored;
                }
        EXPECT_EQ("", DescribeDifferences(expected, actual)) << golden;
    }
};

class UpgradeFromVersion : public Upgrade, public ::testing::WithParamInterface<int> {};

}  // namespace

// SetUp creates the folders but no settings file, which is what makes this a first run.
TEST_F(Upgrade, FirstRunCreatesTheFile) {
    CSettings settings;
    settings.Upgrade();
    ASSERT_TRUE(IniExists());
    ExpectGolden("first-run.golden.ini");
    // The defaults stand for a new installation; Load then reads them.
    settings.Load();
    EXPECT_EQ(0, settings.GetEnableDomesticRules());
    EXPECT_EQ(ProgramFolder(), settings.GetOutputDirectory());
}

TEST_F(Upgrade, FirstRunWithoutLabelProgramUsesBareLayoutNames) {
    // Takes back the directory key set in SetUp; without it the default layout is stored as a name
    // with no folder in front.
    RemoveTolvaneKeys();
    CSettings settings;
    settings.Upgrade();
    EXPECT_EQ("Envelope.lyt", Stored("Layouts", "FirstClassLetter"));
}

TEST_F(Upgrade, AnEmptyFileIsAFirstRun) {
    WriteIni("");
    CSettings settings;
    settings.Upgrade();
    ExpectGolden("first-run.golden.ini");
}

// The pass phrase is protected in both the settings file and the backup. In the backup it is
// checked by prefix and then erased from both sides, since the original holds it in clear and
// could not match. The final Load shows that the protected form still turns back into the same
// phrase.
TEST_F(Upgrade, AFileWithoutAReadableVersionIsKeptAndCompleted) {
    UpgradeFrom("v0-kept.ini");
    ExpectGolden("v0-kept.golden.ini");
    std::string backupText = ReadFileText(IniPath() + ".v0.bak");
    IniContent backup = ParseIni(backupText);
    IniContent original = ParseIni(Fixture("v0-kept.ini"));
    EXPECT_EQ(0u, backup["setup"]["addresspassphrase"].find("DPAPI:"));
    original["setup"].erase("addresspassphrase");
    backup["setup"].erase("addresspassphrase");
    EXPECT_EQ("", DescribeDifferences(original, backup));
    EXPECT_EQ(std::string::npos, backupText.find("Kept Phrase"));
    EXPECT_EQ(std::string::npos, IniText().find("Kept Phrase"));
    CSettings settings;
    settings.Load();
    EXPECT_EQ("Kept Phrase 5", settings.GetAddressPassphrase());
    EXPECT_EQ("12345", settings.GetOriginZip());
}

// Parameter 10 reads v10.ini and expects v10.golden.ini, so a version added to the list below
// needs both fixtures. The upgrade must also get through without showing a message box.
TEST_P(UpgradeFromVersion, EndsInTheGoldenFile) {
    std::string version = "v" + std::to_string(GetParam());
    UpgradeFrom(version + ".ini");
    ExpectGolden(version + ".golden.ini");
    EXPECT_TRUE(m_messages.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryOlderVersion, UpgradeFromVersion,
                         ::testing::Values(10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24, 25, 26, 27, 28, 29,
                                           30, 31, 32, 40));

TEST_F(Upgrade, OlderFileIsBackedUpWithoutSecretsInClear) {
    UpgradeFrom("v10.ini");
    std::string backupPath = IniPath() + ".v10.bak";
    std::string backupText = ReadFileText(backupPath);
    IniContent expected = ParseIni(Fixture("v10.ini"));
    IniContent backup = ParseIni(backupText);
    EXPECT_EQ(0u, backup["setup"]["addresspassphrase"].find("DPAPI:"));
    expected["setup"].erase("addresspassphrase");
    backup["setup"].erase("addresspassphrase");
    // The data-source and function passwords stay in the file only.
    expected["lookup"].erase("password");
    expected.erase("password");
    EXPECT_EQ("", DescribeDifferences(expected, backup));
    // The raw text is searched as well as the parsed keys, so a secret would be found wherever in
    // the backup it stood. The settings file itself keeps the lookup password, as the next check
    // but one shows.
    EXPECT_EQ(std::string::npos, backupText.find("Old Plain Phrase"));
    EXPECT_EQ(std::string::npos, backupText.find("DbSecret1"));
    EXPECT_EQ(std::string::npos, backupText.find("adminpw"));
    EXPECT_EQ("DbSecret1", Stored("Lookup", "Password"));
    EXPECT_EQ(std::string::npos, IniText().find("Old Plain Phrase"));

    CSettings settings;
    settings.Load();
    EXPECT_EQ("Old Plain Phrase", settings.GetAddressPassphrase());
}

TEST_F(Upgrade, AnExistingBackupIsNotReplaced) {
    // The marker section is planted in a backup of the same version, so reading it back afterwards
    // shows that the upgrade left the earlier backup in place.
    WriteFileText(IniPath() + ".v19.bak", "[Internal]\r\nSetupVersion=19\r\n[Marker]\r\nFirst=1\r\n");
    UpgradeFrom("v19.ini");
    EXPECT_EQ("1", ParseIni(ReadFileText(IniPath() + ".v19.bak"))["marker"]["first"]);
    ExpectGolden("v19.golden.ini");
}

TEST_F(Upgrade, CurrentFileIsNeitherChangedNorBackedUp) {
    UpgradeFrom("v32.ini");
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((IniPath() + ".v32.bak").c_str()));
    // Compares parsed sections and keys, not bytes, so this check says nothing about layout or
    // line ends.
    EXPECT_EQ("", DescribeDifferences(ParseIni(Fixture("v32.ini")), ParseIni(IniText())));
}

struct ClearDelayCase {
    const char* importClearDelay;  // nullptr: absent
    const char* clearDelay;
};

TEST_F(Upgrade, OldClearDelayInSecondsBecomesMilliseconds) {
    // "1.5" seconds gives 1500 and ".25" gives 250, but "9" gives 5000 rather than 9000, so long
    // delays are capped. A missing key yields the default 400, while a key present but empty
    // yields no new key at all. The old key is gone in each case.
    const ClearDelayCase cases[] = {{"1.5", "1500"}, {"9", "5000"}, {nullptr, "400"}, {".25", "250"}, {"", "<absent>"}};
    for (const ClearDelayCase& c : cases) {
        std::string ini = "[Internal]\nSetupVersion=10\n[Setup]\nOriginZip=1\n";
        if (c.importClearDelay) ini += std::string("ImportClearDelay=") + c.importClearDelay + "\n";
        WriteIni(ini);
        CSettings settings;
        settings.Upgrade();
        EXPECT_EQ(c.clearDelay, Stored("Connector-Ups", "ClearDelay")) << (c.importClearDelay ? c.importClearDelay : "absent");
        EXPECT_EQ("<absent>", Stored("Setup", "ImportClearDelay"));
    }
}

// With neither switch in the file the result is the same as with commercial rates on: domestic 0,
// international 1. Commercial off and discounted on swaps the two.
TEST_F(Upgrade, RateClassesFollowTheOldSwitches) {
    const char* cases[][3] = {
        // UseCommercialRates line, DomesticRateClass, InternationalRateClass
        {"UseCommercialRates=1\n", "0", "1"},
        {"UseCommercialRates=0\nUseDiscountedRates=1\n", "1", "0"},
        {"", "0", "1"},
    };
    for (auto& c : cases) {
        WriteIni(std::string("[Internal]\nSetupVersion=16\n[Setup]\n") + c[0]);
        CSettings settings;
        settings.Upgrade();
        EXPECT_EQ(c[1], Stored("Setup", "DomesticRateClass")) << c[0];
        EXPECT_EQ(c[2], Stored("Setup", "InternationalRateClass")) << c[0];
    }
}

// A run cut short after a step moved its values but before the version was
// stored runs that step again; what it moved must survive.
TEST_F(Upgrade, AStepRunAgainKeepsWhatItMoved) {
    struct Kept {
        const char* section;
        const char* key;
        const char* value;
    };
    const struct {
        const char* ini;
        std::vector<Kept> kept;
    } cases[] = {
        {"[Internal]\nSetupVersion=10\n[Connector-Ups]\nReference1=ReferenceID\nReference2=\nClearDelay=1500\n"
         "[Setup]\nOriginZip=1\n",
         {{"Connector-Ups", "Reference1", "ReferenceID"},
          {"Connector-Ups", "Reference2", ""},
          {"Connector-Ups", "Reference3", ""},
          {"Connector-Ups", "ClearDelay", "1500"}}},
        {"[Internal]\nSetupVersion=14\n[Mail Innovations]\nDisplay=1\n[Layouts]\nMailInnovations=C:\\L\\mi.lyt\n",
         {{"Mail Innovations", "Display", "1"},
          {"Layouts", "MailInnovations", "C:\\L\\mi.lyt"},
          {"DisplayDomestic", "Mail Innovations", "1"}}},
        {"[Internal]\nSetupVersion=19\n[SavingsLog]\nEmailCC=carol@example.com\n",
         {{"SavingsLog", "EmailCC", "carol@example.com"}}},
        {"[Internal]\nSetupVersion=27\n[DisplaySpecialService]\nUSPS Tracking/eDelCon=0\n",
         {{"DisplaySpecialService", "USPS Tracking/eDelCon", "0"}}},
    };
    // Each file still carries the old version number but already has its values in the new place.
    // In the first, ClearDelay must stay 1500 although ImportClearDelay is gone, where a fresh
    // conversion would store 400. The empty Reference2 must stay empty too, and Reference3, not in
    // the file, is added empty.
    for (const auto& c : cases) {
        WriteIni(c.ini);
        CSettings settings;
        settings.Upgrade();
        for (const Kept& kept : c.kept)
            EXPECT_EQ(kept.value, Stored(kept.section, kept.key)) << "[" << kept.section << "] " << kept.key;
    }
}

TEST_F(Upgrade, ThenLoadSeesTheUpgradedValues) {
    UpgradeFrom("v22.ini");
    CSettings settings;
    // A second settings object reads the upgraded file, so these getters depend on the stored
    // values alone. Retail Ground and Parcel Select both end with the same layout path, and Retail
    // Ground is the default service even though its display switch is 0.
    settings.Load();
    EXPECT_EQ("Retail Ground", settings.GetDefaultDomesticService());
    EXPECT_EQ("C:\\L\\pp.lyt", settings.GetLayoutRetailGround());
    EXPECT_EQ("C:\\L\\pp.lyt", settings.GetLayoutParcelSelect());
    EXPECT_EQ(0, settings.IsDomesticClassDisplayed("Retail Ground"));
    EXPECT_EQ("labelservice.corvana.com", settings.GetAddressServer());
}
