#include "rating/ZoneChart.h"

#include "framework/Format.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

std::map<int, std::string> ZoneChart;

namespace {

GetZoneProc g_getZone = nullptr;
GetZoneProc g_engineGetZone = nullptr;   // as offered by the engine binding
GetZoneProc g_wrapperGetZone = nullptr;  // as offered by the rate wrapper

constexpr const char* kChartFile = "zonedata.txt";
constexpr const char* kExceptionsFile = "zone_exceptions.txt";
constexpr const char* kPacificZips = "96939,96940,96941,96942,96943,96944,96960,96970";
constexpr size_t kZip3Length = 3;
constexpr size_t kZipCopySize = 10;  // the rater's ZIP buffers

// Leading number of a text: blanks skipped, optional sign, digits up to the
// first non-digit; none give 0. Large values are capped, never overflow.
long long LeadingNumber(const char* p, const char* end) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = (*p++ == '-');
    long long value = 0;
    for (; p < end && std::isdigit(static_cast<unsigned char>(*p)); ++p)
        if (value < 1000000000000LL) value = value * 10 + (*p - '0');
    return negative ? -value : value;
}

long long TextValue(const std::string& text) {
    return LeadingNumber(text.data(), text.data() + text.size());
}

int Zip3Value(const std::string& text) {
    return static_cast<int>(LeadingNumber(text.data(), text.data() + std::min(text.size(), kZip3Length)));
}

// The chart and the exceptions skip a line shorter than ten characters or
// with a blank tenth character (the date line).
bool IsDataLine(const char* line, size_t length) {
    return length >= 10 && line[9] != ' ';
}

struct ExceptionRecord {
    long long lowOrigin, highOrigin, lowDest, highDest;
    int zone, kind;
};

ExceptionRecord ParseException(const char* line, size_t length) {
    auto field = [&](size_t pos, size_t width) -> long long {
        if (pos >= length) return 0;
        return LeadingNumber(line + pos, line + std::min(length, pos + width));
    };
    return {field(0, 5), field(5, 5), field(10, 5), field(15, 5),
            static_cast<int>(field(20, 2)), static_cast<int>(field(22, 2))};
}

// Reads one line up to its line feed into a small buffer; the rest of a longer
// line is read past, so it can never pose as a record. False at the end.
bool ReadRecord(std::FILE* file, char (&line)[64], size_t& length) {
    if (!std::fgets(line, sizeof line, file)) return false;
    length = std::strlen(line);
    if (length > 0 && line[length - 1] == '\n') {
        --length;
    } else {
        int c;
        while ((c = std::fgetc(file)) != EOF && c != '\n') {
        }
    }
    return true;
}

int FindExceptionZone(char indicator, long long origin, long long destination) {
    std::FILE* file = std::fopen(kExceptionsFile, "rb");
    if (!file) return 0;
    bool wantKind1 = indicator == '1' || indicator == 'a';
    int zone = 0;
    char line[64];
    size_t length = 0;
    while (ReadRecord(file, line, length)) {
        if (!IsDataLine(line, length)) continue;
        ExceptionRecord r = ParseException(line, length);
        if (wantKind1 ? r.kind == 0 : r.kind == 1) continue;
        if (origin >= r.lowOrigin && origin <= r.highOrigin && destination >= r.lowDest &&
            destination <= r.highDest) {
            zone = r.zone;
            break;
        }
    }
    std::fclose(file);
    return zone;
}

bool ReadWholeFile(const char* name, std::vector<char>& data) {
    std::FILE* file = std::fopen(name, "rb");
    if (!file) return false;
    char block[65536];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0) data.insert(data.end(), block, block + n);
    std::fclose(file);
    return true;
}

std::string ZipCopy(const std::string& zip) {
    return zip.substr(0, kZipCopySize - 1);
}

}  // namespace

void LoadZoneChart() {
    std::vector<char> data;
    if (!ReadWholeFile(kChartFile, data)) return;
    const char* p = data.data();
    const char* end = p + data.size();
    while (p < end) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', end - p));
        const char* lineEnd = lf ? lf : end;
        size_t length = lineEnd - p;  // a CR stays at the end of the row
        if (IsDataLine(p, length)) {
            int key = static_cast<int>(LeadingNumber(p, p + kZip3Length));
            ZoneChart[key].assign(p + kZip3Length, length - kZip3Length);
        }
        p = lf ? lf + 1 : end;
    }
}

