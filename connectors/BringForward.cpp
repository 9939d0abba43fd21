/*
 * Keeps one process-wide flag, atomic so that threads can share it without a lock.
 */
#include "connectors/BringForward.h"

#include <atomic>

namespace {
std::atomic<bool> g_refused{false};
}

bool IsBringForwardRefused() { return g_refused; }

void SetBringForwardRefused(bool refused) { g_refused = refused; }
