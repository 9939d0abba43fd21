// The database post-back end to end: the built program, set to look orders
// up in the order database and post each label's result back, finds an
// order, rates it on the screen, prints it through the stand-in label
// program, and the tracking number and postage land in the order's row.
#include "integration/CLookup.h"
#include "integration/CPostBack.h"
#include "tests/integration_support/OrderDatabases.h"
#include "tests/support/ShipperRun.h"
#include "tests/support/OtherScreen.h"
#include "tests/support/TestFiles.h"
#include "tests/support/Waiting.h"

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
const DWORD kLimit = testsupport::kPatience;
const int kIdleGate = 499;
const int kOrderNumber = 1001;
const int kLookup = 1005;
const int kProcessShipment = 1007;
const int kClassList = 1012;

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
        testsupport::WriteDatabaseRoadSettings(output);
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

    char common[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, common);
    const std::string logPath = std::string(common) + "\\Corvana\\Logs\\postback.log";
    DeleteFileA(logPath.c_str());

    ASSERT_TRUE(run.Start());
    HWND screen = run.WaitForWindow(kTitle, kLimit);
    ASSERT_NE(nullptr, screen) << run.DebugLog();
    ASSERT_TRUE(testsupport::WaitFor([&] { return testsupport::OtherItemText(screen, kIdleGate) == "Clear"; }, kLimit));

    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(GetDlgItem(screen, kOrderNumber), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("R-77"),
                        SMTO_ABORTIFHUNG, 2000, &ignored);
    testsupport::PressButton(screen, kLookup);
    ASSERT_TRUE(testsupport::WaitFor([&] { return testsupport::OtherItemText(screen, kIdleGate) == "Clear" && testsupport::AnyRowPriced(testsupport::OtherListRows(GetDlgItem(screen, kClassList))); }, kLimit))
        << Messages();
    testsupport::PressButton(screen, kProcessShipment);

    std::vector<std::vector<std::string>> rows;
    const bool posted = testsupport::WaitFor(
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
    // Every attempt is appended to the post-back log in the shared data folder.
    // Written once the commit has returned, a moment after the row shows.
    EXPECT_TRUE(testsupport::WaitFor(
        [&] { return testsupport::ReadFileText(logPath).find("result: posted back") != std::string::npos; }));
    const std::string log = testsupport::ReadFileText(logPath);
    EXPECT_NE(std::string::npos, log.find("order R-77\r\n  statement: UPDATE ")) << log;
    EXPECT_EQ(std::string::npos, testsupport::ReadFileText(run.program + "postback.log").find("UPDATE"));

    PostMessageA(screen, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(0u, run.WaitForExit(kLimit));
}

const std::vector<Dialect>& RoadDialects() {
    static const std::vector<Dialect> dialects = {dbtest::DialectNamed("SQLite"), dbtest::DialectNamed("PostgreSQL")};
    return dialects;
}

INSTANTIATE_TEST_SUITE_P(Databases, PostBackRoad, ::testing::ValuesIn(RoadDialects()), dbtest::PrintDialect);

}  // namespace
