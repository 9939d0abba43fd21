// The thread that makes a session's driver calls: a call that overruns its
// limit is given up without the caller waiting for it, and what the session
// holds is released only after that call has ended and its cancel with it.
// Threads are kept for later sessions, but one serves another session only
// after its own session's release has run.
#include "integration/DatabaseThread.h"
#include "tests/support/Waiting.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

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

// Numbers each thread the first time it asks: unlike thread ids, which the
// system hands out again, a number is never given to a second thread.
unsigned ThisThread() {
    static std::atomic<unsigned> last{0};
    thread_local unsigned mine = ++last;
    return mine;
}

// The thread a call ran on, or 0 when it did not run within the limit.
unsigned ThreadOfCall(DatabaseThread& thread, DWORD limitMs = testsupport::kPatience) {
    auto ran = std::make_shared<unsigned>(0);
    return thread.Run([ran] { *ran = ThisThread(); }, limitMs) ? *ran : 0;
}

// Sessions that keep every idle thread busy, so that each later session's
// thread is either a new one or one that came back.
std::vector<std::unique_ptr<DatabaseThread>> TakeEveryIdleThread() {
    std::vector<std::unique_ptr<DatabaseThread>> busy;
    for (size_t i = 0; i < DatabaseThread::kIdleThreads; ++i) {
        busy.push_back(std::make_unique<DatabaseThread>());
        ThreadOfCall(*busy.back());
    }
    return busy;
}

TEST(DatabaseThread, ThreadOfAnEndedSessionServesTheNext) {
    auto busy = TakeEveryIdleThread();
    ASSERT_EQ(0u, DatabaseThread::IdleThreads());
    unsigned first = 0;
    {
        DatabaseThread session;
        first = ThreadOfCall(session);
    }
    ASSERT_NE(0u, first);
    ASSERT_TRUE(testsupport::WaitFor([] { return DatabaseThread::IdleThreads() == 1; }));
    DatabaseThread next;
    EXPECT_EQ(first, ThreadOfCall(next));
}

TEST(DatabaseThread, ThreadOfAGivenUpCallServesAgainOnlyAfterItsRelease) {
    auto busy = TakeEveryIdleThread();
    auto stuck = std::make_shared<Stuck>();
    HANDLE releaseMayEnd = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    auto stuckThread = std::make_shared<std::atomic<unsigned>>(0);
    auto releasing = std::make_shared<std::atomic<bool>>(false);
    {
        DatabaseThread session;
        session.SetRelease([stuck, releasing, releaseMayEnd] {
            *releasing = true;
            WaitForSingleObject(releaseMayEnd, INFINITE);
            stuck->released = true;
        });
        EXPECT_FALSE(session.Run(
            [stuck, stuckThread] {
                *stuckThread = ThisThread();
                WaitForSingleObject(stuck->end, INFINITE);
            },
            300));
    }
    ASSERT_TRUE(testsupport::WaitFor([&] { return stuckThread->load() != 0; }));

    // The given-up call holds its thread, not the next session.
    DatabaseThread whileStuck;
    const unsigned other = ThreadOfCall(whileStuck);
    EXPECT_NE(0u, other);
    EXPECT_NE(stuckThread->load(), other);

    // Its call has ended but its release still runs: the thread is not back.
    SetEvent(stuck->end);
    ASSERT_TRUE(testsupport::WaitFor([&] { return releasing->load(); }));
    DatabaseThread whileReleasing;
    const unsigned another = ThreadOfCall(whileReleasing);
    EXPECT_NE(0u, another);
    EXPECT_NE(stuckThread->load(), another);
    EXPECT_EQ(0u, DatabaseThread::IdleThreads());

    SetEvent(releaseMayEnd);
    ASSERT_TRUE(testsupport::WaitFor([] { return DatabaseThread::IdleThreads() == 1; }));
    EXPECT_TRUE(stuck->released);
    DatabaseThread afterRelease;
    EXPECT_EQ(stuckThread->load(), ThreadOfCall(afterRelease));
    CloseHandle(releaseMayEnd);
}

}  // namespace
