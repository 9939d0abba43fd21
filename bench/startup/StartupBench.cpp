// Start-up of the built program in the test prefix with the stand-in label
// program, as tests/startup runs it, beside the start-up skeleton
// (StartupSkeleton.cpp: the program's imports, OLE, the splash, three idle
// threads and the main template, none of the logic) started the same way in
// the same run. Goals: to the main window within the skeleton's time + 100 ms,
// a working set with the screen open within the skeleton's + 8 MB, under
// 50 us per settings object. Each start is split where the splash shows and
// where it goes, so the time before and after the splash can be told apart.
#include "bench/BenchClock.h"
#include "foundation/CSettings.h"
#include "foundation/CWYVlib.h"
#include "tests/support/ShipperRun.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const char kProgramTitle[] = "Corvana Quenloft Shipper";
const char kSkeleton[] = "startup_skeleton.exe";
const char kSkeletonTitle[] = "Quenloft Shipper start-up skeleton";
const double kSplashMs = 1000.0;
const double kGoalExtraMs = 100.0;
const double kGoalExtraMb = 8.0;
const int kStarts = 9;

struct StartSample {
    double toSplashMs = 0;        // process created to the splash shown
    double splashMs = 0;          // the splash shown, less its fixed second
    double afterSplashMs = 0;     // the splash gone to the main window shown
    double toWindowMs = 0;        // the whole, less the splash's second
    double workingSetMb = 0;
};

struct Samples {
    std::vector<double> toSplash, splash, afterSplash, toWindow, workingSet;
    void Add(const StartSample& s) {
        toSplash.push_back(s.toSplashMs);
        splash.push_back(s.splashMs);
        afterSplash.push_back(s.afterSplashMs);
        toWindow.push_back(s.toWindowMs);
        workingSet.push_back(s.workingSetMb);
    }
};

// The program's marked stages of each start, which it writes at its end to
// the file QS_TEST_STAGE_LOG names, in the order first seen.
struct StageSamples {
    std::string file;
    std::vector<std::pair<std::string, std::vector<double>>> stages;

    void Clear() const { DeleteFileA(file.c_str()); }
    void Read() {
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            const size_t tab = line.find('\t');
            if (tab == std::string::npos) continue;
            const std::string name = line.substr(0, tab);
            const double ms = std::atof(line.c_str() + tab + 1);
            auto found = std::find_if(stages.begin(), stages.end(), [&](const auto& s) { return s.first == name; });
            if (found == stages.end()) found = stages.insert(stages.end(), {name, {}});
            found->second.push_back(ms);
        }
    }
    void Print() const {
        if (stages.empty()) return;
        std::printf("  where the program's start-up time goes after the splash (medians of the starts that mark it):\n");
        for (const auto& stage : stages)
            std::printf("    %-30s %8.2f ms\n", stage.first.c_str(), bench::Median(stage.second));
    }
};

struct VisibleOf {
    DWORD process;
    bool found;
};

BOOL CALLBACK FindVisibleOf(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<VisibleOf*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->process || !IsWindowVisible(window)) return TRUE;
    search->found = true;
    return FALSE;
}

bool HasVisibleWindow(DWORD process) {
    VisibleOf search = {process, false};
    EnumWindows(FindVisibleOf, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The skeleton started as ShipperRun starts the program: from the program
// folder, on the program's desktop.
HANDLE StartSkeleton(const std::string& folder) {
    std::string commandLine = "\"" + folder + kSkeleton + "\"";
    std::string desktop = testsupport::ShipperRun::kDesktop;
    STARTUPINFOA startup = {sizeof startup};
    startup.lpDesktop = &desktop[0];
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &info))
        return nullptr;
    CloseHandle(info.hThread);
    return info.hProcess;
}

// From the start of the process to its main window shown, split where the
// splash (its first visible window) shows and goes; then the working set once
// the window is up; the window is then closed as the operator would.
template <typename StartFn>
bool MeasureOneStart(const char* title, StartFn start, StartSample& sample) {
    const double begin = bench::Milliseconds();
    HANDLE process = start();
    if (!process) return false;
    const DWORD id = GetProcessId(process);
    double splashShown = 0, splashGone = 0;
    HWND window = nullptr;
    while (!(window = testsupport::ShipperRun::FindWindowOnDesktop(title))) {
        const double now = bench::Milliseconds();
        if (now - begin > 30000) return false;
        const bool visible = HasVisibleWindow(id);
        if (visible && splashShown == 0) splashShown = now;
        if (!visible && splashShown != 0 && splashGone == 0) splashGone = now;
        // Each look is dozens of requests to the one Wine server the measured
        // program also waits on: looked every few milliseconds, not every one.
        Sleep(5);
    }
    const double shown = bench::Milliseconds();
    if (splashShown == 0) splashShown = shown;
    if (splashGone == 0) splashGone = shown;
    sample.toSplashMs = splashShown - begin;
    sample.splashMs = splashGone - splashShown - kSplashMs;
    sample.afterSplashMs = shown - splashGone;
    sample.toWindowMs = shown - begin - kSplashMs;
    Sleep(300);  // let the screen settle before its memory is read
    PROCESS_MEMORY_COUNTERS counters = {sizeof counters};
    sample.workingSetMb =
        GetProcessMemoryInfo(process, &counters, sizeof counters) ? counters.WorkingSetSize / 1048576.0 : -1;
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);  // the close box
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(process, 20000) == WAIT_OBJECT_0) GetExitCodeProcess(process, &code);
    return code == 0;
}

