// Times loading the zone chart and looking zones up, from the program folder
// (bin/, where the build writes the sample chart and zonekit.dll).
#include "rating/ZoneChart.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The tick frequency does not change while the system runs, so it is queried once, on the first
// call, and reused.
double Seconds() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Cuts the executable's path at its last backslash, so C:\ship\bin\bench.exe becomes C:\ship\bin,
// and makes that the current directory for the relative file names used later.
void ToProgramFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (char* slash = std::strrchr(path, '\\')) *slash = '\0';
    SetCurrentDirectoryA(path);
}

}  // namespace

int main() {
    ToProgramFolder();

    // Chart load, cold map each time.
    std::vector<double> loads;
    for (int i = 0; i < 20; ++i) {
        // Emptied before the clock starts, so throwing away the previous map is not counted. The
        // map from the last round stays loaded for the lookups below.
        ZoneChart.clear();
        double t0 = Seconds();
        LoadZoneChart();
        loads.push_back((Seconds() - t0) * 1e3);
    }
    if (ZoneChart.empty()) {
        std::printf("zonedata.txt not found beside the program\n");
        return 1;
    }
    // Ascending order puts the best time first and the worst last. With 20 loads the median
    // printed is element 10, the upper of the two middle values.
    std::sort(loads.begin(), loads.end());
    std::printf("chart load: %zu rows, best %.2f ms, median %.2f ms, worst %.2f ms (goal < 20 ms)\n",
                ZoneChart.size(), loads.front(), loads[loads.size() / 2], loads.back());

    // Lookups of pairs whose indicator needs no exceptions file.
    const char* origins[] = {"10001", "60601", "30301", "90210", "98101", "75201", "02108", "80202"};
    const char* destinations[] = {"90210", "10001", "33101", "60601", "85001", "20001", "55401", "97201"};
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const char* o : origins)
        for (const char* d : destinations) {
            ZoneLookupResult r = LookupZoneFromChart(o, d);
            // Of the 64 combinations, those with indicator 1, a or e are dropped, so their extra
            // cost does not mix into the plain lookup figure.
            if (r.indicator != '1' && r.indicator != 'a' && r.indicator != 'e') pairs.emplace_back(o, d);
        }
    const int kLookups = 2000000;
    // Collects every result and is printed with the figures, so the optimiser cannot drop the
    // timed calls as unused.
    long long sum = 0;
    double t0 = Seconds();
    for (int i = 0; i < kLookups; ++i) {
        const auto& p = pairs[i % pairs.size()];
        sum += LookupZoneFromChart(p.first, p.second).zone;
    }
    // Seconds per lookup turned into nanoseconds: 0.5 s over 2,000,000 lookups gives 250 ns.
    double perLookup = (Seconds() - t0) / kLookups * 1e9;
    std::printf("chart lookup: %.0f ns each over %d lookups of %zu pairs (goal < 1000 ns) [%lld]\n", perLookup,
                kLookups, pairs.size(), sum);

    // A lookup whose indicator sends it through the exceptions file.
    const int kExceptionLookups = 200;
    t0 = Seconds();
    for (int i = 0; i < kExceptionLookups; ++i) sum += LookupZoneFromChart("10001", "96950").exceptionZone;
    std::printf("lookup through the exceptions (indicator e, record last in the file): %.1f us each [%lld]\n",
                (Seconds() - t0) / kExceptionLookups * 1e6, sum);

    // The whole zone decision for a chart pair, and zonekit's own lookup.
    HMODULE kit = LoadLibraryA("zonekit.dll");
    // Stays null when the DLL or its export is missing; the decisions are still timed then, but
    // the zonekit timings are skipped.
    auto getZone = kit ? reinterpret_cast<GetZoneProc>(GetProcAddress(kit, "_GetZone")) : nullptr;
    BindZoneLibrary(getZone);
    const int kDecisions = 500000;
    t0 = Seconds();
    for (int i = 0; i < kDecisions; ++i) {
        const auto& p = pairs[i % pairs.size()];
        sum += DecideDomesticZone(p.first, p.second, 3).zone;
    }
    std::printf("zone decision (chart pair, no log): %.0f ns each [%lld]\n", (Seconds() - t0) / kDecisions * 1e9,
                sum);
    if (getZone) {
        const int kZoneKit = 2000000;
        t0 = Seconds();
        for (int i = 0; i < kZoneKit; ++i) {
            // The buffers and outputs are set up anew inside the timed loop, so that small cost is
            // part of the figure.
            char o[10] = "10001", d[10] = "90210";
            int zone = 0;
            bool bmc = false;
            getZone(o, d, &zone, &bmc);
            sum += zone;
        }
        std::printf("zonekit _GetZone: %.0f ns each [%lld]\n", (Seconds() - t0) / kZoneKit * 1e9, sum);
        // Released before the timed load, because loading a DLL that is still in the process only
        // raises its reference count.
        FreeLibrary(kit);
        t0 = Seconds();
        HMODULE again = LoadLibraryA("zonekit.dll");
        std::printf("zonekit load (reads ZONEDATA.TXT): %.2f ms\n", (Seconds() - t0) * 1e3);
        if (again) FreeLibrary(again);
    }
    BindZoneLibrary(nullptr);
    return 0;
}
