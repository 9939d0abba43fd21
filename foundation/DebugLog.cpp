#include "foundation/DebugLog.h"

#include "foundation/CSettings.h"
#include "foundation/SettledFileStamp.h"
#include "framework/Seams.h"
#include "framework/StageClock.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace {

// The switch as last read, with the settings file's stamp then: each line
// still follows the file, which is read again only when it changed (or is
// too fresh to tell), not opened once per line.
struct SwitchCache {
    std::mutex lock;
    bool valid = false;
    std::string path;
    SettledFileStamp stamp;
    int enabled = 0;
};

int DebugLogSwitch() {
    // Never destroyed: a worker may still log while the process ends.
    static SwitchCache& cache = *new SwitchCache;
    CSettings settings;
    const std::string path = settings.GetIniPath();
    SettledFileStamp stamp;
    const bool settled = stamp.Take(path);
    std::lock_guard<std::mutex> guard(cache.lock);
    if (cache.valid && settled && cache.path == path && cache.stamp == stamp) return cache.enabled;
    // Stamped before reading: a change in between shows as a new stamp next time.
    cache.enabled = settings.IsDebugLogEnabled();
    cache.valid = settled;
    cache.path = path;
    cache.stamp = stamp;
    return cache.enabled;
}

}  // namespace

void WriteDebugLog(const char* text) {
    fw::StageTimer stage("debug log");
    if (DebugLogSwitch() == 0) return;

    FILE* log = std::fopen("juxdebug.log", "a");
    if (log == nullptr) return;
    std::time_t now = fw::CurrentTime();
    char stamp[16] = "";
    if (const std::tm* local = std::localtime(&now)) std::strftime(stamp, sizeof stamp, "%H:%M:%S", local);
    std::fprintf(log, "[%s] %s\n", stamp, text ? text : "");
    std::fclose(log);
}
