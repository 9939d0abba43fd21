// Prices every displayed domestic class for 1,000 shipments through the
// stand-in engines and reports, per class, the time per rating spent in our
// own code beside the time spent inside the engine's entry points.
//
// Direct mode: the bound GetDomesticRate2015 (and _GetZone) are wrapped by
// timing shims, so engine time is measured call by call. Wrapper mode: the
// wrapper's export is private to CRateWrapper, so its time is measured by
// calling the export itself with the same arguments in a second pass.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/rating_support/EngineTestSupport.h"
#include "foundation/CSettings.h"
#include "foundation/ZarvelRegistry.h"
#include "rating/CDomesticRate.h"
#include "rating/CRateWrapper.h"
#include "rating/LoadRateEngine.h"
#include "rating/RateEngineBindings.h"
#include "rating/ZoneChart.h"

namespace {

const char* const kDisplayedClasses[] = {
    "Priority Mail Express", "Priority Mail Express Flat Rate Env", "Priority Mail Express Flat Rate Legal Env",
    "Priority Mail Express Flat Rate Padded Env", "Priority Mail", "Priority Flat Rate Large Box",
    "Priority Flat Rate Medium Box", "Priority Flat Rate Small Box", "Priority Flat Rate Env",
    "Priority Flat Rate Legal Env", "Priority Flat Rate Padded Env", "Priority Flat Rate Game Board Box",
    "Priority Regional Box A", "Priority Regional Box B", "First Class Letter", "First Class Flats",
    "First Class Parcel", "Retail Ground", "Parcel Select", "Media Mail", "Library Mail", "Mail Innovations",
};
const int kShipments = 1000;

double g_ticksPerMicro = 0;
LONGLONG g_engineTicks = 0;
PFN_GetDomesticRate2015 g_realRate = nullptr;
PFN_ZoneKitGetZone g_realZone = nullptr;

LONGLONG Now() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}

int RATEABI_CALL TimedRate(int a, int b, int c, int d, int* e, int f, int g, int h, int* i, int* j, int* k, int* l,
                           char* m, char* n, int o, int* p, int* q, int r, int s, int t, char* u) {
    const LONGLONG start = Now();
    const int answer = g_realRate(a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u);
    g_engineTicks += Now() - start;
    return answer;
}

int __cdecl TimedZone(char* o, char* d, int* z, bool* b) {
    const LONGLONG start = Now();
    const int answer = g_realZone(o, d, z, b);
    g_engineTicks += Now() - start;
    return answer;
}

struct Shipment {
    std::string zip;
    int pounds;
    double ounces;
};

std::vector<Shipment> MakeShipments() {
    std::vector<Shipment> list;
    for (int n = 0; n < kShipments; ++n) {
        char zip[8];
        std::snprintf(zip, sizeof zip, "%03d%02d", 100 + (n * 37) % 900, n % 100);
        // Letters and parcels alike: from 1 ounce to about 12 pounds.
        const int pounds = (n % 5 == 0) ? 0 : (n % 12);
        const double ounces = (n % 16) + (n % 3) * 0.35;
        list.push_back({zip, pounds, ounces});
    }
    return list;
}

struct ClassFigures {
    double totalMicros = 0;
    double engineMicros = 0;
    int priced = 0;
};

// Per pass: building the rater (settings copy, meter and log switch reads) and its setters.
double g_passSetupMicros = 0;

// One rating pass per shipment, every class in list order, the way the
// shipping screen rates them (one rater per pass).
std::vector<ClassFigures> RunPasses(const std::vector<Shipment>& shipments, const CSettings& settings) {
    const int classCount = static_cast<int>(sizeof kDisplayedClasses / sizeof kDisplayedClasses[0]);
    std::vector<ClassFigures> figures(classCount);
    g_passSetupMicros = 0;
    for (const Shipment& s : shipments) {
        const LONGLONG setupStart = Now();
        CDomesticRate rater(settings, 0);
        CShipToAddress to;
        to.SetState("GA");
        to.SetPostalCode(s.zip);
        to.SetCountry("UNITED STATES");
        rater.SetShipTo(to);
        rater.SetWeight(s.pounds, s.ounces);
        rater.SetLength("10");
        rater.SetWidth("6");
        rater.SetHeight("4");
        g_passSetupMicros += (Now() - setupStart) / g_ticksPerMicro;
        for (int c = 0; c < classCount; ++c) {
            g_engineTicks = 0;
            const LONGLONG start = Now();
            rater.SetMailClass(kDisplayedClasses[c], 0);
            const std::string price = rater.Rate();
            const LONGLONG total = Now() - start;
            figures[c].totalMicros += total / g_ticksPerMicro;
            figures[c].engineMicros += g_engineTicks / g_ticksPerMicro;
            if (!price.empty()) ++figures[c].priced;
        }
    }
    return figures;
}

