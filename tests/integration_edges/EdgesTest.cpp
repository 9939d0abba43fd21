// The lookup and the post-back at the order database's edges, where the
// network fails between the program and MariaDB (a relay of the tests' own
// drops, hangs or refuses): what the operator is told, what the table holds
// and how long the calling thread (the screen's) was kept. The time-outs are
// shortened here.
#include "framework/Odbc.h"
#include "integration/CLookup.h"
#include "integration/CPostBack.h"
#include "integration/OrderDatabase.h"
#include "integration/PendingLogOns.h"
#include "tests/integration_support/DbServers.h"
#include "tests/integration_support/IntegrationSandbox.h"
#include "tests/integration_support/OrderDatabases.h"
#include "tests/integration_support/Relay.h"
#include "tests/integration_support/RepairBox.h"
#include "tests/integration_support/RoadSettings.h"
#include "tests/support/ComEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TextSearch.h"
#include "tests/support/Waiting.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using dbtest::Relay;
using dbtest::Since;
using testsupport::Contains;
using testsupport::Occurrences;

namespace {

const unsigned kLogin = 3, kQuery = 4;  // seconds
// Beyond a time-out: the threads' start and end under Wine on a busy machine.
const unsigned long kSlack = 5000;
const char kTable[] = "edge_orders";

// The output file is read through MSXML.
::testing::Environment* const kCom = ::testing::AddGlobalTestEnvironment(new testsupport::ComEnvironment);

std::string Output(const std::string& reference) {
    return "<Zarvel><Package><ReferenceID>" + reference + "</ReferenceID><ToName>Ann Lee</ToName><PIC>9400" +
           reference.substr(2) + "</PIC><FinalPostage>8.95</FinalPostage></Package></Zarvel>";
}

class Edges : public ::testing::Test {
protected:
    void SetUp() override {
        OrderDatabase::SetTimeouts(kLogin, kQuery);
        // A log-on an earlier case left hanging ended with its relay.
        pendinglogons::Answered(Relay::DataSource());
        sandbox.reset(new dbtest::IntegrationSandbox("edges_test"));
        db.reset(new dbtest::Database(dbtest::DialectNamed("MariaDB")));
        ASSERT_TRUE(db->IsOpen()) << db->Error();
        db->DropTable(kTable);
        ASSERT_TRUE(db->Exec(std::string("CREATE TABLE ") + kTable +
                             " (order_no VARCHAR(20), ship_name VARCHAR(10), tracking VARCHAR(40), "
                             "postage NUMERIC(5,2))"))
            << db->Error();
        ASSERT_TRUE(db->Exec(std::string("INSERT INTO ") + kTable + " (order_no, ship_name) VALUES ('R-1', 'Ann')"));
        ASSERT_TRUE(relay.Start("pass"));
        Configure();
    }
    void TearDown() override {
        relay.Stop();
        if (db) db->DropTable(kTable);
        db.reset();
        sandbox.reset();
        OrderDatabase::SetTimeouts(0, 0);
    }

    void Configure() {
        ASSERT_TRUE(dbtest::SaveRoadPostBack(Relay::DataSource(), kTable,
                                             {{"ReferenceID", "ToName", "PIC", "FinalPostage"},
                                              {"order_no", "ship_name", "tracking", "postage"}},
                                             true));
        ASSERT_TRUE(dbtest::SaveRoadLookup(Relay::DataSource(), kTable, {{"ToName"}, {"ship_name"}}, false));
    }

    long Rows(const std::string& reference) {
        return std::atol(
            db->Value(std::string("SELECT COUNT(*) FROM ") + kTable + " WHERE order_no = ?", {reference}).c_str());
    }

    // The one box of a failed post-back: its reason and what to enter by hand.
    std::string RepairBox(const std::string& reference) {
        const std::string text =
            dbtest::CheckedRepairBox(messages, reference, "9400" + reference.substr(2), "8.95");
        EXPECT_TRUE(Contains(text, "ship_name: Ann Lee")) << text;
        return text;
    }
    std::string Log() const { return testsupport::ReadFileText(sandbox->PostBackLogPath()); }

