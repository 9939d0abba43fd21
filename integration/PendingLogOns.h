#pragma once
// Data sources with a log-on that was given up and has not ended yet. A
// source whose last log-on still hangs is not tried again until it ends:
// the next lookup, post-back or settings load is told at once instead of
// waiting out another log-in time-out, and no more threads pile up on it.
#include <string>

namespace pendinglogons {

bool IsPending(const std::string& dataSource);
void Add(const std::string& dataSource);
void Remove(const std::string& dataSource);

// The text for a source that is skipped while its log-on hangs.
std::string SkippedText(const std::string& dataSource);
// The text for a log-on given up after `seconds`.
std::string TimedOutText(const std::string& dataSource, unsigned seconds);
// The text for a statement given up after `seconds`.
std::string QueryTimedOutText(unsigned seconds);

}  // namespace pendinglogons
