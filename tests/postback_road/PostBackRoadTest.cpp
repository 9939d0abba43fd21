// The database post-back end to end: the built program, set to look orders
// up in the order database and post each label's result back, finds an
// order, rates it on the screen, prints it through the stand-in label
// program, and the tracking number and postage land in the order's row. The
// label program charges what its rate engine says, which is what the screen
// showed as the total.
#include "tests/integration_support/OrderDatabases.h"
#include "tests/integration_support/RoadSettings.h"
#include "tests/support/ShipperRun.h"
#include "tests/support/OtherScreen.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/Waiting.h"

#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

using dbtest::Dialect;
using testsupport::ShipperRun;

const char kTitle[] = "Corvana Quenloft Shipper";
const char kTable[] = "road_orders";
const DWORD kLimit = testsupport::kPatience;
const int kIdleGate = 499;
const int kProcessShipment = 1007;

class PostBackRoad : public ::testing::TestWithParam<Dialect> {
protected:
    void SetUp() override {
        db.reset(new dbtest::Database(GetParam()));
        ASSERT_TRUE(db->IsOpen()) << db->Error();
        const Dialect& d = GetParam();
        db->DropTable(kTable);
        ASSERT_TRUE(db->Exec(std::string("CREATE TABLE ") + kTable + " (order_no " + d.keyType + ", ship_name " +
                             d.textType + ", addr1 " + d.textType + ", city " + d.textType + ", state " + d.textType +
                             ", zip " + d.textType + ", weight " + d.decimalType + ", mail_class " + d.textType +
                             ", tracking " + d.textType + ", postage " + d.decimalType + ", printed_class " +
                             d.textType + ")"))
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
    void Configure(const std::string& output, bool orderNamesItsClass = false) {
        testsupport::WriteDatabaseRoadSettings(output);
        dbtest::RoadMap lookup = {{"ToName", "ToAddress1", "ToCity", "ToState", "ToPostalCode", "Weight"},
                                  {"ship_name", "addr1", "city", "state", "zip", "weight"}};
        if (orderNamesItsClass) {
            lookup.fields.push_back("MailClass");
            lookup.columns.push_back("mail_class");
        }
        ASSERT_TRUE(dbtest::SaveRoadLookup(GetParam().dsn, kTable, lookup, true));
        ASSERT_TRUE(dbtest::SaveRoadPostBack(GetParam().dsn, kTable,
                                             {{"ReferenceID", "PIC", "FinalPostage", "MailClass"},
                                              {"order_no", "tracking", "postage", "printed_class"}},
                                             false));
    }

    std::string Messages() const {
        std::string all;
        for (const auto& m : run.Messages()) all += m.kind + " " + m.caption + ": " + m.text + "\n";
        return all;
    }

    // Looks the order up and waits until the screen has priced it; answers
    // the screen's total without its "$".
    std::string LookUp(HWND screen, const char* order) {
        EXPECT_TRUE(testsupport::LookUpOrder(screen, order) &&
                    testsupport::WaitFor([&] { return IsWindowEnabled(GetDlgItem(screen, kProcessShipment)) != FALSE; },
                                         kLimit))
            << order << "\n" << Messages();
        return testsupport::ScreenTotal(screen);
    }

    // Prints what the screen shows; answers the order's row (tracking,
    // postage, printed class) once the post-back wrote it.
    std::vector<std::string> Print(HWND screen, const char* order) {
        testsupport::PressButton(screen, kProcessShipment);
        std::vector<std::vector<std::string>> rows;
        const bool posted = testsupport::WaitFor(
            [&] {
                rows = db->Query(std::string("SELECT tracking, postage, printed_class FROM ") + kTable +
                                 " WHERE order_no = '" + order + "'");
                return rows.size() == 1 && rows[0][0] != "<NULL>";
            },
            kLimit);
        EXPECT_TRUE(posted) << order << "\n" << Messages() << run.DebugLog();
        return posted ? rows[0] : std::vector<std::string>(3);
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

    const std::string total = LookUp(screen, "R-77");
    const std::vector<std::string> row = Print(screen, "R-77");
    EXPECT_EQ(0u, row[0].find("9400")) << row[0];
    EXPECT_DOUBLE_EQ(std::atof(total.c_str()), std::atof(row[1].c_str())) << "screen " << total << ", row " << row[1];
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

// Each class printed at the total the screen showed for it, services
// included, and each label with a tracking number of its own.
class ClassPostage : public PostBackRoad {};

TEST_P(ClassPostage, EachClassIsChargedTheScreensTotal) {    const struct {
        const char* order;
        const char* mailClass;
        const char* pounds;
        const char* zip;
    } cases[] = {
        {"C-1", "Priority Mail", "2", "30301"},
        {"C-2", "First Class Parcel", "0.5", "94105"},
        {"C-3", "Parcel Select", "7.25", "60601"},
        {"C-4", "Retail Ground", "3", "98101"},
    };
    for (const auto& c : cases)
        ASSERT_TRUE(db->Exec(std::string("INSERT INTO ") + kTable +
                             " (order_no, ship_name, addr1, city, state, zip, weight, mail_class) VALUES ('" +
                             c.order + "', 'Pat Smith', '1 Main St', 'Town', 'XX', '" + c.zip + "', " + c.pounds +
                             ", '" + c.mailClass + "')"))
            << db->Error();
    run.InstallLabelProgram();
    const std::string output = run.root + "output\\";
    CreateDirectoryA(output.c_str(), nullptr);
    Configure(output, true);

    ASSERT_TRUE(run.Start());
    HWND screen = run.WaitForWindow(kTitle, kLimit);
    ASSERT_NE(nullptr, screen) << run.DebugLog();
    std::set<std::string> trackingNumbers;
    for (const auto& c : cases) {
        ASSERT_TRUE(testsupport::WaitFor([&] { return testsupport::OtherItemText(screen, kIdleGate) == "Clear"; },
                                         kLimit));
        const std::string total = LookUp(screen, c.order);
        const std::vector<std::string> row = Print(screen, c.order);
        EXPECT_GT(std::atof(total.c_str()), 0.0) << c.mailClass;
        EXPECT_DOUBLE_EQ(std::atof(total.c_str()), std::atof(row[1].c_str()))
            << c.mailClass << " (printed as " << row[2] << "): screen " << total << ", row " << row[1];
        trackingNumbers.insert(row[0]);
    }
    EXPECT_EQ(sizeof cases / sizeof cases[0], trackingNumbers.size());
    EXPECT_EQ("", Messages());

    PostMessageA(screen, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(0u, run.WaitForExit(kLimit));
}

const std::vector<Dialect>& RoadDialects() {
    static const std::vector<Dialect> dialects = {dbtest::DialectNamed("SQLite"), dbtest::DialectNamed("PostgreSQL")};
    return dialects;
}

INSTANTIATE_TEST_SUITE_P(Databases, PostBackRoad, ::testing::ValuesIn(RoadDialects()), dbtest::PrintDialect);
// One database is enough for the prices.
INSTANTIATE_TEST_SUITE_P(Databases, ClassPostage, ::testing::Values(dbtest::DialectNamed("SQLite")),
                         dbtest::PrintDialect);

}  // namespace