void PrintStartStages(const char* label, const Samples& s) {
    std::printf("  %-9s to the splash %4.0f ms, splash less its second %4.0f ms, after the splash %4.0f ms "
                "(medians)\n",
                label, bench::Median(s.toSplash), bench::Median(s.splash), bench::Median(s.afterSplash));
}

}  // namespace

int main() {
    Samples program, skeleton;
    StageSamples stageReport;
    {
        testsupport::ShipperRun run;
        // As installed: the debug log off (the tests turn it on to read it).
        WritePrivateProfileStringA("Setup", "DebugLog", "0", run.SettingsPath().c_str());
        run.InstallLabelProgram();
        CopyFileA((testsupport::ShipperRun::BinFolder() + kSkeleton).c_str(), (run.program + kSkeleton).c_str(),
                  FALSE);
        // A window of ours keeps the virtual desktop up between the starts, as
        // a real desktop is: its own start-up is not the program's.
        HWND keeper = CreateWindowA("STATIC", "bench", WS_POPUP | WS_VISIBLE, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                    nullptr);
        StageSamples stages;
        stages.file = run.program + "startup-stages.txt";
        auto startProgram = [&run]() -> HANDLE { return run.Start() ? run.Process() : nullptr; };
        auto startSkeleton = [&run]() { return StartSkeleton(run.program); };
        StartSample warmUp;
        // The prefix's first start of each loads more.
        MeasureOneStart(kProgramTitle, startProgram, warmUp);
        MeasureOneStart(kSkeletonTitle, startSkeleton, warmUp);
        // Taken in turns, so both see the same machine.
        for (int i = 0; i < kStarts; ++i) {
            StartSample sample;
            stages.Clear();
            SetEnvironmentVariableA("QS_TEST_STAGE_LOG", stages.file.c_str());
            const bool measured = MeasureOneStart(kProgramTitle, startProgram, sample);
            SetEnvironmentVariableA("QS_TEST_STAGE_LOG", nullptr);
            if (!measured) {
                std::printf("start-up: the main window did not open or close\n");
                return 1;
            }
            program.Add(sample);
            stages.Read();
            if (!MeasureOneStart(kSkeletonTitle, startSkeleton, sample)) {
                std::printf("start-up: the skeleton's window did not open or close\n");
                return 1;
            }
            skeleton.Add(sample);
        }
        DestroyWindow(keeper);
        stageReport = stages;
    }
    const double programMs = bench::Median(program.toWindow), skeletonMs = bench::Median(skeleton.toWindow);
    const double programMb = bench::Median(program.workingSet), skeletonMb = bench::Median(skeleton.workingSet);
    std::printf("start-up to the main window, less the splash's 1000 ms: median %.0f ms, best %.0f ms; skeleton "
                "median %.0f ms: %+.0f ms (goal <= %+.0f)\n",
                programMs, *std::min_element(program.toWindow.begin(), program.toWindow.end()), skeletonMs,
                programMs - skeletonMs, kGoalExtraMs);
    PrintStartStages("program:", program);
    PrintStartStages("skeleton:", skeleton);
    stageReport.Print();
    std::printf("working set with the screen open: median %.1f MB; skeleton %.1f MB: %+.1f MB (goal <= %+.0f)\n",
                programMb, skeletonMb, programMb - skeletonMb, kGoalExtraMb);

    // Settings objects, as the debug log builds one per line.
    CSettings::PrepareSharedFolder();
    const int count = 20000;
    const double begin = bench::Milliseconds();
    size_t keep = 0;
    for (int i = 0; i < count; ++i) {
        CSettings settings;
        keep += settings.GetIniPath().size();
    }
    const double perObject = (bench::Milliseconds() - begin) * 1000.0 / count;
    const double grantStart = bench::Milliseconds();
    for (int i = 0; i < 20; ++i) CWYVlib::GrantEveryoneAccess(CSettings::SharedFolder());
    const double perGrant = (bench::Milliseconds() - grantStart) * 1000.0 / 20;
    std::printf("CSettings construction: %.1f us (goal < 50; granting the folder's rights, now once per process: %.0f us)%s\n",
                perObject, perGrant, keep ? "" : " ");

    // A whole settings load, as each setup dialog and the screen make one.
    CSettings loaded;
    loaded.Load();
    const int loads = 200;
    const double loadStart = bench::Milliseconds();
    for (int i = 0; i < loads; ++i) loaded.Load();
    std::printf("CSettings load: %.2f ms\n", (bench::Milliseconds() - loadStart) / loads);
    return 0;
}
