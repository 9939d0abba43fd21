// The lookup and post-back objects the screen holds, against servers under
// faults: a table locked by a second session, a server frozen (SIGSTOP), a
// MariaDB left non-strict, a data source that is down, a dropped column.
// Each case times how long the calling thread (the screen's) was kept. The
// time-outs are shortened here; test_postback_road_frozen and
// test_postback_road_locked hold the program's own.
#include "integration/CLookup.h"
#include "integration/CPostBack.h"
#include "integration/OrderDatabase.h"
#include "tests/integration_support/DbServers.h"
#include "tests/integration_support/IntegrationSandbox.h"
#include "tests/integration_support/OrderDatabases.h"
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

using dbtest::Dialect;
using dbtest::Since;
using testsupport::Contains;

namespace {

const unsigned kLogin = 3, kQuery = 4;  // seconds
// Beyond a time-out: the threads' start and end under Wine on a busy machine.
const unsigned long kSlack = 5000;
const char kTable[] = "fault_orders";
const char kLongName[] = "Bartholomew Longname-Smithers";

// The output file is read through MSXML.
::testing::Environment* const kCom = ::testing::AddGlobalTestEnvironment(new testsupport::ComEnvironment);

std::string Output(const std::string& reference, const std::string& name = "Ann Lee",
                   const std::string& postage = "8.95") {
    return "<Zarvel><Package><ReferenceID>" + reference + "</ReferenceID><ToName>" + name + "</ToName><PIC>9400" +
           reference.substr(2) + "</PIC><FinalPostage>" + postage + "</FinalPostage></Package></Zarvel>";
}

std::string Server(const Dialect& d) {
    return d.name == "MariaDB" ? "mariadb" : "postgres";
}

class Faults : public ::testing::TestWithParam<Dialect> {
protected:
    void SetUp() override {
        OrderDatabase::SetTimeouts(kLogin, kQuery);
        sandbox.reset(new dbtest::IntegrationSandbox("faults_test"));
        db.reset(new dbtest::Database(GetParam()));
        ASSERT_TRUE(db->IsOpen()) << db->Error();
        db->DropTable(kTable);
        ASSERT_TRUE(db->Exec(std::string("CREATE TABLE ") + kTable + " (order_no VARCHAR(20), ship_name VARCHAR(10), "
                             "tracking VARCHAR(40), postage NUMERIC(5,2))"))
            << db->Error();
        ASSERT_TRUE(db->Exec(std::string("INSERT INTO ") + kTable + " (order_no, ship_name) VALUES ('R-1', 'Ann')"));
    }
    void TearDown() override {
        dbtest::DbServers("thaw", {Server(GetParam())});
        dbtest::DbServers("unlock");
        if (db) db->DropTable(kTable);
        db.reset();
        sandbox.reset();
        OrderDatabase::SetTimeouts(0, 0);
    }

    void Configure(bool insert, const std::string& dataSource = "",
                   const std::vector<std::string>& columns = {"order_no", "ship_name", "tracking", "postage"}) {
        const std::string source = dataSource.empty() ? GetParam().dsn : dataSource;
        ASSERT_TRUE(dbtest::SaveRoadPostBack(source, kTable, {{"ReferenceID", "ToName", "PIC", "FinalPostage"}, columns},
                                             insert));
        ASSERT_TRUE(dbtest::SaveRoadLookup(source, kTable, {{"ToName"}, {"ship_name"}}, false));
    }

    long Rows(const std::string& where) {
        return std::atol(db->Value(std::string("SELECT COUNT(*) FROM ") + kTable + " WHERE " + where).c_str());
    }

    // The box of a failed post-back: an error, and what to enter by hand.
    void ExpectRepairBox(const std::string& reference, const std::string& postage = "8.95") {
        if (dbtest::CheckedRepairBox(messages, reference, "9400" + reference.substr(2), postage).empty()) return;
        const std::string log = testsupport::ReadFileText(sandbox->PostBackLogPath());
        EXPECT_TRUE(Contains(log, "order " + reference)) << log;
        EXPECT_TRUE(Contains(log, "9400" + reference.substr(2))) << log;
        EXPECT_TRUE(Contains(log, postage)) << log;
        EXPECT_TRUE(Contains(log, "result: not posted back")) << log;
    }

