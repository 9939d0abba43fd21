/*
 * Puts one order row on a MariaDB server, points the program's lookup and post-back at it, and
 * gives the tests the steps they share for driving the screen and reading the results. The box and
 * the screen's answer are both timed from one press, so they share a single limit. The server's
 * faults are made by the tests themselves, while TearDown lifts them whether the test passed or
 * not. The row and the program's sessions are read over the fixture's own connection, never
 * through the program.
 */
#include "tests/postback_road/RoadFaults.h"

#include "resources/MainDialogIds.h"

#include "tests/integration_support/DbServers.h"
#include "tests/integration_support/RoadSettings.h"
#include "tests/support/OtherScreen.h"
#include "tests/support/TestFiles.h"
#include "tests/support/Waiting.h"

#include <shlobj.h>

#include <cstdlib>

namespace roadfaults {
namespace {

const char kTitle[] = "Corvana Quenloft Shipper";

const dbtest::Dialect& MariaDb() {
    return dbtest::DialectNamed("MariaDB");
}

}  // namespace

void RoadFaults::SetUp() {
    db.reset(new dbtest::Database(MariaDb()));
    ASSERT_TRUE(db->IsOpen()) << db->Error();
    const dbtest::Dialect& d = MariaDb();
    // A run that ended before its TearDown can leave the table behind, and CREATE TABLE would then
    // fail.
    db->DropTable(kTable);
    ASSERT_TRUE(db->Exec(std::string("CREATE TABLE ") + kTable + " (order_no " + d.keyType + ", ship_name " +
                         d.textType + ", addr1 " + d.textType + ", city " + d.textType + ", state " + d.textType +
                         ", zip " + d.textType + ", weight " + d.decimalType + ", tracking " + d.textType +
                         ", postage " + d.decimalType + ")"))
        << db->Error();
    // tracking and postage are not named, so they start as NULL; the tests later read "<NULL>" as
    // proof that nothing was posted back.
    ASSERT_TRUE(db->Exec(std::string("INSERT INTO ") + kTable +
                         " (order_no, ship_name, addr1, city, state, zip, weight) VALUES ('R-77', 'Pat Smith', "
                         "'1 Main St', 'Atlanta', 'GA', '30301', 2)"));
    DeleteFileA(PostBackLog().c_str());
    run.InstallLabelProgram();
    Configure();
}

void RoadFaults::TearDown() {
    // Thawing comes first, because dropping the table needs a server that answers and a table
    // nobody holds locked.
    dbtest::DbServers("thaw", {"mariadb"});
    dbtest::DbServers("unlock");
    if (db) db->DropTable(kTable);
}

void RoadFaults::Configure() {
    const std::string output = run.root + "output\\";
    CreateDirectoryA(output.c_str(), nullptr);
    testsupport::WriteDatabaseRoadSettings(output);
    ASSERT_TRUE(dbtest::SaveRoadLookup(MariaDb().dsn, kTable,
                                       {{"ToName", "ToAddress1", "ToCity", "ToState", "ToPostalCode", "Weight"},
                                        {"ship_name", "addr1", "city", "state", "zip", "weight"}},
                                       true));
    ASSERT_TRUE(dbtest::SaveRoadPostBack(MariaDb().dsn, kTable,
                                         {{"ReferenceID", "PIC", "FinalPostage"}, {"order_no", "tracking", "postage"}},
                                         false));
}

HWND RoadFaults::StartScreen(unsigned long limit) {
    if (!run.Start()) return nullptr;
    return run.WaitForWindow(kTitle, limit);
}

bool RoadFaults::PressLookup(HWND screen) { return testsupport::PressLookup(screen, kOrder); }

bool RoadFaults::LookUp(HWND screen) { return testsupport::LookUpOrder(screen, kOrder); }

void RoadFaults::PrintUntilTold(HWND screen, testsupport::RecordedMessage& box) {
    // Taken before the press, so the time the press itself needs counts too.
    const unsigned long start = GetTickCount();
    testsupport::PressButton(screen, IDC_PROCESS_SHIPMENT);
    // A failed ASSERT leaves only this method, so callers check HasFatalFailure before they use
    // the box.
    ASSERT_TRUE(WaitForBox("Post Back Error", box)) << Messages();
    EXPECT_LE(dbtest::Since(start), kToldWithin);
    EXPECT_TRUE(AnswersBy(screen, start));
}

bool RoadFaults::WaitForBox(const std::string& caption, testsupport::RecordedMessage& box, unsigned long limit) {
    return testsupport::WaitFor(
        [&] {
            for (const auto& message : run.Messages())
                if (message.kind == "box" && message.caption == caption) {
                    box = message;
                    return true;
                }
            return false;
        },
        limit);
}

bool RoadFaults::AnswersBy(HWND screen, unsigned long start) {
    const unsigned long spent = GetTickCount() - start;
    // Keeps the unsigned subtraction below from wrapping. A box told after 20000 ms leaves 15000
    // ms for the answer; at 36000 ms nothing is left.
    if (spent >= kToldWithin) return false;
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(screen, WM_NULL, 0, 0, SMTO_BLOCK, kToldWithin - spent, &result) != 0;
}

bool RoadFaults::ProgramSessionsEnded() {
    return testsupport::WaitFor([&] {
        // A given-up session could still be at work on the row, so the tests wait here before they
        // read it. The fixture's own connection is left out of the count.
        return db->Value("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE USER = ? AND ID <> "
                         "CONNECTION_ID()",
                         {dbtest::User()}) == "0";
    });
}

std::string RoadFaults::Tracking() {
    return db->Value(std::string("SELECT tracking FROM ") + kTable + " WHERE order_no = 'R-77'");
}

std::string RoadFaults::PostBackLog() const {
    char folder[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder);
    return std::string(folder) + "\\Corvana\\Logs\\postback.log";
}

std::string RoadFaults::Messages() const {
    std::string all;
    for (const auto& m : run.Messages()) all += m.kind + " " + m.caption + ": " + m.text + "\n";
    return all;
}

}  // namespace roadfaults
