/*
 * Keeps one map, guarded by one mutex, of the data sources that have a log-on given up while still
 * running. Each entry holds a count of such log-ons and the time until which new ones are refused.
 * TryLogOn tests and renews that time, Add sets it, Answered clears it, and Remove drops the entry
 * once its count runs out.
 */
#include "integration/PendingLogOns.h"

#include <map>
#include <mutex>

namespace pendinglogons {
namespace {

using Clock = std::chrono::steady_clock;

struct Mark {
    int hanging = 0;               // log-ons given up that have not ended
    Clock::time_point blockedUntil;  // no new log-on before this
};

// Built on first use, so a call made during another file's static initialisation still finds it
// constructed.
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

std::map<std::string, Mark>& Marks() {
    static std::map<std::string, Mark> marks;
    return marks;
}

}  // namespace

bool TryLogOn(const std::string& dataSource, std::chrono::milliseconds lapse) {
    std::lock_guard<std::mutex> guard(Lock());
    auto found = Marks().find(dataSource);
    if (found == Marks().end()) return true;
    const Clock::time_point now = Clock::now();
    if (now < found->second.blockedUntil) return false;
    // Renewed under the same lock as the test, so of two callers arriving after the lapse just one
    // gets true.
    found->second.blockedUntil = now + lapse;
    return true;
}

void Add(const std::string& dataSource, std::chrono::milliseconds lapse) {
    std::lock_guard<std::mutex> guard(Lock());
    Mark& mark = Marks()[dataSource];
    ++mark.hanging;
    mark.blockedUntil = Clock::now() + lapse;
}

void Remove(const std::string& dataSource) {
    std::lock_guard<std::mutex> guard(Lock());
    auto found = Marks().find(dataSource);
    // With two log-ons hanging, the first call leaves the count at 1 and the entry in place; the
    // second erases it.
    if (found != Marks().end() && --found->second.hanging <= 0) Marks().erase(found);
}

void Answered(const std::string& dataSource) {
    std::lock_guard<std::mutex> guard(Lock());
    auto found = Marks().find(dataSource);
    // The count stays, since the hung log-ons still run until Remove is called for them.
    if (found != Marks().end()) found->second.blockedUntil = Clock::time_point();
}

std::string SkippedText(const std::string& dataSource) {
    return "The data source \"" + dataSource + "\" could not be reached: an earlier log-on to it has not been "
           "answered yet.";
}

std::string TimedOutText(const std::string& dataSource, unsigned seconds) {
    return "The data source \"" + dataSource + "\" could not be reached: it did not answer the log-on within " +
           std::to_string(seconds) + " seconds.";
}

std::string QueryTimedOutText(unsigned seconds) {
    return "The database did not answer within " + std::to_string(seconds) + " seconds.";
}

}  // namespace pendinglogons
