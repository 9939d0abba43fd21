// The database post-back end to end: the built program, set to look orders
// up in the order database and post each label's result back, finds an
// order, rates it on the screen, prints it through the stand-in label
// program, and the tracking number and postage land in the order's row.
#include "integration/CLookup.h"
#include "integration/CPostBack.h"
#include "tests/integration_support/OrderDatabases.h"
#include "tests/support/ShipperRun.h"
#include "tests/support/TestFiles.h"

#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

using dbtest::Dialect;
using testsupport::ShipperRun;

const char kTitle[] = "Corvana Quenloft Shipper";
const char kTable[] = "road_orders";
const DWORD kLimit = 30000;  // generous: the machine is shared
const int kIdleGate = 499;
const int kOrderNumber = 1001;
const int kLookup = 1005;
const int kProcessShipment = 1007;
const int kClassList = 1012;

bool WaitFor(const std::function<bool()>& condition, DWORD milliseconds) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start >= milliseconds) return false;
        Sleep(20);
    }
    return true;
}

std::string SettingsPath() {
    char folder[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder);
    return std::string(folder) + "\\Corvana\\QuenloftShipper.ini";
}

// A control of the program's screen: WM_GETTEXT, as GetWindowText does not ask another process.
std::string ItemText(HWND screen, int id) {
    char text[256] = {};
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(GetDlgItem(screen, id), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 2000, &ignored);
    return text;
}

// True when a row of the class list shows a price, read through a buffer in
// the program's own memory.
bool AnyClassPriced(HWND screen) {
    HWND list = GetDlgItem(screen, kClassList);
    DWORD processId = 0;
    GetWindowThreadProcessId(list, &processId);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (!process) return false;
    const SIZE_T room = 64;
    char* remote = static_cast<char*>(
        VirtualAllocEx(process, nullptr, sizeof(LVITEMA) + room, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    bool priced = false;
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count && remote && !priced; ++row) {
        LVITEMA item = {};
        item.iSubItem = 1;
        item.pszText = remote + sizeof(LVITEMA);
        item.cchTextMax = room;
        WriteProcessMemory(process, remote, &item, sizeof item, nullptr);
        SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(remote));
        char text[64] = {};
        ReadProcessMemory(process, remote + sizeof(LVITEMA), text, room - 1, nullptr);
        priced = text[0] >= '0' && text[0] <= '9';
    }
    if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return priced;
}

void Press(HWND screen, int id) {
    PostMessageA(screen, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(screen, id)));
}

class PostBackRoad : public ::testing::TestWithParam<Dialect> {
protected:
    void SetUp() override {
        db.reset(new dbtest::Database(GetParam()));
        ASSERT_TRUE(db->IsOpen()) << db->Error();
        const Dialect& d = GetParam();
        db->DropTable(kTable);
        ASSERT_TRUE(db->Exec(std::string("CREATE TABLE ") + kTable + " (order_no " + d.keyType + ", ship_name " +
                             d.textType + ", addr1 " + d.textType + ", city " + d.textType + ", state " + d.textType +
                             ", zip " + d.textType + ", weight " + d.decimalType + ", tracking " + d.textType +
                             ", postage " + d.decimalType + ")"))
            << db->Error();
        ASSERT_TRUE(db->Exec(std::string("INSERT INTO ") + kTable +
                             " (order_no, ship_name, addr1, city, state, zip, weight) VALUES ('R-77', 'Pat Smith', "
                             "'1 Main St', 'Atlanta', 'GA', '30301', 2)"));
    }
    void TearDown() override {
        if (db) db->DropTable(kTable);
    }

