// Time of one scale reading per serial protocol against the stand-in scale,
// which sends its replies at 9600 baud, beside the line's own time for the
// bytes of that exchange (10 bits a byte). The difference is the driver's:
// opening and setting up the port, and polling the queue every 10 ms.
#include "connectors/CWYVscales.h"
#include "foundation/CWYVregistry.h"
#include "framework/Seams.h"
#include "tests/scale_support/ScaleSimulator.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Windows keeps one value per serial port under this key, named with a trailing colon and holding
// its line settings as text.
const char kPorts[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Ports";
const int kBaud = 9600;
const int kRuns = 20;

// The protocol number is used for the printed row and the streaming case; the driver is chosen by
// the model name. The script's first word repeats the number for the simulator, so the two must
// agree.
struct Case {
    int protocol;
    const char* model;
    const char* script;
};

const Case kCases[] = {
    {1, "NCI 7620", "1 12.34375 format=lboz"},
    {2, "NCI 3825", "2 4.25"},
    {3, "Fairbanks 70-2455", "3 2.5"},
    {4, "Fairbanks SCB R9000 P2", "4 2.345"},
    {5, "Toledo PS60", "5 6.5"},
    {6, "Toledo 8213", "6 2.5"},
    {7, "Detecto AS400", "7 12.34375"},
    {8, "Detecto AS420", "8 7.5"},
    {9, "Digi 610", "9 2.5"},
    {11, "Ohaus Adventurer Pro", "11 2.5 unit=lb"},
    {12, "NCI 7010", "12 12.34375"},
    {13, "Toledo PS - FedEx", "13 1.75"},
    {14, "Toledo PS - UPS", "14 9.125"},
    {15, "NCI 7880 (lo-res)", "15 12.34375 format=lboz"},
    {16, "ExpressCube", "16 5.25"},
    {17, "Pelouze 4030", "17 1.25"},
};

// Line time in milliseconds: 12 bytes are 120 bits, which take 12.5 ms at 9600 baud.
double LineMs(std::size_t bytes) { return bytes * 10.0 * 1000.0 / kBaud; }

}  // namespace

int main() {
    testsupport::ScaleSimulator sim;
    // Leaving here is harmless to the registry, because the port's settings have not been changed
    // yet.
    if (!sim.IsReady()) {
        std::printf("no stand-in scale (%s); run through tools/run-bench.sh\n", sim.IniPath().c_str());
        return 1;
    }
    std::string stored;
    const std::string value = sim.Port() + ":";
    CWYVregistry::ReadString(HKEY_LOCAL_MACHINE, kPorts, value, stored);
    // No parity, eight data bits and one stop bit: with the start bit that makes the ten bits a
    // byte LineMs counts on.
    CWYVregistry::WriteString(HKEY_LOCAL_MACHINE, kPorts, value, "9600,n,8,1");
    std::time_t now = 1700000000;
    // The hook captures now by reference, so the ++now before each reading moves the clock, and
    // the hook must be cleared before main returns.
    fw::SetClockHook([&] { return now; });  // a new second for every dimensioner reading

    std::printf("One reading per serial protocol at %d baud (median of %d)\n", kBaud, kRuns);
    std::printf("%-8s %-24s %7s %10s %12s %10s %7s\n", "protocol", "model", "bytes", "line ms", "reading ms", "ours ms",
                "misses");
    int failures = 0;
    for (const Case& c : kCases) {
        CWYVscales scale;
        std::vector<double> times;
        std::size_t bytes = 0;
        int misses = 0;
        for (int run = 0; run < kRuns; ++run) {
            sim.SetScale(std::string(c.script) + " pace=9600");
            scale.Configure(c.model, sim.Port());
            ++now;
            LARGE_INTEGER frequency, start, end;
            QueryPerformanceFrequency(&frequency);
            QueryPerformanceCounter(&start);
            const ScaleReading reading = scale.GetWeight();
            QueryPerformanceCounter(&end);
            // A reading without weight is counted but its time still enters the median.
            if (!reading.HasWeight()) ++misses;
            times.push_back((end.QuadPart - start.QuadPart) * 1000.0 / frequency.QuadPart);
            std::string answered = sim.Sent();
            // A streaming scale's line time is that of the one line read.
            if (c.protocol == 17) answered = answered.substr(0, answered.find('\n') + 1);
            // Assigned, not summed: the row shows the bytes of the last run, both directions
            // together.
            bytes = sim.Received().size() + answered.size();
        }
        std::sort(times.begin(), times.end());
        // With 20 sorted runs this is times[10], the upper of the two middle values.
        const double median = times[kRuns / 2];
        std::printf("%-8d %-24s %7u %10.1f %12.1f %10.1f %7d\n", c.protocol, c.model, static_cast<unsigned>(bytes),
                    LineMs(bytes), median, median - LineMs(bytes), misses);
        failures += misses;
    }
    std::printf("protocol 10 is a USB HID scale: no serial line\n");
    if (failures) std::printf("%d readings gave no weight\n", failures);

    fw::SetClockHook(nullptr);
    // Puts back the text read before the runs, so the port's settings outlast the bench unchanged.
    CWYVregistry::WriteString(HKEY_LOCAL_MACHINE, kPorts, value, stored);
    return failures ? 1 : 0;
}
