#pragma once
// What the benchmarks share: a millisecond clock, percentiles, and the totals
// of the stages the program's code marks (framework/StageClock.h), printed as
// "where the time goes".
#include "framework/StageClock.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace bench {

inline double Milliseconds() {
    static const double ticksPerMs = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(frequency.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / ticksPerMs;
}

// The value at fraction p of the sorted values (0.5 the median); 0 for none.
inline double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * values.size()))];
}

inline double Median(std::vector<double> values) { return Percentile(std::move(values), 0.5); }

// Runs the event until the settings the bench just wrote have settled: the
// screen keeps live settings between events only once their file is a few
// seconds old, as it is at an operator's desk (foundation/StampedSections).
template <class Event>
void WarmUpUntilSettingsSettle(Event event) {
    const double settledAt = Milliseconds() + 3500;
    for (int n = 0; n < 10 || Milliseconds() < settledAt; ++n) event(n);
}

// Stage totals in the order the stages were first seen.
inline std::vector<std::pair<std::string, double>>& StageTotals() {
    static std::vector<std::pair<std::string, double>> totals;
    return totals;
}

inline void RecordStage(const char* stage, double milliseconds) {
    for (auto& total : StageTotals())
        if (total.first == stage) {
            total.second += milliseconds;
            return;
        }
    StageTotals().emplace_back(stage, milliseconds);
}

// From here on this thread's marked stages are added up.
inline void StartStages() {
    StageTotals().clear();
    fw::SetStageSink(RecordStage);
}

inline void StopStages() { fw::SetStageSink(nullptr); }

// Each stage's time per event beside the whole time per event; what no stage
// claims is the window messages and the rest (posting, dispatching,
// painting, reading and setting other controls).
inline void PrintStages(const char* label, double totalMs, int events) {
    if (events <= 0 || totalMs <= 0) return;
    std::printf("  where the time goes (%s), per event of %.2f ms:\n", label, totalMs / events);
    double claimed = 0;
    for (const auto& total : StageTotals()) {
        claimed += total.second;
        std::printf("    %-30s %8.3f ms %5.1f %%\n", total.first.c_str(), total.second / events,
                    100.0 * total.second / totalMs);
    }
    const double rest = totalMs - claimed;
    std::printf("    %-30s %8.3f ms %5.1f %%\n", "window messages and the rest", rest / events, 100.0 * rest / totalMs);
}

}  // namespace bench