    std::unique_ptr<dbtest::IntegrationSandbox> sandbox;
    std::unique_ptr<dbtest::Database> db;
    dbtest::MessageCatcher messages;
};

// A second session holds the table locked far past the query time-out: the
// post-back is told within it, and the row it said it did not write never
// appears once the lock has ended.
TEST_P(Faults, LockedTableIsToldWithinTheQueryTimeOutAndNothingLandsLater) {
    Configure(true);
    CPostBack postBack;
    postBack.LoadSettings();
    ASSERT_EQ(0, dbtest::DbServers("lock", {Server(GetParam()), kTable, "150"}));

    const unsigned long start = GetTickCount();
    EXPECT_FALSE(postBack.Run(Output("R-1")));
    EXPECT_LE(Since(start), kQuery * 1000 + kSlack);
    ExpectRepairBox("R-1");
    EXPECT_TRUE(Contains(messages.messages[0].text, "Nothing was posted back")) << messages.All();

    ASSERT_EQ(0, dbtest::DbServers("unlock"));
    messages.messages.clear();
    ASSERT_TRUE(postBack.Run(Output("R-2"))) << messages.All();
    EXPECT_EQ(1, Rows("order_no = 'R-2'"));
    EXPECT_EQ(0, Rows("tracking = '94001'"));
}

// Frozen at start-up: the settings loads are bounded, the lookup and the
// post-back say the source could not be reached, and once the server
// answers again the lookup works without a restart.
TEST_P(Faults, FrozenServerIsToldWithinTheLogInTimeOut) {
    Configure(false);
    ASSERT_EQ(0, dbtest::DbServers("freeze", {Server(GetParam())}));
    CPostBack postBack;
    CLookup lookup;
    unsigned long start = GetTickCount();
    postBack.LoadSettings();
    lookup.LoadSettings();
    EXPECT_LE(Since(start), 2 * kLogin * 1000 + kSlack);

    start = GetTickCount();
    EXPECT_FALSE(lookup.LookupOdbc("R-1"));
    EXPECT_LE(Since(start), kLogin * 1000 + kSlack);
    EXPECT_EQ(0u, lookup.GetErrorText().find("Unable to open data source.")) << lookup.GetErrorText();

    start = GetTickCount();
    EXPECT_FALSE(postBack.Run(Output("R-1")));
    EXPECT_LE(Since(start), kLogin * 1000 + kSlack);
    ExpectRepairBox("R-1");
    EXPECT_EQ(0u, messages.messages[0].text.find("Unable to open data source.")) << messages.All();
    // The map's values come from the settings file when the table was not read.
    EXPECT_TRUE(Contains(messages.messages[0].text, "ship_name: Ann Lee")) << messages.All();

    ASSERT_EQ(0, dbtest::DbServers("thaw", {Server(GetParam())}));
    EXPECT_TRUE(testsupport::WaitFor([&] { return lookup.LookupOdbc("R-1"); })) << lookup.GetErrorText();
    EXPECT_EQ("Ann", lookup.GetToName());
    EXPECT_EQ(0, Rows("tracking IS NOT NULL"));
}

// A server left non-strict would cut a long name and clamp a large number:
// each is a failed post-back, told with its values, and the table keeps no
// changed value.
TEST_P(Faults, ValueTheDatabaseWouldChangeIsAFailedPostBack) {
    std::string mode;
    if (GetParam().name == "MariaDB") {
        mode = db->Value("SELECT @@GLOBAL.sql_mode");
        ASSERT_EQ(0, dbtest::DbServers("sql-mode", {""}));
    }
    Configure(true);
    CPostBack postBack;
    postBack.LoadSettings();
    struct Case {
        const char* what;
        std::string name, postage, told;
    };
    const std::vector<Case> cases = {
        {"too long a name", kLongName, "8.95", kLongName},
        {"out-of-range postage", "Ann Lee", "1040.0", "1040.0"},
        // PostgreSQL rounds extra places without a word: refused before it is sent.
        {"rounded postage", "Ann Lee", "0.573", "holds 2"},
    };
    for (const Case& c : cases) {
        messages.messages.clear();
        EXPECT_FALSE(postBack.Run(Output("R-7", c.name, c.postage))) << c.what;
        ASSERT_EQ(1u, messages.messages.size()) << c.what << messages.All();
        EXPECT_TRUE(Contains(messages.messages[0].text, c.told)) << c.what << ": " << messages.All();
        EXPECT_TRUE(Contains(messages.messages[0].text, "The label was printed")) << messages.All();
    }
    if (!mode.empty()) {
        EXPECT_EQ(0, dbtest::DbServers("sql-mode", {mode}));
    }
    EXPECT_EQ(0, Rows("order_no = 'R-7'"));
    EXPECT_EQ(0, Rows("ship_name = 'Bartholome' OR postage = 999.99 OR postage = 0.57"));
}

// With a mapped name that differs from its column only in case, the
// settings load asks the source how it reads the name. Behind a lock that
// question is bounded like the lookup's own statements and cancelled when
// given up: each load is told as a time-out naming the table, never as a
// missing column, and none leaves a session of the program waiting.
TEST_P(Faults, ColumnMatchBehindALockIsToldAsATimeOutAndLeavesNoSessionWaiting) {
    Configure(false, "", {"ORDER_NO", "Ship_Name", "Tracking", "POSTAGE"});
    ASSERT_EQ(0, dbtest::DbServers("lock", {Server(GetParam()), kTable, "150"}));
    CPostBack postBack;
    for (int load = 1; load <= 3; ++load) {
        const unsigned long start = GetTickCount();
        postBack.LoadSettings();
        EXPECT_LE(Since(start), kQuery * 1000 + kSlack) << "load " << load;
    }
    EXPECT_FALSE(postBack.Run(Output("R-1")));  // loads the settings again first
    ASSERT_EQ(1u, messages.messages.size()) << messages.All();
    const std::string& text = messages.messages[0].text;
    EXPECT_TRUE(Contains(text, std::string("\"") + kTable + "\"") && Contains(text, "did not answer in time")) << text;
    EXPECT_FALSE(Contains(text, "missing")) << text;

    const std::string waiting = GetParam().name == "MariaDB"
                                    ? "SELECT COUNT(*) FROM information_schema.processlist WHERE state LIKE "
                                      "'Waiting for table%'"
                                    : "SELECT COUNT(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock'";
    EXPECT_TRUE(testsupport::WaitFor([&] { return db->Value(waiting) == "0"; }))
        << db->Value(waiting) << " sessions of the program still wait at the server";
}

// The data source is down at the print: the box and the post-back log keep
// the tracking number and postage.
TEST_P(Faults, SourceDownAtThePrintKeepsTheValues) {
    ASSERT_EQ(0, dbtest::DbServers("down-dsn", {Server(GetParam()), "QS_Down"}));
    Configure(true, "QS_Down");
    CPostBack postBack;
    postBack.LoadSettings();
    const unsigned long start = GetTickCount();
    EXPECT_FALSE(postBack.Run(Output("R-3")));
    EXPECT_LE(Since(start), 2 * kLogin * 1000 + kSlack);
    ExpectRepairBox("R-3");
    EXPECT_EQ(0u, messages.messages[0].text.find("Unable to open data source.")) << messages.All();
}

// A column dropped after the settings were loaded is refused by the
// database; loaded again, it is told as missing by name, never taken for a
// number.
TEST_P(Faults, DroppedColumnIsToldAsMissing) {
    Configure(false);
    CPostBack postBack;
    postBack.LoadSettings();
    CLookup lookup;
    lookup.LoadSettings();
    ASSERT_TRUE(db->Exec(std::string("ALTER TABLE ") + kTable + " DROP COLUMN postage")) << db->Error();
    EXPECT_FALSE(postBack.Run(Output("R-1")));
    ExpectRepairBox("R-1");

    messages.messages.clear();
    postBack.LoadSettings();
    EXPECT_FALSE(postBack.Run(Output("R-1")));
    ASSERT_EQ(1u, messages.messages.size());
    const std::string& text = messages.messages[0].text;
    EXPECT_TRUE(Contains(text, "\"postage\"") && Contains(text, "missing")) << text;
    EXPECT_FALSE(Contains(text, "not a number")) << text;

    ASSERT_TRUE(db->Exec(std::string("ALTER TABLE ") + kTable + " DROP COLUMN ship_name")) << db->Error();
    lookup.LoadSettings();
    EXPECT_FALSE(lookup.LookupOdbc("R-1"));
    EXPECT_TRUE(Contains(lookup.GetErrorText(), "\"ship_name\"") && Contains(lookup.GetErrorText(), "missing"))
        << lookup.GetErrorText();
}

// Names are matched as the source matches them: MariaDB reads a column's
// name in any case; PostgreSQL reads a quoted name exactly.
TEST_P(Faults, ColumnNamesAreMatchedAsTheSourceMatchesThem) {
    Configure(false, "", {"ORDER_NO", "Ship_Name", "Tracking", "POSTAGE"});
    CPostBack postBack;
    postBack.LoadSettings();
    const bool posted = postBack.Run(Output("R-1"));
    if (GetParam().name == "MariaDB") {
        EXPECT_TRUE(posted) << messages.All();
        EXPECT_EQ(1, Rows("tracking = '94001' AND postage = 8.95"));
    } else {
        EXPECT_FALSE(posted);
        ASSERT_EQ(1u, messages.messages.size());
        EXPECT_TRUE(Contains(messages.messages[0].text, "\"Tracking\"")) << messages.All();
        EXPECT_TRUE(Contains(messages.messages[0].text, "missing")) << messages.All();
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, Faults,
                         ::testing::Values(dbtest::DialectNamed("MariaDB"), dbtest::DialectNamed("PostgreSQL")),
                         dbtest::PrintDialect);

}  // namespace