    // The program's settings: a printer that needs no address check, the
    // order lookup and the database post-back on the test table.
    void Configure(const std::string& output) {
        const std::string settings = SettingsPath();
        WritePrivateProfileStringA("Setup", "ValidateAddress", "FALSE", settings.c_str());
        WritePrivateProfileStringA("Setup", "OutputDirectory", output.c_str(), settings.c_str());
        WritePrivateProfileStringA("Setup", "TestMode", "1", settings.c_str());
        WritePrivateProfileStringA("Setup", "OriginZip", "10001", settings.c_str());
        WritePrivateProfileStringA("Connectors", "Lookup", "1", settings.c_str());
        WritePrivateProfileStringA("Connectors", "PostBack", "1", settings.c_str());
        CLookup lookup;
        lookup.SetDataSource(GetParam().dsn);
        lookup.SetUsername(dbtest::User());
        lookup.SetPassword(dbtest::Password());
        lookup.SetTable(kTable);
        lookup.SetLookupField("order_no");
        lookup.SetWeightIsInPounds(true);
        lookup.SetFieldMap({"ToName", "ToAddress1", "ToCity", "ToState", "ToPostalCode", "Weight"},
                           {"ship_name", "addr1", "city", "state", "zip", "weight"});
        ASSERT_EQ(1, lookup.SaveSettings());
        CPostBack postBack;
        postBack.SetDataSource(GetParam().dsn);
        postBack.SetUsername(dbtest::User());
        postBack.SetPassword(dbtest::Password());
        postBack.SetTable(kTable);
        postBack.SetTimeout(30);
        postBack.SetFieldMap({"ReferenceID", "PIC", "FinalPostage"}, {"order_no", "tracking", "postage"});
        ASSERT_EQ(1, postBack.SaveSettings());
    }

    std::string Messages() const {
        std::string all;
        for (const auto& m : run.Messages()) all += m.kind + " " + m.caption + ": " + m.text + "\n";
        return all;
    }

    std::unique_ptr<dbtest::Database> db;
    ShipperRun run;
};

TEST_P(PostBackRoad, PrintedOrderIsPostedIntoItsRow) {
    run.InstallLabelProgram();
    const std::string output = run.root + "output\\";
    CreateDirectoryA(output.c_str(), nullptr);
    Configure(output);

    ASSERT_TRUE(run.Start());
    HWND screen = run.WaitForWindow(kTitle, kLimit);
    ASSERT_NE(nullptr, screen) << run.DebugLog();
    ASSERT_TRUE(WaitFor([&] { return ItemText(screen, kIdleGate) == "Clear"; }, kLimit));

    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(GetDlgItem(screen, kOrderNumber), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("R-77"),
                        SMTO_ABORTIFHUNG, 2000, &ignored);
    Press(screen, kLookup);
    ASSERT_TRUE(WaitFor([&] { return ItemText(screen, kIdleGate) == "Clear" && AnyClassPriced(screen); }, kLimit))
        << Messages();
    Press(screen, kProcessShipment);

    std::vector<std::vector<std::string>> rows;
    const bool posted = WaitFor(
        [&] {
            rows = db->Query(std::string("SELECT tracking, postage FROM ") + kTable + " WHERE order_no = 'R-77'");
            return rows.size() == 1 && rows[0][0] != "<NULL>";
        },
        kLimit);
    ASSERT_TRUE(posted) << Messages() << run.DebugLog();
    EXPECT_EQ(0u, rows[0][0].find("9400")) << rows[0][0];
    EXPECT_DOUBLE_EQ(5.50, std::atof(rows[0][1].c_str())) << rows[0][1];  // the stand-in's price for 2 lb
    EXPECT_EQ(1, db->Count(kTable));
    EXPECT_EQ("", Messages());
    EXPECT_EQ(0u, testsupport::ReadFileText(run.program + "postback.log").find("UPDATE "));

    PostMessageA(screen, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(0u, run.WaitForExit(kLimit));
}

const std::vector<Dialect>& RoadDialects() {
    static const std::vector<Dialect> dialects = {dbtest::DialectNamed("SQLite"), dbtest::DialectNamed("PostgreSQL")};
    return dialects;
}

INSTANTIATE_TEST_SUITE_P(Databases, PostBackRoad, ::testing::ValuesIn(RoadDialects()), dbtest::PrintDialect);

}  // namespace
