// One copy per session, the command line, the registry value for other
// programs, the maker's links and the shared settings folder.
#include "app/CCommandArgs.h"
#include "app/InstallationFolderValue.h"
#include "app/MakerLinks.h"
#include "app/SingleInstance.h"
#include "foundation/CSettings.h"
#include "foundation/CWYVregistry.h"
#include "framework/Seams.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// The count of 5 includes the program name, so four parameters remain, numbered from 1. One
// leading slash or dash is dropped and inner spaces stay: "/Desk 2" becomes "Desk 2". Index 4 is a
// real empty parameter and index 5 is past the end; both read as empty, and only GetCount tells
// them apart.
TEST(CommandArgs, KeepsEveryParameterInOrderWithSwitchesBare) {
    const char* argv[] = {"QuenloftShipper.exe", "/Desk 2", "-x", "plain", ""};
    CCommandArgs args;
    args.ParseCommandLine(5, argv);
    EXPECT_EQ(4, args.GetCount());
    EXPECT_EQ("Desk 2", args.GetArg(1));
    EXPECT_EQ("x", args.GetArg(2));
    EXPECT_EQ("plain", args.GetArg(3));
    EXPECT_EQ("", args.GetArg(4));
    EXPECT_EQ("", args.GetArg(5));
    EXPECT_EQ("", args.GetArg(0));

    CCommandArgs none;
    const char* bare[] = {"QuenloftShipper.exe"};
    none.ParseCommandLine(1, bare);
    EXPECT_EQ(0, none.GetCount());
    EXPECT_EQ("", none.GetArg(1));
}

// The second object is destroyed while the first still holds its claim. The third can acquire only
// if the first's Release gave the claim up and the refused attempt left nothing behind.
TEST(SingleCopy, ASecondCopyIsRefusedUntilTheFirstReleases) {
    SingleInstance first;
    ASSERT_TRUE(first.Acquire());
    {
        SingleInstance second;
        EXPECT_FALSE(second.Acquire());
    }
    first.Release();
    SingleInstance third;
    EXPECT_TRUE(third.Acquire());
    third.Release();
}

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(SingleCopy, TheFirstWindowIsRestoredAndShownByItsExactTitle) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = PlainProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "QsSingleCopyTest";
    RegisterClassA(&windowClass);
    const std::string title = "Quenloft single copy test";
    HWND window = CreateWindowA("QsSingleCopyTest", title.c_str(), WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr,
                                nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(nullptr, window);
    ShowWindow(window, SW_SHOWMINIMIZED);
    // The window must really be minimised here, or the later check that it was restored would pass
    // without proof.
    ASSERT_TRUE(IsIconic(window));

    // FindWindowA ignores case, so a plain lookup by title would accept this spelling. The refusal
    // must also leave the window as it was.
    EXPECT_FALSE(SingleInstance::BringForward("QUENLOFT SINGLE COPY TEST"));
    EXPECT_TRUE(IsIconic(window));
    EXPECT_TRUE(SingleInstance::BringForward(title));
    EXPECT_FALSE(IsIconic(window));
    EXPECT_TRUE(IsWindowVisible(window));
    DestroyWindow(window);
}

TEST(InstallationFolder, IsWrittenForOtherProgramsWithItsBackslash) {
    const char key[] = "SOFTWARE\\Corvana\\Jux";
    // The key is in the real user registry. Deleting it first keeps a value from an earlier run
    // from passing the test, and the delete at the end takes the test's own value away.
    CWYVregistry::DeleteKey(HKEY_CURRENT_USER, key);
    EXPECT_TRUE(WriteInstallationFolder("C:\\Program Files\\Corvana\\Quenloft Shipper\\"));
    HKEY opened = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_READ, &opened));
    char value[MAX_PATH] = {};
    // On entry size is the room in the buffer; the query replaces it with the number of bytes
    // stored, which is checked below.
    DWORD type = 0, size = sizeof value;
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(opened, "InstallationFolder", nullptr, &type,
                                              reinterpret_cast<BYTE*>(value), &size));
    RegCloseKey(opened);
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
    EXPECT_STREQ("C:\\Program Files\\Corvana\\Quenloft Shipper\\", value);
    EXPECT_EQ(sizeof "C:\\Program Files\\Corvana\\Quenloft Shipper\\", size) << "the zero is counted";
    CWYVregistry::DeleteKey(HKEY_CURRENT_USER, key);
}

// Redirects the shared application data folder to a temporary root, which starts without a Corvana
// folder in it.
class SharedFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root = testsupport::MakeTempFolder("qs shared " + std::to_string(GetCurrentProcessId()));
        fw::SetFolderOverride(fw::Folder::CommonAppData, root);
    }
    void TearDown() override {
        fw::SetFolderOverride(fw::Folder::CommonAppData, std::string());
        testsupport::RemoveFolder(root);
    }
    std::string root;
};

TEST_F(SharedFolder, IsPreparedOnceAndMadeByAFirstRunConstruction) {
    EXPECT_TRUE(CSettings::PrepareSharedFolder());
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((root + "Corvana").c_str()));
    // Takes away what PrepareSharedFolder made, so the folder found below can only come from the
    // constructor of CSettings.
    testsupport::RemoveFolder(root + "Corvana");
    CSettings settings;
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((root + "Corvana").c_str()));
    EXPECT_EQ(root + "Corvana\\QuenloftShipper.ini", settings.GetIniPath());
}

TEST_F(SharedFolder, MakerLinksAreSettingsWithDefaults) {
    CSettings settings;
    MakerLinks links(settings);
    EXPECT_EQ("www.corvana.com", links.WebHost());
    const std::string installer = links.ZarvelInstallerLink();
    EXPECT_EQ(0u, installer.find("https://"));
    // The file name has 22 characters, so finding it at size minus 22 pins it to the very end of
    // the link.
    EXPECT_EQ(installer.size() - 22, installer.find("Zarvel-Setup-15301.EXE"));
    // The serial number is escaped: "AB 12&x" becomes "AB%2012%26x". A bare ampersand would end
    // the parameter after "AB 12".
    EXPECT_EQ("https://www.corvana.com/Account/LogIn/?SerialNumber=AB%2012%26x&Terms", links.AccountLogInTerms("AB 12&x"));

    ASSERT_TRUE(testsupport::WriteFileText(settings.GetIniPath(), "[Setup]\r\nWebHost=shipping.example.test\r\n"));
    // The links object was built before the file was written, so the new host shows that the
    // setting is looked up when a link is asked for and not kept from construction.
    EXPECT_EQ("https://shipping.example.test/Account/LogIn/?SerialNumber=42&Terms", links.AccountLogInTerms("42"));
}

}  // namespace
