#pragma once
// Data sources with a log-on that was given up and has not ended yet. While
// such a log-on is fresh the source is not tried again: the next lookup,
// post-back or settings load is told at once instead of waiting out another
// log-in time-out, and no more threads pile up on it. A driver may never
// return from a log-on whose connection is neither answered nor closed, so
// the mark lapses: after `lapse` one new log-on is let through (one at a
// time per source), and a log-on the server answered lifts the mark.
#include <chrono>
#include <string>

namespace pendinglogons {

// True when a log-on to the source may start now. A source whose mark has
// lapsed is let through once: the mark is renewed for the log-on that
// starts, so a second caller waits for its answer.
bool TryLogOn(const std::string& dataSource, std::chrono::milliseconds lapse);
// A log-on was given up while it still runs.
void Add(const std::string& dataSource, std::chrono::milliseconds lapse);
// A log-on that was given up has ended.
void Remove(const std::string& dataSource);
// A log-on was answered (taken or refused): the source is reachable again.
void Answered(const std::string& dataSource);

// The text for a source that is skipped while its log-on hangs.
std::string SkippedText(const std::string& dataSource);
// The text for a log-on given up after `seconds`.
std::string TimedOutText(const std::string& dataSource, unsigned seconds);
// The text for a statement given up after `seconds`.
std::string QueryTimedOutText(unsigned seconds);

}  // namespace pendinglogons