// Wrapper mode: time the export alone with the arguments a rating passes.
std::vector<double> WrapperEngineMicros(const std::vector<Shipment>& shipments) {
    const int classCount = static_cast<int>(sizeof kDisplayedClasses / sizeof kDisplayedClasses[0]);
    std::vector<double> micros(classCount, 0.0);
    HMODULE bridge = GetModuleHandleA("RateBridge.dll");
    auto rate = bridge ? reinterpret_cast<PFN_RB_GetDomesticRate>(GetProcAddress(bridge, "GetDomesticRate")) : nullptr;
    if (!rate) return micros;
    for (const Shipment& s : shipments) {
        for (int c = 0; c < classCount; ++c) {
            CDomesticRate probe(CSettings(), 0);
            probe.SetMailClass(kDisplayedClasses[c], 0);
            char origin[10] = "10001";
            char destination[10];
            std::snprintf(destination, sizeof destination, "%s", s.zip.c_str());
            int zone = s.zip[0] - '0';
            int weight = static_cast<int>((s.pounds * 16 + s.ounces) * 10);
            int oversize = 0, machinable = 1, balloon = 0, postage = 0, classification = 1, cubic = 0;
            char stealth[256] = "", state[256] = "GA", date[32] = "01/15/2027", five[5] = "", message[200] = "";
            const LONGLONG start = Now();
            rate(probe.GetPostageClass(), probe.GetShape(), origin, destination, &zone, 0, &weight, 400, 600, 1000,
                 &oversize, &machinable, &balloon, &postage, stealth, state, 0, &classification, &cubic, 0, date, 0,
                 five, 0, message);
            micros[c] += (Now() - start) / g_ticksPerMicro;
        }
    }
    return micros;
}

void Report(const char* mode, const std::vector<ClassFigures>& figures, const std::vector<double>* engineOverride) {
    std::printf("\n%s mode: %d shipments per class (microseconds per rating)\n", mode, kShipments);
    std::printf("%-44s %8s %8s %8s %7s\n", "class", "total", "engine", "own", "priced");
    double worst = 0, sumOwn = 0;
    for (size_t c = 0; c < figures.size(); ++c) {
        const double total = figures[c].totalMicros / kShipments;
        const double engine = (engineOverride ? (*engineOverride)[c] : figures[c].engineMicros) / kShipments;
        const double own = total - engine;
        worst = own > worst ? own : worst;
        sumOwn += own;
        std::printf("%-44s %8.2f %8.2f %8.2f %7d\n", kDisplayedClasses[c], total, engine, own, figures[c].priced);
    }
    std::printf("%s mode: own code per class rating: mean %.2f us, worst class %.2f us (goal < 50 us)\n", mode,
                sumOwn / figures.size(), worst);
    std::printf("%s mode: rater construction and setters once per pass: %.2f us\n", mode,
                g_passSetupMicros / kShipments);
}

}  // namespace

int main() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    g_ticksPerMicro = frequency.QuadPart / 1e6;

    const std::string error = enginetest::BindStandIns();
    if (!error.empty()) {
        std::printf("binding failed: %s\n", error.c_str());
        return 1;
    }
    // Every ZIP3 gets a zone from the chart row of origin 100; the shims see
    // _GetZone calls too, should any be made.
    g_realRate = RateEngineBindings.GetDomesticRate2015;
    g_realZone = RateEngineBindings.GetZone;
    RateEngineBindings.GetDomesticRate2015 = TimedRate;
    RateEngineBindings.GetZone = TimedZone;
    RebindZoneDecision();  // the zone decision takes _GetZone from the table when it is bound

    CSettings settings;
    settings.SetOriginZip("10001");
    const std::vector<Shipment> shipments = MakeShipments();

    CRateWrapper::m_bWrapperInUse = 0;
    RunPasses(shipments, settings);  // warm-up
    const std::vector<ClassFigures> direct = RunPasses(shipments, settings);
    Report("Direct", direct, nullptr);

    CRateWrapper::m_bWrapperInUse = 1;
    RunPasses(shipments, settings);
    const std::vector<ClassFigures> wrapper = RunPasses(shipments, settings);
    const double wrapperSetup = g_passSetupMicros;
    const std::vector<double> wrapperEngine = WrapperEngineMicros(shipments);
    g_passSetupMicros = wrapperSetup;
    Report("Wrapper", wrapper, &wrapperEngine);
    CRateWrapper::m_bWrapperInUse = 0;

    // A rater reads each meter value it needs once per pass (the first class
    // of each rate classification pays for it).
    const LONGLONG start = Now();
    for (int n = 0; n < 200; ++n) ReadQrbPMParcelDiscount();
    std::printf("\nOne meter value read from the registry: %.2f us\n", (Now() - start) / g_ticksPerMicro / 200);
    return 0;
}
