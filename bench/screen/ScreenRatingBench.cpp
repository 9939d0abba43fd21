// Rates every listed domestic class on the shipping screen after a weight
// change, many times, for a ZIP pair whose chart cell sends the zone to the
// five-digit exceptions, and reports the time spent in our own code beside
// the time spent inside the stand-in engine. Then the same classes through
// the domestic rater alone, as the screen drives it, without the window.
// Under Wine the screen's figure is mostly the system's: every registry and
// profile read, every list, menu and window-state change is a round trip to
// the Wine server, whose answer time follows the machine's load; the stages
// printed show where the screen's time goes.
#include "bench/BenchClock.h"
#include "bench/ScratchWorld.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "app/CJUXXVNDlg.h"
#include "foundation/MailClassVocabulary.h"
#include "framework/Seams.h"
#include "rating/CDomesticRate.h"
#include "rating/LoadRateEngine.h"
#include "rating/RateEngineBindings.h"
#include "rating/ZoneChart.h"
#include "resources/MainDialogIds.h"
#include "resources/ShipToDialogIds.h"
#include "tests/rating_support/EngineTestSupport.h"
#include "tests/support/TestFiles.h"

HWND g_JuxWindow = nullptr;
std::string g_InstallationFolder;

namespace {

const char kOrigin[] = "10001";
const char kDestination[] = "96915";  // chart indicator "e": the exceptions decide
const int kChanges = 200;
const int kGoalClasses = 26;

double g_engineMs = 0;
int g_engineCalls = 0;

// Every engine entry that a rating and a class selection call, timed; on the
// screen also a stage of its own.
struct Timed {
    fw::StageTimer stage{"rate engine"};
    double start = bench::Milliseconds();
    ~Timed() {
        g_engineMs += bench::Milliseconds() - start;
        ++g_engineCalls;
    }
};
PFN_GetDomesticRate2015 g_rate;
PFN_ZoneKitGetZone g_zone;
PFN_GetOptionalServiceFee2015 g_fee;
PFN_GetOptionalServiceRate2015 g_optionRate;
PFN_GetCorvanaInsuranceFee2015 g_insurance;

int RATEABI_CALL Rate(int a, int b, int c, int d, int* e, int f, int g, int h, int* i, int* j, int* k, int* l, char* m,
                      char* n, int o, int* p, int* q, int r, int s, int t, char* u) {
    Timed timed;
    return g_rate(a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u);
}
int __cdecl Zone(char* o, char* d, int* z, bool* b) {
    Timed timed;
    return g_zone(o, d, z, b);
}
int RATEABI_CALL Fee(int* a, int b, int c, char* d, int* e, int f, int g, int h, int i, char* j) {
    Timed timed;
    return g_fee(a, b, c, d, e, f, g, h, i, j);
}
int RATEABI_CALL OptionRate(int a, int b, int c, char* d, int e, int f, int g, int h, char* i) {
    Timed timed;
    return g_optionRate(a, b, c, d, e, f, g, h, i);
}
int RATEABI_CALL Insurance(int a, int b, int c, int d, int e, char* f, char* g) {
    Timed timed;
    return g_insurance(a, b, c, d, e, f, g);
}

void ShimEngine() {
    RateEngineBindingTable& t = RateEngineBindings;
    g_rate = t.GetDomesticRate2015;
    g_zone = t.GetZone;
    g_fee = t.GetOptionalServiceFee2015;
    g_optionRate = t.GetOptionalServiceRate2015;
    g_insurance = t.GetCorvanaInsuranceFee2015;
    if (g_rate) t.GetDomesticRate2015 = Rate;
    if (g_zone) t.GetZone = Zone;
    if (g_fee) t.GetOptionalServiceFee2015 = Fee;
    if (g_optionRate) t.GetOptionalServiceRate2015 = OptionRate;
    if (g_insurance) t.GetCorvanaInsuranceFee2015 = Insurance;
    RebindZoneDecision();
}

// The edit-address dialog answered the moment it has initialised.
HHOOK g_hook = nullptr;
LRESULT CALLBACK TypeAddress(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_INITDIALOG && GetDlgItem(call->hwnd, IDC_EDIT_POSTAL_CODE)) {
        SetDlgItemTextA(call->hwnd, IDC_EDIT_NAME, "Pat Smith");
        SetDlgItemTextA(call->hwnd, IDC_EDIT_ADDRESS1, "1 Marine Dr");
        SetDlgItemTextA(call->hwnd, IDC_EDIT_CITY, "Hagatna");
        SetDlgItemTextA(call->hwnd, IDC_EDIT_POSTAL_CODE, kDestination);
        SendMessageA(call->hwnd, WM_COMMAND, IDOK, 0);
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

// Settings, temporary and program folders of a scratch world; every
// domestic class listed.
std::string MakeWorld() {
    const std::string root = bench::MakeScratchWorld("qs-screen-bench");
    CSettings settings;
    settings.Upgrade();
    settings.Load();
    settings.SetOriginZip(kOrigin);
    settings.SetShowTermsAndConditionsWarning(0);
    settings.Save();
    for (const char* name : vocabulary::kDomesticClasses) settings.SetDomesticClassDisplayed(name, 1);
    fw::SetMessageBoxHook([](const std::string&, const std::string&, UINT) { return IDOK; });
    return root;
}

struct Figures {
    std::vector<double> totalMs, engineMs;
    int engineCalls = 0;
};

void Report(const char* label, const Figures& f, int classes) {
    std::vector<double> own;
    for (size_t i = 0; i < f.totalMs.size(); ++i) own.push_back(f.totalMs[i] - f.engineMs[i]);
    const double ownMs = bench::Median(own);
    std::printf("%s: %d classes, %zu passes, median per pass: total %.2f ms, engine %.2f ms (%d calls), "
                "own %.2f ms = %.3f ms a class, %.2f ms for %d classes\n",
                label, classes, f.totalMs.size(), bench::Median(f.totalMs), bench::Median(f.engineMs), f.engineCalls, ownMs,
                ownMs / classes, ownMs / classes * kGoalClasses, kGoalClasses);
}

// Weight changes typed into the shown screen: each rates every listed class.
Figures RunScreen(CJUXXVNDlg& screen, int changes) {
    Figures f;
    HWND pounds = screen.GetItem(IDC_POUNDS);
    for (int n = 0; n < changes; ++n) {
        g_engineMs = 0;
        g_engineCalls = 0;
        const char* weight = n % 2 ? "2" : "3";
        const double start = bench::Milliseconds();
        SendMessageA(pounds, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(weight));  // the edit reports EN_CHANGE
        f.totalMs.push_back(bench::Milliseconds() - start);
        f.engineMs.push_back(g_engineMs);
        f.engineCalls = g_engineCalls;
    }
    return f;
}

// The same passes through the domestic rater alone, one rater a pass.
Figures RunRater(const CShipToAddress& shipTo, int passes) {
    CSettings settings;
    settings.Load();
    Figures f;
    for (int n = 0; n < passes; ++n) {
        g_engineMs = 0;
        g_engineCalls = 0;
        const double start = bench::Milliseconds();
        CDomesticRate rater(settings, 0);
        rater.SetMachinable("TRUE");
        rater.SetShipTo(shipTo);
        rater.SetWeight(n % 2 ? 2 : 3, 0);
        for (const char* mailClass : vocabulary::kDomesticClasses) {
            rater.SetLength("12");
            rater.SetWidth("12");
            rater.SetHeight("12");
            rater.SetSignatureConfirmation(0);
            rater.SetMailClass(mailClass, 0);
            rater.Rate();
        }
        f.totalMs.push_back(bench::Milliseconds() - start);
        f.engineMs.push_back(g_engineMs);
        f.engineCalls = g_engineCalls;
    }
    return f;
}

}  // namespace

int main() {
    const std::string error = enginetest::BindStandIns();
    if (!error.empty()) {
        std::printf("binding failed: %s\n", error.c_str());
        return 1;
    }
    ZoneChart.clear();
    LoadZoneChart();  // the sample chart and its exceptions, from the program folder
    const ZoneLookupResult cell = LookupZoneFromChart(kOrigin, kDestination);
    std::printf("ZIP pair %s -> %s: chart indicator '%c', exception zone %d\n", kOrigin, kDestination, cell.indicator,
                cell.exceptionZone);
    ShimEngine();

    const std::string root = MakeWorld();
    {
        CJUXXVNDlg screen;
        screen.Create();
        screen.Show(SW_SHOWNOACTIVATE);
        g_hook = SetWindowsHookExA(WH_CALLWNDPROCRET, TypeAddress, nullptr, GetCurrentThreadId());
        SendMessageA(screen.Handle(), WM_COMMAND, ID_TOOLS_EDIT_ADDRESS, 0);
        UnhookWindowsHookEx(g_hook);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        const int classes = static_cast<int>(SendMessageA(screen.GetItem(IDC_MAIL_CLASSES), LVM_GETITEMCOUNT, 0, 0));

        bench::WarmUpUntilSettingsSettle([&](int) { RunScreen(screen, 1); });
        bench::StartStages();
        const Figures typed = RunScreen(screen, kChanges);
        bench::StopStages();
        Report("screen, weight typed", typed, classes);
        double total = 0;
        for (double ms : typed.totalMs) total += ms;
        bench::PrintStages("weight typed", total, kChanges);
        RunRater(screen.GetShipTo(), 10);
        Report("domestic rater alone", RunRater(screen.GetShipTo(), kChanges), classes);
    }
    fw::SetMessageBoxHook(nullptr);
    bench::RemoveScratchWorld(root);
    return 0;
}
