// Process attach: choose the price edition by today's date, remember our own
// folder and read the zone data from it. Always succeeds; without the data
// the zone functions answer "not loaded".
#include "zonekit/DateText.h"
#include "zonekit/ZoneKit.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr long kLastEarlierRateDay = 20060107;

void RememberLoadDirectory(HINSTANCE self) {
    char path[MAX_PATH + 1] = {};
    DWORD n = GetModuleFileNameA(self, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return;
    char* slash = std::strrchr(path, '\\');
    if (!slash) return;
    slash[1] = '\0';
    if (std::strlen(path) < sizeof LoadDirectory) std::strcpy(LoadDirectory, path);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    if (std::atol(dbdate()) > kLastEarlierRateDay) newrates = true;
    RememberLoadDirectory(self);
    bZoneLoaded = LoadZone();
    return TRUE;
}
