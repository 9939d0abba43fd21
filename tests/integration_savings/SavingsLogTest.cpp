// The monthly savings logs: the month's files prepared once, rows and the
// summary, and the rights on the folder and files.
#include "framework/Seams.h"
#include "integration/CJUXLog.h"
#include "tests/integration_support/IntegrationSandbox.h"
#include "tests/support/TestClock.h"
#include "tests/support/TestFiles.h"

#include <windows.h>
#include <aclapi.h>

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <thread>

namespace {

// Stands in for the ship-to address: the three facts the log reads.
struct TestAddress {
    // Empty leaves the address column of the row blank; the tests below use "X", which is logged
    // as Invalid.
    std::string resultCode;
    bool residential = false;
    bool rural = false;
    std::string GetResultCode() const { return resultCode; }
    bool IsResidential() const { return residential; }
    bool IsRural() const { return rural; }
};

// The access mask Everyone has in the object's DACL; 0 when none.
DWORD EveryoneAccess(const std::string& path) {
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // The call may be declared with a non-const name, hence the writable copy; a vector adds no
    // terminator, so it is appended by hand.
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    // The returned dacl points into the descriptor. Only the descriptor is freed, and not before
    // the loop has finished with the entries.
    if (GetNamedSecurityInfoA(name.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                              nullptr, &descriptor) != ERROR_SUCCESS)
        return 0;
    DWORD mask = 0;
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone);
    for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
        ACCESS_ALLOWED_ACE* ace = nullptr;
        // Only allow entries count, and several for Everyone are combined; deny entries are not
        // subtracted. SidStart is the first part of the SID stored inside the entry, so its
        // address serves as the SID.
        if (GetAce(dacl, i, reinterpret_cast<void**>(&ace)) && ace->Header.AceType == ACCESS_ALLOWED_ACE_TYPE &&
            EqualSid(&ace->SidStart, everyone))
            mask |= ace->Mask;
    }
    FreeSid(everyone);
    LocalFree(descriptor);
    return mask;
}

// Holds neither WRITE_DAC (0x40000) nor WRITE_OWNER (0x80000), so the two checks made on the
// folders cannot contradict each other.
const DWORD kModify = 0x1301bf;

class SavingsLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook reads the member at each call, so a test may move the time by changing now.
        fw::SetClockHook([this] { return now; });
    }
    // The hook holds a pointer to this fixture and must go before the fixture does.
    void TearDown() override { fw::SetClockHook(nullptr); }

    // Ends in a backslash, so file names are appended directly and the result can be compared with
    // GetLogsFolder.
    std::string Logs() const { return sandbox.Folder() + "common\\Corvana\\Logs\\"; }

    std::time_t now = testsupport::LocalTime(2024, 3, 15, 9, 5);
    dbtest::IntegrationSandbox sandbox{"savings_log"};
};

TEST_F(SavingsLogTest, FirstStartOfTheMonthPreparesThreeFilesOnce) {
    // Starts from an empty folder whatever the sandbox brought along. CreateDirectory makes one
    // level at a time, so the parent comes first.
    testsupport::RemoveFolder(sandbox.Folder() + "common\\Corvana");
    CreateDirectoryA((sandbox.Folder() + "common\\Corvana").c_str(), nullptr);
    CreateDirectoryA(Logs().c_str(), nullptr);
    // A file of another month, to show that preparing March leaves it alone.
    testsupport::WriteFileText(Logs() + "2024-02-actual-log.csv", "last month");

    // Building the object is what prepares the files; no other call is needed.
    CJUXLog log;
    EXPECT_EQ(Logs(), log.GetLogsFolder());
    EXPECT_EQ(Logs() + "2024-03-actual-log.csv", log.GetActualLogPath());
    const std::string header = savingslog::HeaderLine();
    EXPECT_EQ(header, testsupport::ReadFileText(Logs() + "2024-03-actual-log.csv"));
    EXPECT_EQ(header, testsupport::ReadFileText(Logs() + "2024-03-potential-log.csv"));
    // Existence is checked separately, as empty text alone would not prove that the file is there.
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((Logs() + "2024-03-summary.ini").c_str()));
    EXPECT_EQ("", testsupport::ReadFileText(Logs() + "2024-03-summary.ini"));
    EXPECT_EQ("last month", testsupport::ReadFileText(Logs() + "2024-02-actual-log.csv"));

    // A later start in the month changes nothing.
    testsupport::WriteFileText(Logs() + "2024-03-actual-log.csv", header + "\"kept\"\r\n");
    CJUXLog again;
    EXPECT_EQ(header + "\"kept\"\r\n", testsupport::ReadFileText(Logs() + "2024-03-actual-log.csv"));
}

// Threads play the programs here: each builds its own log object, with the folder and files still
// to be made.
TEST_F(SavingsLogTest, ProgramsStartingTogetherWriteTheHeaderOnce) {
    // A race may not show in a single run, so it is tried five times, each from a removed folder.
    for (int attempt = 0; attempt < 5; ++attempt) {
        testsupport::RemoveFolder(sandbox.Folder() + "common\\Corvana");
        std::atomic<int> ready{0};
        std::vector<std::thread> starts;
        for (int i = 0; i < 6; ++i)
            starts.emplace_back([&] {
                // A starting gate: each thread counts itself in and waits for all six, so that the
                // constructors overlap instead of running one after another.
                ++ready;
                while (ready < 6) std::this_thread::yield();
                CJUXLog log;
            });
        // Joined before the files are read, and before ready, which the threads use by reference,
        // goes out of scope.
        for (std::thread& start : starts) start.join();
        // The whole text is compared, so a second header or a torn one fails.
        EXPECT_EQ(savingslog::HeaderLine(), testsupport::ReadFileText(Logs() + "2024-03-actual-log.csv"));
        EXPECT_EQ(savingslog::HeaderLine(), testsupport::ReadFileText(Logs() + "2024-03-potential-log.csv"));
    }
}

