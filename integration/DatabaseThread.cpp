#include "integration/DatabaseThread.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace {

// A normal session's release (disconnect, free) is quick; the caller does
// not wait longer than this for it.
const DWORD kReleaseWaitMs = 2000;
// How long a message sent to a caller that answers them may wait.
const DWORD kSentMessageSliceMs = 10;

// Slim locks and condition variables: under Wine they wait on a futex,
// where winpthreads' mutexes and conditions (std::mutex here) cost requests
// to the Wine server, several per call handed over.
class Exclusive {
public:
    explicit Exclusive(SRWLOCK& lock) : m_lock(lock) { AcquireSRWLockExclusive(&m_lock); }
    ~Exclusive() { ReleaseSRWLockExclusive(&m_lock); }
    Exclusive(const Exclusive&) = delete;
    Exclusive& operator=(const Exclusive&) = delete;

private:
    SRWLOCK& m_lock;
};

// With `lock` held: waits on `changed` until `done()` holds; false when it
// still does not after `limitMs` (INFINITE: no limit).
template <typename Done>
bool WaitUntil(CONDITION_VARIABLE& changed, SRWLOCK& lock, DWORD limitMs, Done done) {
    const ULONGLONG start = GetTickCount64();
    while (!done()) {
        DWORD left = INFINITE;
        if (limitMs != INFINITE) {
            const ULONGLONG spent = GetTickCount64() - start;
            if (spent >= limitMs) return false;
            left = static_cast<DWORD>(limitMs - spent);
        }
        SleepConditionVariableSRW(&changed, &lock, left, 0);
    }
    return true;
}

}  // namespace

// One session, shared by its owner and the thread that serves it.
struct DatabaseThread::State {
    SRWLOCK lock = SRWLOCK_INIT;
    CONDITION_VARIABLE changed = CONDITION_VARIABLE_INIT;
    std::function<void()> call;
    bool hasCall = false;
    bool callDone = false;
    bool quit = false;
    bool givenUp = false;
    bool released = false;
    std::function<void()> release;
    std::vector<std::thread> cancellers;
};

// A thread and the session it is handed next; guarded by the pool's lock.
struct DatabaseThread::Worker {
    CONDITION_VARIABLE handed = CONDITION_VARIABLE_INIT;
    std::shared_ptr<State> next;
};

struct DatabaseThread::Pool {
    SRWLOCK lock = SRWLOCK_INIT;
    std::vector<std::shared_ptr<Worker>> idle;
};

DatabaseThread::Pool& DatabaseThread::Idle() {
    // Never destroyed: idle threads wait on it until the process ends.
    static Pool* pool = new Pool;
    return *pool;
}

size_t DatabaseThread::IdleThreads() {
    Pool& pool = Idle();
    Exclusive hold(pool.lock);
    return pool.idle.size();
}

DatabaseThread::DatabaseThread() : m_state(std::make_shared<State>()) {
    Pool& pool = Idle();
    {
        Exclusive hold(pool.lock);
        if (!pool.idle.empty()) {
            std::shared_ptr<Worker> worker = std::move(pool.idle.back());
            pool.idle.pop_back();
            worker->next = m_state;
            WakeConditionVariable(&worker->handed);
            return;
        }
    }
    auto worker = std::make_shared<Worker>();
    worker->next = m_state;
    std::thread(Work, worker).detach();
}

void DatabaseThread::Work(std::shared_ptr<Worker> worker) {
    Pool& pool = Idle();
    for (;;) {
        std::shared_ptr<State> state;
        {
            Exclusive hold(pool.lock);
            WaitUntil(worker->handed, pool.lock, INFINITE, [&] { return worker->next != nullptr; });
            state = std::move(worker->next);
        }
        Serve(*state);
        // Back among the idle before the owner hears of the release, so the
        // owner's next session finds this thread rather than starting one.
        const bool rejoined = Rejoin(worker);
        {
            Exclusive hold(state->lock);
            state->released = true;
            WakeAllConditionVariable(&state->changed);
        }
        if (!rejoined) return;
    }
}

bool DatabaseThread::Rejoin(const std::shared_ptr<Worker>& worker) {
    Pool& pool = Idle();
    Exclusive hold(pool.lock);
    if (pool.idle.size() >= kIdleThreads) return false;
    pool.idle.push_back(worker);
    return true;
}

void DatabaseThread::Serve(State& state) {
    std::function<void()> release;
    std::vector<std::thread> cancellers;
    AcquireSRWLockExclusive(&state.lock);
    for (;;) {
        WaitUntil(state.changed, state.lock, INFINITE, [&] { return state.hasCall || state.quit; });
        if (!state.hasCall) break;
        std::function<void()> call = std::move(state.call);
        ReleaseSRWLockExclusive(&state.lock);
        call();
        call = nullptr;
        AcquireSRWLockExclusive(&state.lock);
        state.hasCall = false;
        state.callDone = true;
        WakeAllConditionVariable(&state.changed);
    }
    release = std::move(state.release);
    cancellers = std::move(state.cancellers);
    ReleaseSRWLockExclusive(&state.lock);
    for (std::thread& canceller : cancellers) canceller.join();
    if (release) release();
}

DatabaseThread::~DatabaseThread() {
    Exclusive hold(m_state->lock);
    m_state->quit = true;
    WakeAllConditionVariable(&m_state->changed);
    if (!m_state->givenUp)
        WaitUntil(m_state->changed, m_state->lock, kReleaseWaitMs, [&] { return m_state->released; });
}

bool DatabaseThread::Run(std::function<void()> call, DWORD limitMs, bool answerSentMessages) {
    Exclusive hold(m_state->lock);
    if (m_state->givenUp || m_state->quit) return false;
    m_state->call = std::move(call);
    m_state->hasCall = true;
    m_state->callDone = false;
    WakeAllConditionVariable(&m_state->changed);
    const auto done = [&] { return m_state->callDone; };
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        const ULONGLONG spent = GetTickCount64() - start;
        if (spent >= limitMs) break;
        const DWORD left = static_cast<DWORD>(limitMs - spent);
        if (WaitUntil(m_state->changed, m_state->lock, answerSentMessages ? std::min(left, kSentMessageSliceMs) : left,
                      done))
            return true;
        if (!answerSentMessages) continue;
        ReleaseSRWLockExclusive(&m_state->lock);
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        AcquireSRWLockExclusive(&m_state->lock);
    }
    if (done()) return true;
    m_state->givenUp = true;
    return false;
}

bool DatabaseThread::GivenUp() const {
    Exclusive hold(m_state->lock);
    return m_state->givenUp;
}

void DatabaseThread::Cancel(std::function<void()> cancel) {
    Exclusive hold(m_state->lock);
    if (m_state->released) return;
    m_state->cancellers.emplace_back(std::move(cancel));
}

void DatabaseThread::SetRelease(std::function<void()> release) {
    Exclusive hold(m_state->lock);
    m_state->release = std::move(release);
}
