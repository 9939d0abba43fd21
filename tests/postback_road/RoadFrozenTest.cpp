// A MariaDB server that stops answering (frozen with SIGSTOP) at the
// program's start and at the print: the screen comes up and is told within
// 35 s, with the program's own time-outs.
#include "tests/integration_support/DbServers.h"
#include "tests/postback_road/RoadFaults.h"
#include "tests/support/OtherScreen.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TextSearch.h"

namespace {

using roadfaults::RoadFaults;
using dbtest::Since;
using testsupport::Contains;

TEST_F(RoadFaults, FrozenAtStartUpTheScreenComesUpAndTheLookupIsTold) {
    ASSERT_EQ(0, dbtest::DbServers("freeze", {"mariadb"}));
    const unsigned long start = GetTickCount();
    HWND screen = StartScreen();
    ASSERT_NE(nullptr, screen) << run.DebugLog();
    EXPECT_LE(Since(start), roadfaults::kToldWithin) << run.DebugLog();

    ASSERT_TRUE(PressLookup(screen));
    testsupport::RecordedMessage box;
    ASSERT_TRUE(WaitForBox("Lookup", box)) << Messages();
    EXPECT_TRUE(Contains(box.text, "Unable to open data source.")) << box.text;
    EXPECT_TRUE(AnswersBy(screen, GetTickCount()));

    // Answering again, the server serves the next lookup without a restart.
    ASSERT_EQ(0, dbtest::DbServers("thaw", {"mariadb"}));
    ASSERT_TRUE(ProgramSessionsEnded());
    EXPECT_TRUE(LookUp(screen)) << Messages();
    PostMessageA(screen, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(0u, run.WaitForExit());
}

TEST_F(RoadFaults, FrozenAtThePrintIsToldWithTheValuesWithin35Seconds) {
    HWND screen = StartScreen();
    ASSERT_NE(nullptr, screen) << run.DebugLog();
    ASSERT_TRUE(LookUp(screen)) << Messages();
    // The label program charges what the screen priced.
    const std::string postage = testsupport::ScreenTotal(screen);
    ASSERT_FALSE(postage.empty());
    ASSERT_EQ(0, dbtest::DbServers("freeze", {"mariadb"}));

    testsupport::RecordedMessage box;
    PrintUntilTold(screen, box);
    if (HasFatalFailure()) return;
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), box.type & MB_ICONMASK);
    EXPECT_EQ("screen", box.owner);
    EXPECT_TRUE(Contains(box.text, "The label was printed")) << box.text;
    EXPECT_TRUE(Contains(box.text, "Order number: R-77")) << box.text;
    EXPECT_TRUE(Contains(box.text, "Tracking number: 9400")) << box.text;
    EXPECT_TRUE(Contains(box.text, "Postage: " + postage)) << box.text;
    const std::string log = testsupport::ReadFileText(PostBackLog());
    EXPECT_TRUE(Contains(log, "order R-77") && Contains(log, "tracking: 9400") && Contains(log, "postage: " + postage))
        << log;

    // Once the server answers and the given-up log-on has ended, the row is
    // as the box said: nothing was written.
    ASSERT_EQ(0, dbtest::DbServers("thaw", {"mariadb"}));
    ASSERT_TRUE(ProgramSessionsEnded());
    EXPECT_EQ("<NULL>", Tracking());
    PostMessageA(screen, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(0u, run.WaitForExit());
}

}  // namespace