    std::unique_ptr<dbtest::IntegrationSandbox> sandbox;
    std::unique_ptr<dbtest::Database> db;
    dbtest::MessageCatcher messages;
    Relay relay;
};

// Only a log-in the server refused is tried again with the driver's prompt,
// and that retry is bounded like the first log-on: a connection dropped at
// the greeting is told at once, and a refused log-in whose retry is never
// answered keeps the screen's thread for about two log-in limits.
TEST_F(Edges, LogOnIsToldWithinItsLimitsAndRetriedOnlyAfterARefusedLogIn) {
    HWND screen = CreateWindowA("STATIC", "screen", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, screen);
    struct Case {
        const char* what;
        const char* mode;
        std::string password;
        unsigned long limitMs;
        size_t logOns;  // the second one with the driver's prompt
    } cases[] = {
        {"dropped at the greeting", "drop-greeting-then-hang", dbtest::Password(), kLogin * 1000, 1},
        {"log-in refused, its retry never answered", "pass-then-hang", "wrong", 2 * kLogin * 1000 + kSlack, 2},
    };
    std::vector<fw::ConnectRequest> requests;
    fw::OdbcObserver observer;
    observer.connecting = [&](const fw::ConnectRequest& request) { requests.push_back(request); };
    fw::SetOdbcObserver(observer);
    for (const Case& c : cases) {
        pendinglogons::Answered(Relay::DataSource());
        ASSERT_TRUE(relay.Mode(c.mode)) << c.what;
        requests.clear();
        OrderDatabase database;
        const unsigned long start = GetTickCount();
        EXPECT_FALSE(database.Open(Relay::DataSource(), dbtest::User(), c.password, screen)) << c.what;
        EXPECT_LE(Since(start), c.limitMs) << c.what << ": " << database.GetError();
        EXPECT_NE("", database.GetError()) << c.what;
        ASSERT_EQ(c.logOns, requests.size()) << c.what << ": " << database.GetError();
        EXPECT_EQ(c.logOns == 2 ? SQL_DRIVER_COMPLETE : SQL_DRIVER_NOPROMPT, requests.back().completion) << c.what;
    }
    fw::SetOdbcObserver(fw::OdbcObserver());
    DestroyWindow(screen);
}

// A COMMIT that failed without a definite rollback may have been made: told
// as not known, in the box and the log, with every value. The relay passes
// one COMMIT to the server and drops the connection before its answer; it
// holds another without an answer until the query limit.
TEST_F(Edges, CommitWithoutItsAnswerIsToldAsNotKnown) {
    struct Case {
        const char* mode;
        std::string reference;
        long rowsStored;
    } cases[] = {
        {"lose-commit-answer", "R-2", 1},
        {"hang-commit", "R-3", 0},
    };
    for (const Case& c : cases) {
        messages.messages.clear();
        CPostBack postBack;
        postBack.LoadSettings();
        ASSERT_TRUE(relay.Mode(c.mode)) << c.mode;
        const unsigned long start = GetTickCount();
        EXPECT_FALSE(postBack.Run(Output(c.reference))) << c.mode;
        EXPECT_LE(Since(start), kQuery * 1000 + kSlack) << c.mode;
        const std::string text = RepairBox(c.reference);
        EXPECT_TRUE(Contains(text, "It is not known whether the row was stored: look in the table")) << c.mode << text;
        EXPECT_FALSE(Contains(text, "Nothing was posted back")) << c.mode << text;
        EXPECT_TRUE(Contains(Log(), "result: not known whether the row was stored")) << c.mode << Log();
        EXPECT_EQ(c.rowsStored, Rows(c.reference)) << c.mode;
        ASSERT_TRUE(relay.Mode("pass"));
    }
}

// A log-on never answered nor closed (a host reset leaves that) marks the
// source; the mark lapses, and once the server answers again the lookup
// works without a restart.
TEST_F(Edges, HungLogOnLapsesAndTheSourceIsUsedAgain) {
    CLookup lookup;
    lookup.LoadSettings();
    ASSERT_TRUE(relay.Mode("hang"));
    EXPECT_FALSE(lookup.LookupOdbc("R-1"));
    const unsigned long start = GetTickCount();
    EXPECT_FALSE(lookup.LookupOdbc("R-1"));
    EXPECT_TRUE(Contains(lookup.GetErrorText(), "has not been answered yet")) << lookup.GetErrorText();
    EXPECT_LT(Since(start), kLogin * 1000u);  // skipped, not waited for

    ASSERT_TRUE(relay.Mode("pass"));
    EXPECT_TRUE(testsupport::WaitFor([&] { return lookup.LookupOdbc("R-1"); })) << lookup.GetErrorText();
    EXPECT_EQ("Ann", lookup.GetToName());
}

// When the statement's warnings cannot be read, a changed value cannot be
// ruled out: rolled back and told. When the rollback is refused too, the
// session is closed without a commit and the outcome told as not known.
TEST_F(Edges, UnreadWarningsAndARefusedRollbackStoreNothing) {
    struct Case {
        const char* mode;
        std::string reference;
        const char* told;
    } cases[] = {
        {"refuse:SHOW WARNINGS", "R-4", "Nothing was posted back"},
        {"refuse:SHOW WARNINGS|ROLLBACK", "R-5", "It is not known whether the row was stored"},
    };
    for (const Case& c : cases) {
        messages.messages.clear();
        CPostBack postBack;
        postBack.LoadSettings();
        ASSERT_TRUE(relay.Mode(c.mode)) << c.mode;
        const size_t quitsBefore = Occurrences(Relay::Log(), "client COM_QUIT");
        EXPECT_FALSE(postBack.Run(Output(c.reference))) << c.mode;
        const std::string text = RepairBox(c.reference);
        EXPECT_TRUE(Contains(text, "warnings for the statement could not be read")) << c.mode << text;
        EXPECT_TRUE(Contains(text, c.told)) << c.mode << text;
        // The session has ended at the server: whatever it left is final.
        EXPECT_TRUE(testsupport::WaitFor([&] { return Occurrences(Relay::Log(), "client COM_QUIT") > quitsBefore; }))
            << Relay::Log();
        EXPECT_EQ(0, Rows(c.reference)) << c.mode;
        ASSERT_TRUE(relay.Mode("pass"));
    }
}

}  // namespace
