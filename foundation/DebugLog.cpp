#include "foundation/DebugLog.h"

#include "foundation/CSettings.h"
#include "framework/Seams.h"
#include "framework/StageClock.h"

#include <cstdio>
#include <ctime>

void WriteDebugLog(const char* text) {
    fw::StageTimer stage("debug log");
    // The switch follows the file at every line; the settings keep it while the file is unchanged.
    CSettings settings;
    if (settings.IsDebugLogEnabled() == 0) return;

    // A full path in the shared data folder, which every user may write:
    // never wherever the current directory happens to be.
    const std::string folder = CSettings::SharedFolder();
    if (folder.empty()) return;
    FILE* log = std::fopen((folder + "\\juxdebug.log").c_str(), "a");
    if (log == nullptr) return;
    std::time_t now = fw::CurrentTime();
    char stamp[16] = "";
    if (const std::tm* local = std::localtime(&now)) std::strftime(stamp, sizeof stamp, "%H:%M:%S", local);
    std::fprintf(log, "[%s] %s\n", stamp, text ? text : "");
    std::fclose(log);
}
