#include "zonekit/ZoneKit.h"

#include <cctype>
#include <cstdio>
#include <cstring>

char Matrix[kZip3Count][kDestCount];
char IntraBMC[kZip3Count][kDestCount];
bool bZoneLoaded = false;
char LoadDirectory[kLoadDirectorySize];

namespace {

constexpr int kLineBuffer = 2200;

// One line of at most size - 1 characters; the rest of a longer line is
// dropped so that it is never taken for a line of its own. False at the end.
bool ReadLine(std::FILE* file, char* line, int size) {
    if (!std::fgets(line, size, file)) return false;
    size_t len = std::strlen(line);
    if (len > 0 && line[len - 1] != '\n') {
        int c;
        while ((c = std::fgetc(file)) != EOF && c != '\n') {
        }
    }
    return true;
}

// Length of the line's text before its line end.
size_t TextLength(const char* line) {
    return std::strcspn(line, "\r\n");
}

}  // namespace

int Zip3Value(const char* text) {
    char head[4] = {};
    for (int i = 0; i < 3 && text[i]; ++i) head[i] = text[i];
    const char* p = head;
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = (*p++ == '-');
    int value = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) value = value * 10 + (*p++ - '0');
    return negative ? -value : value;
}

bool LoadZone() {
    char path[kLoadDirectorySize + 16];
    std::snprintf(path, sizeof path, "%sZONEDATA.TXT", LoadDirectory);
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;

    static char line[kLineBuffer];
    ReadLine(file, line, kLineBuffer);  // the date line
    while (ReadLine(file, line, kLineBuffer)) {
        int origin = Zip3Value(line);
        if (origin < 0 || origin >= kZip3Count) continue;
        // Cells a short line does not reach keep their zero fill (no zone).
        size_t len = TextLength(line);
        for (int k = 0; k < kDestCount; ++k) {
            size_t at = 3 + 2 * static_cast<size_t>(k);
            Matrix[origin][k] = at < len ? line[at] : '\0';
            IntraBMC[origin][k] = at + 1 < len ? line[at + 1] : '\0';
        }
    }
    std::fclose(file);
    return true;
}

extern "C" int __cdecl _GetZone(char* origZIP3, char* destZIP3, int* zone, bool* bIntraBMC) {
    if (!bZoneLoaded) return ZK_NO_ZONE_DATA;
    destZIP3[3] = '\0';
    origZIP3[3] = '\0';
    int o = Zip3Value(origZIP3), d = Zip3Value(destZIP3);
    if (o >= 0 && o < kZip3Count && d >= 1 && d <= kDestCount) {
        char cell = Matrix[o][d - 1];
        *zone = std::isdigit(static_cast<unsigned char>(cell)) ? cell - '0' : 0;
        *bIntraBMC = IntraBMC[o][d - 1] == '*';
    } else {
        *zone = 0;
        *bIntraBMC = false;
    }
    return ZK_OK;
}
