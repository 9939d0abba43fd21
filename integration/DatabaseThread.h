#pragma once
// The thread that makes one database session's driver calls, so that the
// caller can stop waiting for a call that does not end: a server that stops
// answering, a lock held elsewhere, a driver that ignores its time-outs.
// A call that overruns its limit is given up: the caller goes on at once,
// the thread finishes the call whenever the driver returns, and only then
// runs the session's release (frees the handles), so no handle is freed
// while a call may still use it. A call may therefore touch only what it
// holds itself (by value or shared pointer), never the caller's stack.
//
// The threads are kept between sessions: a thread that ended its session
// (its release included) waits, idle, for the next one, a few at most.
// Starting a thread under Wine cost more than a whole SQLite lookup.
#include <windows.h>

#include <functional>
#include <memory>

class DatabaseThread {
public:
    // Takes an idle thread, or starts one when none is idle.
    DatabaseThread();
    // Ends the session after its current call and the release; waits for that
    // only briefly, and not at all once a call was given up.
    ~DatabaseThread();
    DatabaseThread(const DatabaseThread&) = delete;
    DatabaseThread& operator=(const DatabaseThread&) = delete;

    // Runs `call` on the thread. False when it did not end within `limitMs`
    // (or an earlier call was given up): the thread is then given up. With
    // `answerSentMessages` the wait answers messages other threads send to
    // the caller's windows (a dialog the call shows over one of them).
    bool Run(std::function<void()> call, DWORD limitMs, bool answerSentMessages = false);
    bool GivenUp() const;
    // Runs `cancel` on a thread of its own (a driver's cancel may itself wait
    // for the server); the release waits for it.
    void Cancel(std::function<void()> cancel);
    // What the thread runs last, after every call.
    void SetRelease(std::function<void()> release);

    // How many threads wait idle for a session at most, and now.
    static const size_t kIdleThreads = 2;
    static size_t IdleThreads();

private:
    struct State;
    struct Worker;
    struct Pool;
    static Pool& Idle();
    static void Work(std::shared_ptr<Worker> worker);
    static void Serve(State& state);
    static bool Rejoin(const std::shared_ptr<Worker>& worker);
    std::shared_ptr<State> m_state;
};
