#pragma once
// The exports of zonekit.dll: C calling convention, bool is one byte. Callers
// that bind them by name use these pointer types.

extern "C" {
using GetZoneProc = int(__cdecl*)(char* origZIP3, char* destZIP3, int* zone, bool* bIntraBMC);
using GetDomesticRateProc = int(__cdecl*)(char* originZIP, char* destZIP, int ratetype, int weightoz,
                                          bool oversize, bool machinable, int* zone, int* postage,
                                          int* maxweightlbs, bool* IntraBMC);
using GetRateProc = int(__cdecl*)(char* country, int ratetype, int weightoz, bool oversize, int* zone,
                                  int* postage, int* maxweightlbs);
using Use2006RatesProc = bool(__cdecl*)();
}

// Result codes of every export.
enum ZoneKitResult {
    ZK_OK = 0,
    ZK_UNKNOWN_COUNTRY = -1,
    ZK_NO_SERVICE = -2,
    ZK_TOO_HEAVY = -3,
    ZK_BAD_ZONE = -4,
    ZK_NO_ZONE_DATA = -5,
};

static_assert(sizeof(bool) == 1, "zonekit passes bool as one byte");
