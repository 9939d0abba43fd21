#pragma once
// State shared inside zonekit.dll, and its exports as C functions.
#include "zonekit/ZoneKitApi.h"

constexpr int kZip3Count = 1000;
constexpr int kDestCount = 999;      // destinations 001..999, stored at [d - 1]
constexpr int kLoadDirectorySize = 260;

extern char Matrix[kZip3Count][kDestCount];    // zone characters
extern char IntraBMC[kZip3Count][kDestCount];  // '*': same bulk mail centre
extern bool bZoneLoaded;
extern char LoadDirectory[kLoadDirectorySize];
extern bool newrates;                          // price tables of 2006

// Value of a ZIP3 text: at most its first three characters, blanks skipped,
// an optional sign, then digits up to the first non-digit (none give 0).
int Zip3Value(const char* text);

// Reads "ZONEDATA.TXT" from LoadDirectory into the tables.
bool LoadZone();

extern "C" {
int __cdecl _GetZone(char* origZIP3, char* destZIP3, int* zone, bool* bIntraBMC);
int __cdecl _GetDomesticRate(char* originZIP, char* destZIP, int ratetype, int weightoz, bool oversize,
                             bool machinable, int* zone, int* postage, int* maxweightlbs, bool* IntraBMC);
int __cdecl _GetRate(char* country, int ratetype, int weightoz, bool oversize, int* zone, int* postage,
                     int* maxweightlbs);
bool __cdecl _Use2006Rates();
}
