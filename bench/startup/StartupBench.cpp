// Start-up of the built program in the test prefix with the stand-in label
// program, as tests/startup runs it; goals: under 300 ms to the main window
// besides the splash's second, under 30 MB working set with the screen open,
// under 50 us per settings object.
#include "foundation/CSettings.h"
#include "foundation/CWYVlib.h"
#include "tests/support/ShipperRun.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char kTitle[] = "Corvana Quenloft Shipper";
const double kSplashMs = 1000.0;

double Milliseconds() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct StartSample {
    double toWindowMs;
    double workingSetMb;
};

// From the start of the process to its main window shown, then the working
// set once the window is up; the window is then closed as the operator would.
bool MeasureOneStart(testsupport::ShipperRun& run, StartSample& sample) {
    const double start = Milliseconds();
    if (!run.Start()) return false;
    HWND window = nullptr;
    while (!(window = testsupport::ShipperRun::FindWindowOnDesktop(kTitle))) {
        if (Milliseconds() - start > 30000) return false;
        Sleep(1);
    }
    sample.toWindowMs = Milliseconds() - start - kSplashMs;
    Sleep(300);  // let the screen settle before its memory is read
    PROCESS_MEMORY_COUNTERS counters = {sizeof counters};
    sample.workingSetMb =
        GetProcessMemoryInfo(run.Process(), &counters, sizeof counters) ? counters.WorkingSetSize / 1048576.0 : -1;
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);  // the close box
    return run.WaitForExit(20000) == 0;
}

}  // namespace

int main() {
    std::vector<double> toWindow, workingSet;
    {
        testsupport::ShipperRun run;
        run.InstallLabelProgram();
        // A window of ours keeps the virtual desktop up between the starts, as
        // a real desktop is: its own start-up is not the program's.
        HWND keeper = CreateWindowA("STATIC", "bench", WS_POPUP | WS_VISIBLE, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                    nullptr);
        StartSample warmUp = {};
        MeasureOneStart(run, warmUp);  // the prefix's first start of this program loads more
        for (int i = 0; i < 5; ++i) {
            StartSample sample = {};
            if (!MeasureOneStart(run, sample)) {
                std::printf("start-up: the main window did not open or close\n");
                return 1;
            }
            toWindow.push_back(sample.toWindowMs);
            workingSet.push_back(sample.workingSetMb);
        }
        DestroyWindow(keeper);
    }
    std::printf("start-up to the main window, less the splash's 1000 ms: median %.0f ms, best %.0f ms (goal < 300)\n",
                Median(toWindow), *std::min_element(toWindow.begin(), toWindow.end()));
    std::printf("working set with the screen open: median %.1f MB (goal < 30)\n", Median(workingSet));

    // Settings objects, as the debug log builds one per line.
    CSettings::PrepareSharedFolder();
    const int count = 20000;
    const double begin = Milliseconds();
    size_t keep = 0;
    for (int i = 0; i < count; ++i) {
        CSettings settings;
        keep += settings.GetIniPath().size();
    }
    const double perObject = (Milliseconds() - begin) * 1000.0 / count;
    const double grantStart = Milliseconds();
    for (int i = 0; i < 20; ++i) CWYVlib::GrantEveryoneAccess(CSettings::SharedFolder());
    const double perGrant = (Milliseconds() - grantStart) * 1000.0 / 20;
    std::printf("CSettings construction: %.1f us (goal < 50; granting the folder's rights, now once per process: %.0f us)%s\n",
                perObject, perGrant, keep ? "" : " ");
    return 0;
}
