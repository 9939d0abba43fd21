// The print permission on the built program, driven as an operator and as
// other programs would: an order whose address the service cannot match and
// a large package without its height are greyed and make no label job by any
// command; a failed post-back's box belongs to the screen, which takes no
// input behind it, and the shipment is printed once.
#include "resources/MainDialogIds.h"
#include "standins/webservice/WebServiceStandIn.h"
#include "tests/integration_support/OrderDatabases.h"
#include "tests/integration_support/RoadSettings.h"
#include "tests/support/OtherScreen.h"
#include "tests/support/ShipperRun.h"
#include "tests/support/TestFiles.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using testsupport::ShipperRun;

const char kTitle[] = "Corvana Quenloft Shipper";
const char kOrders[] = "gate_orders";
const char kShipments[] = "gate_shipments";
const DWORD kLimit = testsupport::kPatience;

// Fixture with an order table to look up from, a shipments table to post back to and an archive
// folder in which label jobs are counted. SetUp leaves the program's settings alone: each test
// calls Configure and then StartScreen, and can change the tables or the environment in between.
class PrintGateRoad : public ::testing::Test {
protected:
    void SetUp() override {
        // This comes before the database is opened, so a failure here leaves db null, which
        // TearDown allows for. Configure later writes the same port into AddressServer.
        ASSERT_NE(0, webstandin::ReadPorts().https) << "the web service stand-in is not running";
        db.reset(new dbtest::Database(dbtest::DialectNamed("SQLite")));
        ASSERT_TRUE(db->IsOpen()) << db->Error();
        const dbtest::Dialect& d = dbtest::DialectNamed("SQLite");
        // Tables left by a run that did not reach TearDown would make the CREATE statements fail.
        db->DropTable(kOrders);
        db->DropTable(kShipments);
        ASSERT_TRUE(db->Exec(std::string("CREATE TABLE ") + kOrders + " (order_no " + d.keyType + ", ship_name " +
                             d.textType + ", addr1 " + d.textType + ", city " + d.textType + ", state " + d.textType +
                             ", zip " + d.textType + ", weight " + d.decimalType + ", length " + d.decimalType +
                             ", width " + d.decimalType + ", height " + d.decimalType + ", mail_class " + d.textType +
                             ")"));
        // The stand-in service matches 20001 exactly and finds no match for 20031.
        ASSERT_TRUE(db->Exec(std::string("INSERT INTO ") + kOrders +
                             " VALUES ('1001', 'Avery Sample', '100 Main St', 'Washington', 'DC', '20001', 12, 9, 6, 2, "
                             "'Priority Mail'), ('1004', 'Devon Pine', '57 Pine Ln', 'Washington', 'DC', '20031', 20, "
                             "10, 8, 4, 'Parcel Select')"));
        ASSERT_TRUE(db->Exec(std::string("CREATE TABLE ") + kShipments + " (order_no " + d.keyType + ", tracking " +
                             d.textType + ", postage " + d.decimalType + ")"));
        archive = run.root + "archive\\";
        CreateDirectoryA(archive.c_str(), nullptr);
        // LabelJobs looks for zarvel.log in this same folder. The variable belongs to the test
        // process, so TearDown has to remove it again for the tests that follow.
        SetEnvironmentVariableA("ZARVEL_JOB_ARCHIVE", archive.c_str());
    }
    void TearDown() override {
        // A null value deletes the variable. Both are deleted before the check of db, so a SetUp
        // that failed early leaves nothing set either.
        SetEnvironmentVariableA("ZARVEL_JOB_ARCHIVE", nullptr);
        SetEnvironmentVariableA("QS_TEST_SHOWN_BOX", nullptr);
        if (!db) return;
        db->DropTable(kOrders);
        db->DropTable(kShipments);
    }

