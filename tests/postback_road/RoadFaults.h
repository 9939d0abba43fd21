#pragma once
// The built program with the database post-back on, against a MariaDB
// server of the test's own that the test freezes or locks: the screen's
// order, its print, the boxes it shows and how long it did not answer. The
// program keeps its own time-outs (15 s log-in, 30 s query).
#include "tests/integration_support/OrderDatabases.h"
#include "tests/support/ShipperRun.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace roadfaults {

// What the operator is promised: told within this long of the press.
const unsigned long kToldWithin = 35000;
const char kTable[] = "road_orders";
const char kOrder[] = "R-77";

class RoadFaults : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The lookup and the post-back on the test table, as the setup dialogs save them.
    void Configure();
    // The screen after start-up, or null.
    HWND StartScreen(unsigned long limit = 60000);
    // Types the order number and presses Lookup once the screen is idle.
    bool PressLookup(HWND screen);
    // Looks the order up and waits until the screen has priced it.
    bool LookUp(HWND screen);
    // The first box with this caption, waiting up to `limit`; false when none came.
    bool WaitForBox(const std::string& caption, testsupport::RecordedMessage& box, unsigned long limit = 60000);
    // Process Shipment pressed: the post-back's box told within the limit,
    // the screen answering again by then.
    void PrintUntilTold(HWND screen, testsupport::RecordedMessage& box);
    // True when the screen's thread answers a message before kToldWithin has
    // passed since `start` (it is asked without regard to its having been
    // busy: a thread kept for seconds counts as hung to the system).
    static bool AnswersBy(HWND screen, unsigned long start);
    // Waits until the program holds no session of its own on the server.
    bool ProgramSessionsEnded();
    std::string Tracking();
    std::string PostBackLog() const;
    std::string Messages() const;

    std::unique_ptr<dbtest::Database> db;
    testsupport::ShipperRun run;
};

}  // namespace roadfaults
