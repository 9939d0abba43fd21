#pragma once
// Waiting on another process, window, thread or file: every test waits for
// the state it needs, under one generous time-out, so a loaded machine makes
// a run slower, never red. A check that nothing happened waits for a later
// event that proves it would have happened by then.
#include <windows.h>

#include <functional>

namespace testsupport {

// The one time-out of every such wait.
inline constexpr DWORD kPatience = 30000;

// Polls until `condition` holds; false when it still does not after `milliseconds`.
bool WaitFor(const std::function<bool()>& condition, DWORD milliseconds = kPatience);
// The same, running this thread's messages meanwhile, so its own windows answer.
bool PumpUntil(const std::function<bool()>& condition, DWORD milliseconds = kPatience);
// Runs the messages waiting for this thread (posted ones included) as the
// program's own loop does, a form's keys to the form first; waits for no more.
void PumpWaiting();

}  // namespace testsupport
