#include "foundation/ZarvelRegistry.h"

#include "TolvaneTestKeys.h"
#include "foundation/CWYVregistry.h"
#include "framework/Seams.h"

#include <gtest/gtest.h>

using namespace TolvaneTestKeys;

namespace {

bool IsFile(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFolder(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

using testsupport::ProgramFolder;

// The installer copied to a folder of its own, with stand-in files and
// sample data beside it, so copying can be checked without touching bin\.
class Installer : public ::testing::Test {
protected:
    void SetUp() override {
        RemoveAll();
        root_ = MakeTempFolder("zarvel-install-test");
        tool_ = root_ + "tool\\";
        CreateDirectoryA(tool_.c_str(), nullptr);
        ASSERT_TRUE(CopyFileA((ProgramFolder() + "zarvel-install.exe").c_str(), (tool_ + "zarvel-install.exe").c_str(),
                              FALSE));
        WriteFileText(tool_ + "Zarvel.exe", "stand-in program");
        WriteFileText(tool_ + "ratekit.dll", "stand-in engine");
        CreateDirectoryA((tool_ + "sampledata").c_str(), nullptr);
        CreateDirectoryA((tool_ + "sampledata\\zarveldata").c_str(), nullptr);
        WriteFileText(tool_ + "sampledata\\zarveldata\\country.dat", "%Code\tName\r\nDE\tGermany\r\n");
        WriteFileText(tool_ + "sampledata\\zarveldata\\domestic.rate", "sample");
    }
    void TearDown() override {
        RemoveAll();
        RemoveFolder(root_);
    }

    int Run(const std::string& arguments, std::string* output = nullptr) {
        std::string text;
        int code = RunProgram(tool_ + "zarvel-install.exe", arguments, &text);
        if (output) *output = text;
        return code;
    }

    std::string WriteFixture(const std::string& text) {
        std::string path = root_ + "fixture.ini";
        WriteFileText(path, text);
        return "\"" + path + "\"";
    }

    std::string root_, tool_;
};

}  // namespace

TEST_F(Installer, WritesEveryBranchFromOneFixture) {
    std::string program = root_ + "Program Files\\Zarvel";
    std::string data = root_ + "Data\\Zarvel";
    std::string layouts = root_ + "Data\\Zarvel\\Layouts";
    std::string fixture = WriteFixture(
        "[Install]\r\nProgramFolder=" + program + "\r\nDataFolder=" + data + "\r\nUserDataFolder=" + layouts +
        "\r\nCopyFiles=Zarvel.exe, ratekit.dll, RateBridge.dll\r\n"
        "[Zarvel]\r\nZarvelDirectory=" + program + "\r\nType=24\r\n"
        "[ZarvelMachine]\r\nDesignCommand=" + program + "\\Zarvel.exe\r\nVistaCompliant=YES\r\nShareMode=Private\r\n"
        "[ZarvelPreferences]\r\nAppDataDirectory=" + data + "\r\nUserDataDirectory=" + layouts + "\r\n"
        "[QRB]\r\nSerialNumber=A123\r\nDescending=123456\r\nEMFlatDiscount=\r\nPMIDiscount=3\r\n"
        "CanUseParcelSelect=no\r\nLastStatusTime=20240315 08:00\r\n"
        "[Meter]\r\nPassPhrase=open sesame\r\n");
    std::string output;
    ASSERT_EQ(0, Run(fixture, &output)) << output;
    EXPECT_NE(std::string::npos, output.find("RateBridge.dll")) << output;  // missing one is named

    EXPECT_EQ(program + "\\", ReadZarvelDirectory());
    EXPECT_EQ(data + "\\", ReadZarvelDataDirectory());
    EXPECT_EQ(layouts + "\\", ReadZarvelUserDataDirectory());
    EXPECT_EQ(40, ReadZarvelAccountLevel());
    std::string designCommand;
    CWYVregistry::ReadString(HKEY_LOCAL_MACHINE, kZarvelMachine, "DesignCommand", designCommand);
    EXPECT_EQ(program + "\\Zarvel.exe", designCommand);

    EXPECT_EQ("A123", ReadQrbAccountNumber());
    EXPECT_EQ("$123.46", ReadQrbDescending());
    EXPECT_EQ(1, ReadQrbEMFlatDiscount());
    EXPECT_EQ(3, ReadQrbPMIDiscount());
    EXPECT_FALSE(ReadQrbCanUseParcelSelect());
    EXPECT_EQ("03/15/2024", ReadQrbLastStatusTime());
    EXPECT_EQ("open sesame", ReadQrbSettings());

    EXPECT_TRUE(IsFile(program + "\\Zarvel.exe"));
    EXPECT_TRUE(IsFile(program + "\\ratekit.dll"));
    EXPECT_FALSE(IsFile(program + "\\RateBridge.dll"));
    EXPECT_TRUE(IsFile(data + "\\country.dat"));
    EXPECT_TRUE(IsFile(data + "\\domestic.rate"));
    EXPECT_TRUE(IsFolder(layouts));
}

TEST_F(Installer, AnInstallReplacesThePreviousOne) {
    ASSERT_EQ(0, Run(WriteFixture("[QRB]\r\nOriginZIP=98101\r\nOwner=First\r\n[Meter]\r\nPassPhrase=one\r\n")));
    ASSERT_EQ(0, Run(WriteFixture("[QRB]\r\nOriginZIP=10001\r\n")));
    EXPECT_EQ("10001", ReadQrbOriginZIP());
    EXPECT_EQ("", ReadQrbOwner());
    EXPECT_EQ("", ReadQrbSettings());
}

TEST_F(Installer, UninstallLeavesOnlyDefaults) {
    ASSERT_EQ(0, Run(WriteFixture("[Zarvel]\r\nZarvelDirectory=C:\\Z\r\nType=12\r\n"
                                  "[ZarvelMachine]\r\nVistaCompliant=YES\r\n"
                                  "[ZarvelPreferences]\r\nKPXStart=NO\r\n"
                                  "[QRB]\r\nCubicPricing=TRUE\r\n[Meter]\r\nPassPhrase=secret\r\n")));
    ASSERT_TRUE(ReadQrbCubicPricing());
    ASSERT_EQ(0, Run("/uninstall"));
    EXPECT_EQ("", ReadZarvelDirectory());
    EXPECT_EQ("", ReadZarvelType());
    EXPECT_FALSE(ReadZarvelVistaCompliant());
    EXPECT_FALSE(ReadQrbCubicPricing());
    EXPECT_EQ("", ReadQrbSettings());
    std::string kpx;
    EXPECT_FALSE(CWYVregistry::ReadString(HKEY_CURRENT_USER, kZarvelPreferences, "KPXStart", kpx));
}

TEST_F(Installer, HexValuesAreWrittenAsBinary) {
    ASSERT_EQ(0, Run(WriteFixture("[QRB]\r\nOffset=hex:01 02 0a FF\r\n")));
    std::vector<BYTE> data;
    ASSERT_TRUE(CWYVregistry::ReadBinary(HKEY_CURRENT_USER, kQrb, "Offset", data));
    EXPECT_EQ((std::vector<BYTE>{0x01, 0x02, 0x0a, 0xff}), data);
    EXPECT_EQ(2, Run(WriteFixture("[QRB]\r\nOffset=hex:0g\r\n")));
}

TEST_F(Installer, RefusesAMissingFixture) {
    EXPECT_EQ(1, Run("\"" + root_ + "absent.ini\""));
    EXPECT_EQ(1, Run(""));
}

TEST_F(Installer, DefaultFixtureInstallsASampleAccount) {
    std::string output;
    ASSERT_EQ(0, RunProgram(ProgramFolder() + "zarvel-install.exe", "zarvel-default.ini", &output)) << output;
    EXPECT_EQ("C:\\Program Files\\Tolvane\\Zarvel\\", ReadZarvelDirectory());
    EXPECT_EQ("C:\\ProgramData\\Tolvane\\Zarvel\\", ReadZarvelDataDirectory());
    EXPECT_EQ(30, ReadZarvelAccountLevel());
    EXPECT_EQ("98101", ReadQrbOriginZIP());
    EXPECT_EQ("$250.00", ReadQrbDescending());
    EXPECT_FALSE(ReadQrbSettings().empty());
}