    void Configure() {
        run.InstallLabelProgram();
        const std::string output = run.root + "output\\";
        CreateDirectoryA(output.c_str(), nullptr);
        testsupport::WriteDatabaseRoadSettings(output);
        const std::string ini = run.SettingsPath();
        // The test of the unmatched address needs both settings: addresses are checked, and the
        // result of the check is not ignored.
        WritePrivateProfileStringA("Setup", "ValidateAddress", "TRUE", ini.c_str());
        WritePrivateProfileStringA("Setup", "IgnoreAddressResults", "FALSE", ini.c_str());
        WritePrivateProfileStringA("Setup", "AddressServer",
                                   ("127.0.0.1:" + std::to_string(webstandin::ReadPorts().https)).c_str(), ini.c_str());
        WritePrivateProfileStringA("Setup", "AddressSerialNumber", "ACC-1", ini.c_str());
        WritePrivateProfileStringA("Setup", "AddressPassphrase", "secret phrase", ini.c_str());
        const std::string dsn = dbtest::DialectNamed("SQLite").dsn;
        // The two lists pair up by position, ToName with ship_name down to MailClass with
        // mail_class, so a field added to one needs its column at the same place in the other.
        ASSERT_TRUE(dbtest::SaveRoadLookup(dsn, kOrders,
                                           {{"ToName", "ToAddress1", "ToCity", "ToState", "ToPostalCode", "Weight",
                                             "Length", "Width", "Height", "MailClass"},
                                            {"ship_name", "addr1", "city", "state", "zip", "weight", "length", "width",
                                             "height", "mail_class"}},
                                           false));
        // Goes to a table of its own that starts empty, so any row in kShipments after a test came
        // from a post-back.
        ASSERT_TRUE(dbtest::SaveRoadPostBack(
            dsn, kShipments, {{"ReferenceID", "PIC", "FinalPostage"}, {"order_no", "tracking", "postage"}}, true));
    }

    HWND StartScreen() {
        // ASSERT macros cannot be used in a function that returns a value, so failures are
        // recorded with EXPECT and the callers test the handle themselves.
        EXPECT_TRUE(run.Start());
        HWND screen = run.WaitForWindow(kTitle, kLimit);
        EXPECT_NE(nullptr, screen) << run.DebugLog();
        EXPECT_TRUE(Idle(screen));
        return screen;
    }
    bool Idle(HWND screen) const {
        // Polls the text of the gate control in the program's window until it reads "Clear". Tests
        // call this after a change on the screen, since the buttons and counts are only worth
        // reading once the work has ended.
        return testsupport::WaitFor([&] { return testsupport::OtherItemText(screen, IDC_IDLE_GATE) == "Clear"; }, kLimit);
    }
    // The order looked up and priced on the screen.
    void LookUp(HWND screen, const char* order) { ASSERT_TRUE(testsupport::LookUpOrder(screen, order)) << Messages(); }
    // Boxes told so far with this caption.
    size_t Told(const std::string& caption) const {
        size_t told = 0;
        // Each comparison adds 0 or 1. The count runs from the first recorded message, so a caller
        // interested in new boxes takes the number before and compares with it.
        for (const auto& m : run.Messages()) told += m.kind == "box" && m.caption == caption;
        return told;
    }
    size_t LabelJobs() const {
        const std::string log = testsupport::ReadFileText(archive + "zarvel.log");
        // One newline counts as one job, so an empty log gives 0.
        return static_cast<size_t>(std::count(log.begin(), log.end(), '\n'));
    }
    std::string Messages() const {
        std::string all;
        for (const auto& m : run.Messages()) all += m.kind + " " + m.caption + " (" + m.owner + "): " + m.text + "\n";
        return all;
    }
    static bool MenuGreyed(HWND screen) {
        return (GetMenuState(GetMenu(screen), ID_TOOLS_PRINT, MF_BYCOMMAND) & MF_GRAYED) != 0;
    }
    // Every way into a print while the screen refuses it: each is told, none makes a job.
    void EveryRouteRefused(HWND screen) {
        // The greyed controls are checked first, then the commands are sent past them, because
        // greying alone does not stop another program from posting a command.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(screen, IDC_PROCESS_SHIPMENT)));
        EXPECT_TRUE(MenuGreyed(screen));
        const size_t before = Told("Print Postage");
        // WM_COMMAND is posted straight to the screen, so it arrives although the menu item and
        // the button are disabled. The high word tells the routes apart: 0 for a menu item, 1 for
        // an accelerator, BN_CLICKED with the button's handle for a click.
        PostMessageA(screen, WM_COMMAND, MAKEWPARAM(ID_TOOLS_PRINT, 0), 0);  // menu item, tool bar
        PostMessageA(screen, WM_COMMAND, MAKEWPARAM(ID_TOOLS_PRINT, 1), 0);  // Ctrl+P
        PostMessageA(screen, WM_COMMAND, MAKEWPARAM(IDC_PROCESS_SHIPMENT, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(screen, IDC_PROCESS_SHIPMENT)));
        // One box is expected for each of the three commands, so with none told before, the count
        // must reach 3. Waiting for the third also means that LabelJobs is read after all the
        // routes have been answered.
        ASSERT_TRUE(testsupport::WaitFor([&] { return Told("Print Postage") == before + 3; }, kLimit)) << Messages();
        for (const auto& m : run.Messages()) {
            if (m.caption == "Print Postage") {
                EXPECT_EQ("screen", m.owner) << m.text;
            }
        }
        EXPECT_EQ(0u, LabelJobs());
    }