ZoneLookupResult LookupZoneFromChart(std::string origin, std::string destination) {
    const ZoneLookupResult none{0, 0, '\0'};
    // A text shorter than a ZIP3 names no ZIP3 at all.
    if (origin.size() < kZip3Length || destination.size() < kZip3Length) return none;
    int o = Zip3Value(origin), d = Zip3Value(destination);
    if (o < 5 || d < 5 || d > 999) return none;
    auto row = ZoneChart.find(o);
    if (row == ZoneChart.end() || row->second.size() < static_cast<size_t>(2 * d)) return none;

    char zoneChar = row->second[2 * d - 2];
    ZoneLookupResult r{std::isdigit(static_cast<unsigned char>(zoneChar)) ? zoneChar - '0' : 0, 0,
                       row->second[2 * d - 1]};
    if (r.indicator == '1' || r.indicator == 'a' || r.indicator == 'e')
        r.exceptionZone = FindExceptionZone(r.indicator, TextValue(origin), TextValue(destination));
    return r;
}

void BindZoneLibrary(GetZoneProc getZone) {
    g_getZone = getZone;
}

void OfferZoneLibrary(ZoneLibraryOwner owner, GetZoneProc getZone) {
    (owner == ZoneLibraryOwner::Engine ? g_engineGetZone : g_wrapperGetZone) = getZone;
    BindZoneLibrary(g_engineGetZone ? g_engineGetZone : g_wrapperGetZone);
}

bool IsZoneLibraryBound() {
    return g_getZone != nullptr;
}

ZoneDecision DecideDomesticZone(const std::string& originZip, const std::string& shipToZip, int postageClass,
                                const ZoneLogWriter& log) {
    auto write = [&](const std::string& line) {
        if (log) log(line);
    };
    ZoneDecision decision;
    decision.origin = originZip;
    decision.destination = shipToZip.substr(0, shipToZip.find('-'));
    const std::string& dest = decision.destination;

    // Empty or shorter than a ZIP3: it would be found inside the Pacific list.
    if (dest.size() < kZip3Length) {
        decision.result = ZONE_NO_DESTINATION;
        return decision;
    }
    int originZip3 = Zip3Value(originZip);
    if (std::strstr(kPacificZips, dest.c_str()) && (originZip3 < 962 || originZip3 > 969)) {
        decision.zone = 9;
        write("CDomesticRate::Rate: Zone 9 for 929-969");
        return decision;
    }

    ZoneLookupResult r = LookupZoneFromChart(originZip, dest);
    decision.zone = r.zone;
    if (r.indicator == 'e') {
        decision.zone = r.exceptionZone;
    } else if (r.indicator == '1' || r.indicator == 'a') {
        if (postageClass == kFirstClassPostage || postageClass == kPriorityPostage)
            decision.zone = r.exceptionZone;
    }
    if (decision.zone != 0) return decision;

    if (!g_getZone) {
        decision.result = ZONE_LIBRARY_UNBOUND;
        return decision;
    }
    char origin[kZipCopySize] = {}, destination[kZipCopySize] = {};
    std::snprintf(origin, sizeof origin, "%s", ZipCopy(originZip).c_str());
    std::snprintf(destination, sizeof destination, "%s", ZipCopy(dest).c_str());
    int zone = 0;
    bool bmc = false;
    write(fw::Format("DomesticRate::Rate: Before calling GetZone()\nOrigin Zip: %s\nDestination Zip: %s\nZone: %d\nBmc: %d",
                     origin, destination, zone, static_cast<int>(bmc)));
    int result = g_getZone(origin, destination, &zone, &bmc);
    write(fw::Format("DomesticRate::Rate: After calling GetZone()\nResult: %d\nOrigin Zip: %s\nDestination Zip: %s\nZone: %d\nBmc: %d",
                     result, origin, destination, zone, static_cast<int>(bmc)));
    decision.result = result;
    decision.zone = zone;
    decision.bmc = bmc ? 1 : 0;
    decision.origin = origin;
    decision.destination = destination;
    return decision;
}
