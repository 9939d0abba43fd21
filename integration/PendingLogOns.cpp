#include "integration/PendingLogOns.h"

#include <map>
#include <mutex>

namespace pendinglogons {
namespace {

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

std::map<std::string, int>& Pending() {
    static std::map<std::string, int> pending;
    return pending;
}

}  // namespace

bool IsPending(const std::string& dataSource) {
    std::lock_guard<std::mutex> guard(Lock());
    auto found = Pending().find(dataSource);
    return found != Pending().end() && found->second > 0;
}

void Add(const std::string& dataSource) {
    std::lock_guard<std::mutex> guard(Lock());
    ++Pending()[dataSource];
}

void Remove(const std::string& dataSource) {
    std::lock_guard<std::mutex> guard(Lock());
    auto found = Pending().find(dataSource);
    if (found != Pending().end() && --found->second <= 0) Pending().erase(found);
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