    std::unique_ptr<dbtest::Database> db;
    ShipperRun run;
    std::string archive;
};

TEST_F(PrintGateRoad, AnAddressWithNoMatchMakesNoLabelJob) {
    Configure();
    HWND screen = StartScreen();
    ASSERT_NE(nullptr, screen);
    LookUp(screen, "1004");
    EveryRouteRefused(screen);
    PostMessageA(screen, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(0u, run.WaitForExit(kLimit));
    // Read after the program has ended, so no late post-back can slip in behind the count.
    EXPECT_EQ(0, db->Count(kShipments));
}

// Order 1001 has a matching address and all its sizes, so it can be printed at first. That is
// asserted before the change, which ties the later refusal to the missing height and not to the
// order.
TEST_F(PrintGateRoad, ALargePackageWithoutItsHeightMakesNoLabelJob) {
    Configure();
    HWND screen = StartScreen();
    ASSERT_NE(nullptr, screen);
    LookUp(screen, "1001");
    ASSERT_TRUE(IsWindowEnabled(GetDlgItem(screen, IDC_PROCESS_SHIPMENT))) << Messages();
    // SendMessage returns only when the control has handled the message, so the box is ticked
    // before the height is emptied. Idle then waits for the screen to finish with both changes.
    SendMessageA(GetDlgItem(screen, IDC_LARGE_PACKAGE), BM_CLICK, 0, 0);
    SendMessageA(GetDlgItem(screen, IDC_HEIGHT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    ASSERT_TRUE(Idle(screen));
    EveryRouteRefused(screen);
    PostMessageA(screen, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(0u, run.WaitForExit(kLimit));
}

// The post-back table is gone: the label prints, the post-back fails and
// says so in a real box owned by the screen. Behind it the screen is
// disabled, and neither a click nor a posted Print command prints again.
TEST_F(PrintGateRoad, AFailedPostBacksBoxHoldsTheScreenAndTheShipmentPrintsOnce) {
    Configure();
    // Dropped after Configure, so the saved post-back settings still name the table. The order
    // table stays, and the lookup works as usual.
    ASSERT_TRUE(db->DropTable(kShipments));
    // Holds the caption of the box that is to appear as a real window, which WaitForWindow finds
    // below.
    SetEnvironmentVariableA("QS_TEST_SHOWN_BOX", "Post Back Error");
    HWND screen = StartScreen();
    ASSERT_NE(nullptr, screen);
    LookUp(screen, "1001");
    testsupport::PressButton(screen, IDC_PROCESS_SHIPMENT);

    HWND box = run.WaitForWindow("Post Back Error", kLimit);
    ASSERT_NE(nullptr, box) << Messages() << run.DebugLog();
    EXPECT_EQ(screen, GetWindow(box, GW_OWNER));
    EXPECT_FALSE(IsWindowEnabled(screen));
    // Posted ahead of the OK below. Posted messages are taken in order, so both commands reach the
    // screen while the box is still open.
    PostMessageA(screen, WM_COMMAND, MAKEWPARAM(ID_TOOLS_PRINT, 1), 0);
    PostMessageA(screen, WM_COMMAND, MAKEWPARAM(IDC_PROCESS_SHIPMENT, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(screen, IDC_PROCESS_SHIPMENT)));
    testsupport::PressButton(screen, IDC_PROCESS_SHIPMENT);
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // A second print could only show up once the screen is working again, so the counts wait for
    // the box to go and the screen to be idle.
    ASSERT_TRUE(testsupport::WaitFor([&] { return !IsWindow(box); }, kLimit));
    ASSERT_TRUE(Idle(screen));
    // The commands posted behind the box were dispatched before it closed.
    EXPECT_EQ(1u, LabelJobs()) << Messages();
    // A second print would have failed its post-back too and told a second box. The next check
    // shows that the commands behind the box were dropped without a refusal of their own.
    EXPECT_EQ(1u, Told("Post Back Error"));
    EXPECT_EQ(0u, Told("Print Postage")) << Messages();
    PostMessageA(screen, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(0u, run.WaitForExit(kLimit));
}

}  // namespace
