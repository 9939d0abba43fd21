#include "integration/DatabaseThread.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A normal session's release (disconnect, free) is quick; the caller does
// not wait longer than this for it.
const DWORD kReleaseWaitMs = 2000;
// How long a message sent to a caller that answers them may wait.
const DWORD kSentMessageSliceMs = 10;

}  // namespace

struct DatabaseThread::State {
    std::mutex mutex;
    std::condition_variable changed;
    std::function<void()> call;
    bool hasCall = false;
    bool callDone = false;
    bool quit = false;
    bool givenUp = false;
    bool released = false;
    std::function<void()> release;
    std::vector<std::thread> cancellers;
};

DatabaseThread::DatabaseThread() : m_state(std::make_shared<State>()) {
    std::thread(Serve, m_state).detach();
}

void DatabaseThread::Serve(std::shared_ptr<State> state) {
    std::unique_lock<std::mutex> lock(state->mutex);
    for (;;) {
        state->changed.wait(lock, [&] { return state->hasCall || state->quit; });
        if (!state->hasCall) break;
        std::function<void()> call = std::move(state->call);
        lock.unlock();
        call();
        call = nullptr;
        lock.lock();
        state->hasCall = false;
        state->callDone = true;
        state->changed.notify_all();
    }
    std::function<void()> release = std::move(state->release);
    std::vector<std::thread> cancellers = std::move(state->cancellers);
    lock.unlock();
    for (std::thread& canceller : cancellers) canceller.join();
    if (release) release();
    lock.lock();
    state->released = true;
    state->changed.notify_all();
}

DatabaseThread::~DatabaseThread() {
    std::unique_lock<std::mutex> lock(m_state->mutex);
    m_state->quit = true;
    m_state->changed.notify_all();
    if (!m_state->givenUp)
        m_state->changed.wait_for(lock, std::chrono::milliseconds(kReleaseWaitMs), [&] { return m_state->released; });
}

bool DatabaseThread::Run(std::function<void()> call, DWORD limitMs, bool answerSentMessages) {
    std::unique_lock<std::mutex> lock(m_state->mutex);
    if (m_state->givenUp || m_state->quit) return false;
    m_state->call = std::move(call);
    m_state->hasCall = true;
    m_state->callDone = false;
    m_state->changed.notify_all();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    const auto slice = answerSentMessages ? std::chrono::milliseconds(kSentMessageSliceMs)
                                          : std::chrono::milliseconds(limitMs);
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) break;
        const auto until = std::min(deadline, now + slice);
        if (m_state->changed.wait_until(lock, until, [&] { return m_state->callDone; })) return true;
        if (!answerSentMessages) continue;
        lock.unlock();
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        lock.lock();
    }
    if (m_state->callDone) return true;
    m_state->givenUp = true;
    return false;
}

bool DatabaseThread::GivenUp() const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->givenUp;
}

void DatabaseThread::Cancel(std::function<void()> cancel) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    if (m_state->released) return;
    m_state->cancellers.emplace_back(std::move(cancel));
}

void DatabaseThread::SetRelease(std::function<void()> release) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->release = std::move(release);
}
