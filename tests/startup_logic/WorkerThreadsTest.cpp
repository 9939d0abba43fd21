// Starting and stopping the three worker threads, with stand-in thread
// bodies and short waits.
#include "app/ServiceCounterThread.h"
#include "app/WorkerThreads.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// The worker threads write these flags while the test thread reads them, so they are atomic.
std::atomic<int> g_monitorEnded{0}, g_connectorEnded{0}, g_counterEndedAfterBoth{0};
// Stays -1 until StuckCounter has tried its event, then holds 1 if SetEvent worked and 0 if it
// failed.
std::atomic<int> g_counterSawEventsOpen{-1};
HANDLE g_gate = nullptr;  // holds a stuck thread until the test lets it go

// Opens the stop event by name, so the event has to exist before a worker gets here. If it does
// not, the thread ends at once with code 1 instead of waiting.
DWORD WaitForStop() {
    HANDLE stop = OpenEventA(SYNCHRONIZE, FALSE, "Local\\QuenloftShipperStopEvent");
    if (!stop) return 1;
    WaitForSingleObject(stop, INFINITE);
    CloseHandle(stop);
    return 0;
}

DWORD WINAPI Monitor(LPVOID) {
    const DWORD code = WaitForStop();
    g_monitorEnded = 1;
    return code;
}

DWORD WINAPI Connector(LPVOID) {
    const DWORD code = WaitForStop();
    g_connectorEnded = 1;
    return code;
}

// Wakes on whichever of the two events is set first and records whether both other workers had
// already ended by then. That is how the stop order becomes visible to the test.
DWORD WINAPI Counter(LPVOID) {
    WaitForMultipleObjects(2, g_CounterEvents, FALSE, INFINITE);
    g_counterEndedAfterBoth = g_monitorEnded && g_connectorEnded;
    return 0;
}

// Ignores every stop; once let go it still uses what it was given.
DWORD WINAPI Stuck(LPVOID) {
    WaitForSingleObject(g_gate, INFINITE);
    return 0;
}

DWORD WINAPI StuckCounter(LPVOID) {
    WaitForSingleObject(g_gate, INFINITE);
    // SetEvent fails on a closed or null handle, so its result shows whether the events outlived
    // Stop.
    g_counterSawEventsOpen = SetEvent(g_CounterEvents[1]) ? 1 : 0;
    return 0;
}

class Workers : public ::testing::Test {
protected:
    // The globals outlive each test, so they are reset here. The gate is manual-reset and starts
    // closed; once set it stays open.
    void SetUp() override {
        g_monitorEnded = g_connectorEnded = g_counterEndedAfterBoth = 0;
        g_counterSawEventsOpen = -1;
        g_gate = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    }
    void TearDown() override { CloseHandle(g_gate); }

    static WorkerWaits Short() {
        WorkerWaits waits;
        waits.monitor = 50;
        waits.connector = 50;
        waits.counter = 80;
        return waits;
    }
};

TEST_F(Workers, StopEndsMonitorAndConnectorBeforeTheUsageReport) {
    WorkerThreads workers(WorkerEntries{Counter, Monitor, Connector}, WorkerWaits{});
    workers.Start();
    ASSERT_NE(nullptr, g_CounterEvents[0]);
    ASSERT_NE(nullptr, g_CounterEvents[1]);
    ASSERT_NE(nullptr, workers.CounterThread());
    // A thread handle is signalled when its thread ends, so a time-out means that the monitor is
    // still running.
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(workers.MonitorThread(), 50)) << "ran before the stop";

    EXPECT_TRUE(workers.Stop());
    EXPECT_TRUE(g_monitorEnded && g_connectorEnded);
    EXPECT_EQ(1, g_counterEndedAfterBoth.load());
    EXPECT_EQ(nullptr, g_CounterEvents[0]);
    EXPECT_EQ(nullptr, g_CounterEvents[1]);
    EXPECT_EQ(nullptr, workers.MonitorThread());
}

TEST_F(Workers, AThreadThatDoesNotEndIsLeftWhole) {
    WorkerThreads workers(WorkerEntries{Counter, Stuck, Connector}, Short());
    workers.Start();
    const DWORD start = GetTickCount();
    EXPECT_FALSE(workers.Stop());
    // The unsigned subtraction stays right even if the tick count wraps between the two readings.
    EXPECT_LT(GetTickCount() - start, 3000u);
    // The others still stopped, the usage report too.
    EXPECT_EQ(1, g_connectorEnded.load());
    EXPECT_EQ(nullptr, g_CounterEvents[0]);
    // The stuck thread's handle is still open and usable.
    HANDLE stuck = workers.MonitorThread();
    ASSERT_NE(nullptr, stuck);
    SetEvent(g_gate);
    // Waiting for the thread to end also keeps TearDown from closing g_gate while Stuck still
    // waits on it.
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(stuck, testsupport::kPatience));
    CloseHandle(stuck);
}

TEST_F(Workers, AUsageReportThatDoesNotEndKeepsItsEvents) {
    WorkerThreads workers(WorkerEntries{StuckCounter, Monitor, Connector}, Short());
    workers.Start();
    EXPECT_FALSE(workers.Stop());
    ASSERT_NE(nullptr, g_CounterEvents[0]);
    ASSERT_NE(nullptr, g_CounterEvents[1]);
    SetEvent(g_gate);
    HANDLE counter = workers.CounterThread();
    ASSERT_NE(nullptr, counter);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(counter, testsupport::kPatience));
    EXPECT_EQ(1, g_counterSawEventsOpen.load()) << "the thread met a closed event";
    CloseHandle(counter);
    // The loop variable is a reference, so the null lands in the global array and no closed handle
    // is left there for a later test.
    for (HANDLE& event : g_CounterEvents) {
        CloseHandle(event);
        event = nullptr;
    }
}

}  // namespace
