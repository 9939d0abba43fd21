// A source whose log-on was given up is skipped while the mark is fresh; the
// mark lapses so that one new log-on may try (a driver may never return from
// a connection nobody answers), and an answered log-on lifts it.
#include "integration/PendingLogOns.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using std::chrono::milliseconds;
const milliseconds kLong(600000), kShort(200);

TEST(PendingLogOns, FreshMarkSkipsTheSourceAndAnAnswerLiftsIt) {
    EXPECT_TRUE(pendinglogons::TryLogOn("QS_Frozen", kLong));
    pendinglogons::Add("QS_Frozen", kLong);
    pendinglogons::Add("QS_Frozen", kLong);
    EXPECT_FALSE(pendinglogons::TryLogOn("QS_Frozen", kLong));
    EXPECT_TRUE(pendinglogons::TryLogOn("QS_Other", kLong));
    pendinglogons::Remove("QS_Frozen");
    EXPECT_FALSE(pendinglogons::TryLogOn("QS_Frozen", kLong));  // one still hangs
    pendinglogons::Answered("QS_Frozen");
    EXPECT_TRUE(pendinglogons::TryLogOn("QS_Frozen", kLong));
    pendinglogons::Remove("QS_Frozen");
    EXPECT_TRUE(pendinglogons::TryLogOn("QS_Frozen", kLong));
}

TEST(PendingLogOns, LapsedMarkLetsOneLogOnThroughAtATime) {
    pendinglogons::Add("QS_Hung", kShort);  // never ends
    EXPECT_FALSE(pendinglogons::TryLogOn("QS_Hung", kShort));
    ASSERT_TRUE(testsupport::WaitFor([] { return pendinglogons::TryLogOn("QS_Hung", kLong); }));
    // That log-on is under way: the next caller waits for its answer.
    EXPECT_FALSE(pendinglogons::TryLogOn("QS_Hung", kShort));
    pendinglogons::Answered("QS_Hung");
    EXPECT_TRUE(pendinglogons::TryLogOn("QS_Hung", kShort));
}

}  // namespace
