#include "rating/ZoneChart.h"

#include "framework/Format.h"
#include "framework/StageClock.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdint>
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

// Fields of five and two characters: 32 and 16 bits hold any of their values,
// so the thousands of records take half the memory.
struct ExceptionRecord {
    int32_t lowOrigin, highOrigin, lowDest, highDest;
    int16_t zone, kind;
};

ExceptionRecord ParseException(const char* line, size_t length) {
    auto field = [&](size_t pos, size_t width) -> long long {
        if (pos >= length) return 0;
        return LeadingNumber(line + pos, line + std::min(length, pos + width));
    };
    return {static_cast<int32_t>(field(0, 5)), static_cast<int32_t>(field(5, 5)), static_cast<int32_t>(field(10, 5)),
            static_cast<int32_t>(field(15, 5)), static_cast<int16_t>(field(20, 2)), static_cast<int16_t>(field(22, 2))};
}

// The exceptions file held in memory since the last LoadZoneChart. Each of
// the two kind filters keeps, per destination ZIP3, the records whose
// destination range reaches into that ZIP3, in file order: the first match
// in a bucket is the first match in the file. The buckets lie end to end in
// one array (counted first, then filled), not in a thousand small ones.
class ExceptionIndex {
public:
    void Load(const std::vector<char>& data);
    void Clear() { *this = ExceptionIndex(); }
    int Find(char indicator, long long origin, long long destination) const;

private:
    static constexpr long long kHighestZip = 99999;
    static constexpr size_t kBuckets = kHighestZip / 100 + 1;
    struct Filter {
        std::vector<uint32_t> bucketStart;  // bucket b is entries[bucketStart[b], bucketStart[b + 1])
        std::vector<uint32_t> entries;
        std::vector<uint32_t> all;  // for a destination outside the five-digit range
    };
    // The ZIP3 buckets a record's destination range reaches, [first, last]; false for none.
    static bool Buckets(const ExceptionRecord& r, size_t& first, size_t& last);
    static bool Takes(const Filter& filter, const Filter& kind1, const ExceptionRecord& r);
    void BuildFilter(Filter& filter);
    std::vector<ExceptionRecord> m_records;
    Filter m_kind1;     // indicators "1" and "a": records of a kind other than 0
    Filter m_notKind1;  // indicator "e": records of a kind other than 1
};

ExceptionIndex g_exceptions;

// Reads the records as a line-by-line read into a 64-byte buffer would: a
// line is cut after 63 bytes (or at a NUL), the rest of it skipped.
void ExceptionIndex::Load(const std::vector<char>& data) {
    Clear();
    const char* p = data.data();
    const char* end = p + data.size();
    m_records.reserve(static_cast<size_t>(std::count(p, end, '\n')) + 1);  // at most a record a line
    while (p < end) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', end - p));
        const char* lineEnd = lf ? lf : end;
        size_t length = std::min<size_t>(lineEnd - p, 63);
        if (const void* nul = std::memchr(p, '\0', length)) length = static_cast<const char*>(nul) - p;
        if (IsDataLine(p, length)) m_records.push_back(ParseException(p, length));
        p = lf ? lf + 1 : end;
    }
    BuildFilter(m_kind1);
    BuildFilter(m_notKind1);
}

bool ExceptionIndex::Buckets(const ExceptionRecord& r, size_t& first, size_t& last) {
    const long long low = std::max<long long>(r.lowDest, 0), high = std::min<long long>(r.highDest, kHighestZip);
    if (low > high) return false;
    first = static_cast<size_t>(low / 100);
    last = static_cast<size_t>(high / 100);
    return true;
}

bool ExceptionIndex::Takes(const Filter& filter, const Filter& kind1, const ExceptionRecord& r) {
    return &filter == &kind1 ? r.kind != 0 : r.kind != 1;
}

void ExceptionIndex::BuildFilter(Filter& filter) {
    std::vector<uint32_t> counts(kBuckets + 1, 0);
    size_t taken = 0;
    for (const ExceptionRecord& r : m_records) {
        if (!Takes(filter, m_kind1, r)) continue;
        ++taken;
        size_t first, last;
        if (Buckets(r, first, last))
            for (size_t b = first; b <= last; ++b) ++counts[b + 1];
    }
    for (size_t b = 1; b <= kBuckets; ++b) counts[b] += counts[b - 1];
    filter.bucketStart = counts;
    filter.entries.resize(counts[kBuckets]);
    filter.all.reserve(taken);
    for (uint32_t index = 0; index < m_records.size(); ++index) {
        const ExceptionRecord& r = m_records[index];
        if (!Takes(filter, m_kind1, r)) continue;
        filter.all.push_back(index);
        size_t first, last;
        if (Buckets(r, first, last))
            for (size_t b = first; b <= last; ++b) filter.entries[counts[b]++] = index;
    }
}

int ExceptionIndex::Find(char indicator, long long origin, long long destination) const {
    const Filter& filter = indicator == '1' || indicator == 'a' ? m_kind1 : m_notKind1;
    const uint32_t* begin = filter.all.data();
    const uint32_t* end = begin + filter.all.size();
    if (destination >= 0 && destination <= kHighestZip) {
        if (filter.bucketStart.empty()) return 0;  // nothing loaded
        const size_t bucket = static_cast<size_t>(destination / 100);
        begin = filter.entries.data() + filter.bucketStart[bucket];
        end = filter.entries.data() + filter.bucketStart[bucket + 1];
    }
    for (const uint32_t* at = begin; at != end; ++at) {
        const ExceptionRecord& r = m_records[*at];
        if (origin >= r.lowOrigin && origin <= r.highOrigin && destination >= r.lowDest && destination <= r.highDest)
            return r.zone;
    }
    return 0;
}

bool ReadWholeFile(const char* name, std::vector<char>& data) {
    std::FILE* file = std::fopen(name, "rb");
    if (!file) return false;
    // One block of the file's size, not a series of ever larger ones left
    // behind in the heap.
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        if (size > 0) data.reserve(static_cast<size_t>(size));
        std::fseek(file, 0, SEEK_SET);
    }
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
    fw::StageTimer stage("zone chart");
    // The exceptions are read with the chart; without the file there are none.
    // Their text goes before the chart's rows are made, which take its room.
    {
        std::vector<char> exceptions;
        if (ReadWholeFile(kExceptionsFile, exceptions)) {
            g_exceptions.Load(exceptions);
        } else {
            g_exceptions.Clear();
        }
    }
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
        r.exceptionZone = g_exceptions.Find(r.indicator, TextValue(origin), TextValue(destination));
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
