// The order database restarts between two shipments (a night's maintenance,
// a fail-over): the screen's lookup and post-back objects, loaded once, find
// and post the second order as they did the first.
#include "integration/CLookup.h"
#include "integration/CPostBack.h"
#include "tests/integration_support/IntegrationSandbox.h"
#include "tests/integration_support/OrderDatabases.h"
#include "tests/support/ComEnvironment.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Setup, lookup, post-back and the closing query all go by this one name.
const char kTable[] = "restart_orders";
const DWORD kLimit = 60000;  // generous: the machine is shared

// An unset variable and an empty one both come back as an empty string, so callers test only
// empty(); building a std::string from getenv's null would be undefined.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Runs the host's restart script and waits for its done file; the script's
// exit status, or -1 when it never finished.
int RestartPostgres() {
    const std::string dbEnv = Env("QS_DB_ENV"), script = Env("QS_RESTART_POSTGRES");
    if (dbEnv.empty() || script.empty()) return -1;
    const std::string done = dbEnv + "/restart.done";
    // The script is handed the Unix path while the Win32 calls need a drive letter; Wine maps Z:
    // to the Unix root by default, so both names mean one file.
    const std::string doneWindows = "Z:" + done;
    // A done file left by an earlier run would end the wait at once and hand back the old status.
    DeleteFileA(doneWindows.c_str());
    // The quotes keep paths with spaces whole. The string is not const because CreateProcess takes
    // a writable command line.
    std::string command = "/bin/bash \"" + script + "\" \"" + dbEnv + "\" \"" + done + "\"";
    STARTUPINFOA startup = {sizeof startup};
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    // Closing the handles does not stop the script; from here on its end is known only through the
    // done file.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    const DWORD start = GetTickCount();
    while (GetFileAttributesA(doneWindows.c_str()) == INVALID_FILE_ATTRIBUTES) {
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // is 0x20, or 32 ms.
        if (GetTickCount() - start >= kLimit) return -1;
        Sleep(50);
    }
    char status[16] = {};
    HANDLE file = CreateFileA(doneWindows.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD read = 0;
    if (file != INVALID_HANDLE_VALUE) {
        // Reading one byte less than the buffer holds leaves the last zero in place, so atoi finds
        // a terminated string.
        ReadFile(file, status, sizeof status - 1, &read, nullptr);
        CloseHandle(file);
    }
    DeleteFileA(doneWindows.c_str());
    return std::atoi(status);
}

// The element names must match the first list of the post-back field map below. The values go in
// unescaped, so they may hold no markup characters.
std::string Output(const std::string& reference, const std::string& tracking) {
    return "<Zarvel><Package><ReferenceID>" + reference + "</ReferenceID><PIC>" + tracking +
           "</PIC><FinalPostage>8.95</FinalPostage></Package></Zarvel>";
}

TEST(ServerRestart, SecondShipmentIsLookedUpAndPostedBackAfterARestart) {
    dbtest::IntegrationSandbox sandbox("restart_test");
    dbtest::MessageCatcher messages;
    const dbtest::Dialect& postgres = dbtest::DialectNamed("PostgreSQL");
    std::unique_ptr<dbtest::Database> db(new dbtest::Database(postgres));
    ASSERT_TRUE(db->IsOpen()) << db->Error();
    // A run that stopped at a failed ASSERT never reached its own drop, and CREATE TABLE would
    // then fail on the leftover table.
    db->DropTable(kTable);
    ASSERT_TRUE(db->Exec(std::string("CREATE TABLE ") + kTable + " (order_no " + postgres.keyType +
                         ", ship_name " + postgres.textType + ", tracking " + postgres.textType + ", postage " +
                         postgres.decimalType + ")"));
    ASSERT_TRUE(db->Exec(std::string("INSERT INTO ") + kTable + " (order_no, ship_name) VALUES ('R-1', 'Ann')"));
    ASSERT_TRUE(db->Exec(std::string("INSERT INTO ") + kTable + " (order_no, ship_name) VALUES ('R-2', 'Bob')"));
    db.reset();  // the test's own session goes with the restart too

    {
        // The two setup objects end with this block, so the ones used below get their settings
        // through LoadSettings and share no state with these.
        CLookup setup;
        setup.SetDataSource(postgres.dsn);
        setup.SetUsername(dbtest::User());
        setup.SetPassword(dbtest::Password());
        setup.SetTable(kTable);
        setup.SetLookupField("order_no");
        setup.SetFieldMap({"ToName"}, {"ship_name"});
        ASSERT_EQ(1, setup.SaveSettings());
        CPostBack postSetup;
        postSetup.SetDataSource(postgres.dsn);
        postSetup.SetUsername(dbtest::User());
        postSetup.SetPassword(dbtest::Password());
        postSetup.SetTable(kTable);
        // The lists pair up by position: PIC goes to tracking, FinalPostage to postage.
        // ReferenceID carries the order number that tells which row is meant.
        postSetup.SetFieldMap({"ReferenceID", "PIC", "FinalPostage"}, {"order_no", "tracking", "postage"});
        ASSERT_EQ(1, postSetup.SaveSettings());
    }
    // As the screen holds them: loaded once, used for every shipment.
    CLookup lookup;
    lookup.LoadSettings();
    CPostBack postBack;
    postBack.LoadSettings();

    // The first shipment puts both objects to real use before the restart, so whatever they keep
    // from it is in place when the server goes down.
    ASSERT_TRUE(lookup.LookupOdbc("R-1")) << lookup.GetErrorText();
    EXPECT_EQ("Ann", lookup.GetToName());
    ASSERT_TRUE(postBack.Run(Output("R-1", "9400111"))) << messages.All();

    ASSERT_EQ(0, RestartPostgres()) << "the PostgreSQL server did not restart";

    // Nothing is reloaded or rebuilt in between: the same two objects have to cope with the
    // restarted server by themselves.
    ASSERT_TRUE(lookup.LookupOdbc("R-2")) << lookup.GetErrorText();
    EXPECT_EQ("Bob", lookup.GetToName());
    ASSERT_TRUE(postBack.Run(Output("R-2", "9400222"))) << messages.All();
    // A second shipment that succeeds but shows a box on the way fails here.
    EXPECT_TRUE(messages.messages.empty()) << messages.All();

    db.reset(new dbtest::Database(postgres));
    ASSERT_TRUE(db->IsOpen()) << db->Error();
    auto rows = db->Query(std::string("SELECT order_no, tracking, postage FROM ") + kTable + " ORDER BY order_no");
    // Still two rows: posting has to fill in the existing orders, not add new ones. The ORDER BY
    // makes row 0 R-1 and row 1 R-2.
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ("9400111", rows[0][1]);
    EXPECT_EQ("9400222", rows[1][1]);
    // Compared as a number, since the text of a decimal column may carry more digits, as in
    // 8.9500.
    EXPECT_DOUBLE_EQ(8.95, std::atof(rows[1][2].c_str()));
    db->DropTable(kTable);
}

}  // namespace

// The environment must be registered before RUN_ALL_TESTS, which sets it up ahead of the first
// test; GoogleTest owns and deletes it.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new testsupport::ComEnvironment);
    return RUN_ALL_TESTS();
}
