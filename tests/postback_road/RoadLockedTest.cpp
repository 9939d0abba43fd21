// The order table locked by a second session for 150 s at the print, with
// the program's own time-outs: told within 35 s of the press, the screen
// answers again by then, and after the lock ends the order's row is as the
// box said.
#include "tests/integration_support/DbServers.h"
#include "tests/postback_road/RoadFaults.h"
#include "tests/support/OtherScreen.h"

namespace {

using roadfaults::RoadFaults;


TEST_F(RoadFaults, TableLockedAtThePrintIsToldWithin35Seconds) {
    HWND screen = StartScreen();
    ASSERT_NE(nullptr, screen) << run.DebugLog();
    ASSERT_TRUE(LookUp(screen)) << Messages();
    ASSERT_EQ(0, dbtest::DbServers("lock", {"mariadb", roadfaults::kTable, "150"}));

    testsupport::RecordedMessage box;
    PrintUntilTold(screen, box);
    if (HasFatalFailure()) return;
    EXPECT_NE(std::string::npos, box.text.find("Nothing was posted back")) << box.text;
    EXPECT_NE(std::string::npos, box.text.find("Order number: R-77")) << box.text;

    ASSERT_EQ(0, dbtest::DbServers("unlock"));
    ASSERT_TRUE(ProgramSessionsEnded());
    EXPECT_EQ(1, db->Count(roadfaults::kTable));
    EXPECT_EQ("<NULL>", Tracking());
    PostMessageA(screen, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(0u, run.WaitForExit());
}

}  // namespace
