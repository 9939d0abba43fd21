// The thread that makes a session's driver calls: a call that overruns its
// limit is given up without the caller waiting for it, and what the session
// holds is released only after that call has ended and its cancel with it.
#include "integration/DatabaseThread.h"
#include "tests/support/Waiting.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

struct Stuck {
    HANDLE end = CreateEventA(nullptr, TRUE, FALSE, nullptr);  // lets the "driver call" return
    std::atomic<bool> callEnded{false}, cancelled{false}, released{false}, releasedAfterCall{false};
    ~Stuck() { CloseHandle(end); }
};

TEST(DatabaseThread, CallWithinItsLimitRunsOnTheThreadAndReturns) {
    auto thread = std::make_unique<DatabaseThread>();
    auto ran = std::make_shared<DWORD>(0);
    ASSERT_TRUE(thread->Run([ran] { *ran = GetCurrentThreadId(); }, 5000));
    EXPECT_NE(0u, *ran);
    EXPECT_NE(GetCurrentThreadId(), *ran);
    EXPECT_FALSE(thread->GivenUp());
    auto released = std::make_shared<std::atomic<bool>>(false);
    thread->SetRelease([released] { *released = true; });
    thread.reset();
    EXPECT_TRUE(*released);  // a session that ended normally is released before the owner goes on
}

TEST(DatabaseThread, OverrunningCallIsGivenUpAndReleasedOnlyAfterItEnds) {
    auto stuck = std::make_shared<Stuck>();
    auto thread = std::make_unique<DatabaseThread>();
    thread->SetRelease([stuck] {
        stuck->releasedAfterCall = stuck->callEnded.load() && stuck->cancelled.load();
        stuck->released = true;
    });
    const DWORD start = GetTickCount();
    EXPECT_FALSE(thread->Run(
        [stuck] {
            WaitForSingleObject(stuck->end, INFINITE);
            stuck->callEnded = true;
        },
        300));
    EXPECT_LT(GetTickCount() - start, 5000u);
    EXPECT_TRUE(thread->GivenUp());
    EXPECT_FALSE(thread->Run([] {}, 300));  // nothing more runs on a thread given up
    thread->Cancel([stuck] { stuck->cancelled = true; });
    thread.reset();  // does not wait for the stuck call
    EXPECT_FALSE(stuck->released);

    SetEvent(stuck->end);
    ASSERT_TRUE(testsupport::WaitFor([&] { return stuck->released.load(); }));
    EXPECT_TRUE(stuck->releasedAfterCall);
}

}  // namespace