TEST_F(SavingsLogTest, FolderAndFilesGiveEveryoneModifyNotFullControl) {
    CJUXLog log;
    for (const std::string& path : {sandbox.Folder() + "common\\Corvana", Logs()}) {
        SCOPED_TRACE(path);
        DWORD mask = EveryoneAccess(path);
        // All the modify bits must be present, while the next line rules out those that would let
        // Everyone change the rights or the owner.
        EXPECT_EQ(kModify, mask & kModify);
        EXPECT_EQ(0u, mask & (WRITE_DAC | WRITE_OWNER | GENERIC_ALL));
    }
    // Wine keeps no descriptor given when a file is created and answers one
    // made from its mode bits: only "not full control" holds on both.
    for (const std::string& path : {log.GetActualLogPath(), log.GetSummaryPath()}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(0u, EveryoneAccess(path) & (WRITE_DAC | WRITE_OWNER | GENERIC_ALL));
    }
}

TEST_F(SavingsLogTest, SavingRowAndSummary) {
    CJUXLog log;
    TestAddress address;
    // The expected row follows from these values: 15.50 - 12.00 = 3.50 saved, the weight 40
    // becomes 2.5 (40 / 16), and the quotes in the last argument are doubled as CSV requires.
    log.WriteActualRow("Priority Mail", "12.00", "5", 1, "UPS Next Day Air", "15.50", "", 40, address, "10", "8",
                       "4", "Ship \"fast\"");
    std::string text = testsupport::ReadFileText(log.GetActualLogPath());
    EXPECT_EQ(savingslog::HeaderLine() +
                  "\"03/15/2024\",\"09:05\",\"2.5\",\"U 1 Day Air\",\"\",\"\",\"Priority Mail\",\"5\",\"12.00\",\"\","
                  "\"\",\"3.50\",\"10\",\"8\",\"4\",\"Ship \"\"fast\"\"\"\r\n",
              text);
    const std::string summary = log.GetSummaryPath();
    char value[64] = {};
    // The default is empty, so a missing key cannot pass for the expected amount.
    GetPrivateProfileStringA("Actual", "Savings", "", value, sizeof value, summary.c_str());
    EXPECT_STREQ("3.50", value);
    EXPECT_EQ(1u, GetPrivateProfileIntA("Actual", "Count", 0, summary.c_str()));
    // Zero is also the default, so this holds whether or not the key has been written.
    EXPECT_EQ(0u, GetPrivateProfileIntA("Actual", "ResidentialMismatch", 0, summary.c_str()));

    // Saves 11.25 - 10.00 = 1.25, and the summary keeps a running total: 3.50 + 1.25 = 4.75 over
    // two rows.
    log.WriteActualRow("Priority Mail", "10.00", "5", 1, "Ground", "11.25", "", 16, address, "", "", "", "");
    GetPrivateProfileStringA("Actual", "Savings", "", value, sizeof value, summary.c_str());
    EXPECT_STREQ("4.75", value);
    EXPECT_EQ(2u, GetPrivateProfileIntA("Actual", "Count", 0, summary.c_str()));
}

TEST_F(SavingsLogTest, DearerUspsIsLoggedOnlyForCostlyAddresses) {
    CJUXLog log;
    TestAddress plain;
    // The postal price is 3.00 higher and nothing about the address adds cost, so no row is
    // written and the file keeps only its header.
    log.WritePotentialRow("Priority Mail", "15.00", "5", 4, "FedEx Standard Overnight", "12.00", "", 32, plain, "",
                          "", "", "");
    EXPECT_EQ(savingslog::HeaderLine(), testsupport::ReadFileText(log.GetPotentialLogPath()));

    // The same prices with an address that is residential, rural and invalid at once; now the row
    // is logged.
    TestAddress rural;
    rural.rural = true;
    rural.residential = true;
    rural.resultCode = "X";
    // The potential file was deleted meanwhile: it comes back with its header.
    DeleteFileA(log.GetPotentialLogPath().c_str());
    log.WritePotentialRow("Priority Mail", "15.00", "5", 4, "FedEx Standard Overnight", "12.00", "", 32, rural, "",
                          "", "", "");
    std::string text = testsupport::ReadFileText(log.GetPotentialLogPath());
    // Position 0: the header comes first in the recreated file, ahead of the row.
    EXPECT_EQ(0u, text.find(savingslog::HeaderLine()));
    // The saving is logged as 0.00, not as the negative difference 12.00 - 15.00 = -3.00.
    EXPECT_NE(std::string::npos,
              text.find("\"F Std Overnight\",\"\",\"Invalid\",\"Priority Mail\",\"5\",\"15.00\",\"Residential\","
                        "\"Rural\",\"0.00\""))
        << text;
    const std::string summary = log.GetSummaryPath();
    // One row raises the count and each of the three address counters by one. The plain address
    // before it left no trace, or Count would be 2.
    EXPECT_EQ(1u, GetPrivateProfileIntA("Potential", "Count", 0, summary.c_str()));
    EXPECT_EQ(1u, GetPrivateProfileIntA("Potential", "ResidentialMismatch", 0, summary.c_str()));
    EXPECT_EQ(1u, GetPrivateProfileIntA("Potential", "InvalidAddress", 0, summary.c_str()));
    EXPECT_EQ(1u, GetPrivateProfileIntA("Potential", "RuralDestinations", 0, summary.c_str()));
    // The two logs share one summary file but count in separate sections.
    EXPECT_EQ(0u, GetPrivateProfileIntA("Actual", "Count", 0, summary.c_str()));
}

}  // namespace
