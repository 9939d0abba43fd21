// An exchange document handed to the shown screen as the monitor thread does
// (the file, then WM_COMMAND 699), timed until the screen has rated it and its
// idle gate reads "Clear" again, and where that time goes. Goal: p95 under
// 30 ms under Wine.
#include "bench/BenchClock.h"
#include "bench/ScratchWorld.h"

#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "app/CJUXXVNDlg.h"
#include "framework/Format.h"
#include "framework/ListView.h"
#include "framework/Seams.h"
#include "rating/ZoneChart.h"
#include "resources/MainDialogIds.h"
#include "tests/rating_support/EngineTestSupport.h"
#include "tests/support/TestFiles.h"

HWND g_JuxWindow = nullptr;
std::string g_InstallationFolder;

namespace {

const int kDocuments = 200;
const double kGoalMs = 30.0;

std::string g_firstMessage;  // a box shown while handing over means the bench is wrong

std::string MakeWorld() {
    const std::string root = bench::MakeScratchWorld("qs-handoff-bench");
    CSettings settings;
    settings.Upgrade();
    settings.Load();
    settings.SetOriginZip("10001");
    settings.SetValidateAddress(0);
    settings.SetShowTermsAndConditionsWarning(0);
    settings.Save();
    fw::SetMessageBoxHook([](const std::string& text, const std::string& caption, UINT) {
        if (g_firstMessage.empty()) g_firstMessage = caption + ": " + text;
        return IDOK;
    });
    return root;
}

std::string Document(int n) {
    // The weight changes every time, so each document rates every class.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><QUENLOFTSHIPPERDATA VERSION=\"2\"><COMMAND>Rate</COMMAND>"
           "<TONAME>Pat Smith</TONAME><TOADDRESS1>1 Main St</TOADDRESS1><TOCITY>Atlanta</TOCITY>"
           "<TOSTATE>GA</TOSTATE><TOPOSTALCODE>30301</TOPOSTALCODE><WEIGHT>" +
           std::to_string(1 + n % 5) + "</WEIGHT></QUENLOFTSHIPPERDATA>";
}

// One hand-off: the file written, 699 posted, messages run until it has been
// handled and the gate reads "Clear". Answers milliseconds from the post.
double HandOver(CJUXXVNDlg& screen, const std::string& inputPath, int n) {
    testsupport::WriteFileText(inputPath, Document(n));
    HWND button = screen.GetItem(IDC_COMMAND_HANDOFF);
    const double start = bench::Milliseconds();
    PostMessageA(screen.Handle(), WM_COMMAND, MAKEWPARAM(IDC_COMMAND_HANDOFF, BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
    bool handled = false;
    MSG message;
    while (!handled || screen.GetItemText(IDC_IDLE_GATE) != "Clear") {
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) continue;
        DispatchMessageA(&message);
        if (message.message == WM_COMMAND && LOWORD(message.wParam) == IDC_COMMAND_HANDOFF) handled = true;
    }
    const double ms = bench::Milliseconds() - start;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    return ms;
}

}  // namespace

int main() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);  // the exchange document is read through MSXML
    const std::string error = enginetest::BindStandIns();
    if (!error.empty()) {
        std::printf("binding failed: %s\n", error.c_str());
        return 1;
    }
    ZoneChart.clear();
    LoadZoneChart();  // the sample chart, from the program folder
    const std::string root = MakeWorld();
    int status = 0;
    {
        CJUXXVNDlg screen;
        screen.Create();
        screen.Show(SW_SHOWNOACTIVATE);
        const std::string inputPath = root + "temp\\wyv_jux_input.xml";
        bench::WarmUpUntilSettingsSettle([&](int n) { HandOver(screen, inputPath, n); });
        std::vector<double> times;
        double total = 0;
        bench::StartStages();
        for (int n = 0; n < kDocuments; ++n) {
            times.push_back(HandOver(screen, inputPath, n));
            total += times.back();
        }
        bench::StopStages();
        fw::ListView classes(screen.GetItem(IDC_MAIL_CLASSES));
        int priced = 0;
        for (int row = 0, count = classes.GetItemCount(); row < count; ++row)
            if (classes.GetItemText(row, 1) != "-") ++priced;
        const std::string pricedText = fw::Format("%d classes priced", priced);
        const double p50 = bench::Percentile(times, 0.50), p95 = bench::Percentile(times, 0.95);
        std::printf("exchange hand-off to rated and idle: %d documents, p50 %.2f ms, p95 %.2f ms (goal p95 < %.0f ms), "
                    "%s\n",
                    kDocuments, p50, p95, kGoalMs, pricedText.c_str());
        bench::PrintStages("hand-off", total, kDocuments);
        if (priced == 0) {
            std::printf("the documents were not rated; first message: %s\n", g_firstMessage.c_str());
            status = 1;
        }
    }
    fw::SetMessageBoxHook(nullptr);
    bench::RemoveScratchWorld(root);
    CoUninitialize();
    return status;
}
