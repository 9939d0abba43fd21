/*
 * Decides at start-up how rating is bound and returns the road the program then takes. BindRating
 * checks that Zarvel is installed and then follows one of two roads: the wrapper road, where a
 * failure ends start-up, or the direct road, which tries several ways to load the engine and
 * tolerates failing data files. Both roads act on the outside only through RatingStartupSteps and
 * the message boxes. SystemRatingStartupSteps implements those steps over the real wrapper, the
 * Zarvel installation and the global binding table, which a load must have filled before the
 * engine's entries can be called.
 */
#include "app/RatingStartup.h"

#include "app/MakerLinks.h"
#include "app/StartupMessages.h"
#include "foundation/CSettings.h"
#include "foundation/CWYVlib.h"
#include "foundation/DebugLog.h"
#include "framework/Format.h"
#include "framework/StageClock.h"
#include "framework/Seams.h"
#include "labelbridge/CZarvel.h"
#include "foundation/ZarvelRegistry.h"
#include "rating/CRateWrapper.h"
#include "rating/LoadRateEngine.h"
#include "rating/RateEngineBindings.h"
#include "rating/SystemMessageText.h"

#include <windows.h>

#include <ctime>
#include <vector>

namespace {

// Appended straight to a folder text, so the folder must already end with a backslash.
const char kRateKitDll[] = "ratekit.dll";

// Drops the operator's answer; the one box whose answer counts calls fw::TellOperator itself.
void Show(const std::string& text, const char* caption, UINT type) {
    fw::TellOperator(text, caption, type);
}

// The wrapper road: any failure releases what was loaded and ends start-up.
StartupRoad BindWrapper(RatingStartupSteps& steps) {
    // Nothing is unloaded here, since neither the wrapper nor its rates came up.
    if (!steps.WrapperInitialize()) {
        const std::string text = startup::WrapperLoadErrorText(steps.WrapperError());
        steps.Log(text);
        Show(text, startup::kProgramCaption, MB_OK | MB_SYSTEMMODAL);
        return StartupRoad::EndNow;
    }
    if (!steps.WrapperLoadRates()) {
        // The error text is fetched before WrapperUnload runs, so it is the one LoadRates left
        // behind.
        const std::string text = startup::WrapperLoadRatesErrorText(steps.WrapperError());
        steps.Log(text);
        Show(text, startup::kProgramCaption, MB_OK | MB_SYSTEMMODAL);
        // The rates did not load, so only the wrapper itself is released.
        steps.WrapperUnload();
        return StartupRoad::EndNow;
    }
    // The loader demands this argument, but its value is not read on this road: there is no second
    // try with the program's own copy.
    int useLocalCopy = 0;
    const std::string enginePath = steps.ZarvelDirectory() + kRateKitDll;
    // Releases in the reverse order of loading, rates first and then the wrapper. Each failure
    // from here on must call it before returning.
    auto releaseWrapper = [&steps] {
        steps.WrapperUnloadRates();
        steps.WrapperUnload();
    };
    if (steps.LoadRateEngine(enginePath, &useLocalCopy, 1) == RATE_ENGINE_NOT_BOUND) {
        Show(startup::kWrapperEngineFailed, startup::kProgramCaption, MB_OK | MB_SYSTEMMODAL);
        releaseWrapper();
        return StartupRoad::EndNow;
    }
    const std::string dataFolder = steps.ZarvelDataDirectory();
    // The 2015 entry takes no arguments and is preferred; the older one needs the data folder and
    // today's date. Both answer 0 for success.
    const int initialized = steps.HasEntry(EngineEntry::InitializeRE2015) ? steps.InitializeRE2015()
                                                                          : steps.InitializeRE(dataFolder, steps.Today());
    if (initialized != 0) {
        Show(startup::EngineInitFailedText(initialized), startup::kProgramCaption, MB_OK | MB_ICONERROR);
        releaseWrapper();
        return StartupRoad::EndNow;
    }
    // Here 0 means failure, the reverse of the initialization above. No box is shown from here;
    // start-up just ends.
    if (steps.LoadRateEngineCountryFiles(dataFolder) == 0) {
        releaseWrapper();
        return StartupRoad::EndNow;
    }
    return StartupRoad::OpenWindow;
}

// The engine's data files of Zarvel's data folder; each failure is told and
// start-up goes on.
void LoadEngineDataFiles(RatingStartupSteps& steps, const std::string& dataFolder) {
    const UINT errorBox = MB_OK | MB_ICONERROR;
    // Asking for the entry first makes an engine without it skip the file quietly. Without the
    // test, the call would answer 0 and be told to the operator as a failed load.
    if (steps.HasEntry(EngineEntry::LoadCountryFile)) {
        const std::string countryPath = dataFolder + "Country.dat";
        const int code = steps.LoadCountryFile(countryPath);
        // The file loaders answer 1 for success. The alias file is tried only once the country
        // file has loaded.
        if (code != 1) {
            Show(startup::CountryFileErrorText(countryPath, code), startup::kErrorCaption, errorBox);
        } else if (steps.HasEntry(EngineEntry::LoadCountryAliasFile)) {
            std::string aliasPath = dataFolder + "country-aliases.txt";
            // The second name is taken without a check of its own. When neither file exists, the
            // load is still tried and a failure message names this second path.
            if (!steps.FileExists(aliasPath)) aliasPath = dataFolder + "country-aliases-jan-2016.txt";
            const int aliasCode = steps.LoadCountryAliasFile(aliasPath);
            if (aliasCode != 1)
                Show(startup::CountryAliasFileErrorText(aliasPath, aliasCode), startup::kErrorCaption, errorBox);
        }
    }
    if (steps.HasEntry(EngineEntry::LoadIntlZoneFile)) {
        const std::string zonePath = dataFolder + "intlzone.dat";
        const int code = steps.LoadIntlZoneFile(zonePath);
        if (code != 1) Show(startup::IntlZoneFileErrorText(zonePath, code), startup::kErrorCaption, errorBox);
    }
    // This one entry stands for all three registrations; without it none of them runs.
    if (steps.HasEntry(EngineEntry::RegisterRateFile)) {
        steps.RegisterContractRates();
        steps.RegisterDimensionalConfiguration();
        steps.RegisterAllRateFiles();
    }
}

// The direct road: ratekit from Zarvel's folder, else after copying Zarvel's
// run-time libraries, else (when only the international entries were
// missing) the program's own copy.
StartupRoad BindEngine(RatingStartupSteps& steps) {
    const std::string enginePath = steps.ZarvelDirectory() + kRateKitDll;
    const std::string dataFolder = steps.ZarvelDataDirectory();

    // Asked before any load, so the engine of a refused version is not touched. OK opens the
    // installer link, but both answers end windowless.
    if (startup::IsRefusedZarvelVersion(steps.ZarvelVersionMajor(), steps.ZarvelVersionMinor(),
                                        steps.ZarvelVersionBuild())) {
        const int answer = fw::TellOperator(startup::kRefusedZarvelVersion, startup::kProgramCaption,
                                           MB_OKCANCEL | MB_ICONWARNING);
        if (answer == IDOK) fw::ShellOpen(steps.ZarvelInstallerLink());
        return StartupRoad::Windowless;
    }

    // Set by the loader through the pointer and read after the second try to decide whether the
    // program's own copy may be used.
    int useLocalCopy = 0;
    int bound = steps.LoadRateEngine(enginePath, &useLocalCopy, 0);
    // At most three loads: Zarvel's copy, the same path again once the run-time libraries are
    // copied, then the program's own copy. The third needs both a failed second try and
    // useLocalCopy set.
    if (bound == RATE_ENGINE_NOT_BOUND) {
        steps.CopyZarvelDependencies();
        bound = steps.LoadRateEngine(enginePath, &useLocalCopy, 0);
        if (bound == RATE_ENGINE_NOT_BOUND && useLocalCopy)
            bound = steps.LoadRateEngine(steps.ProgramFolder() + kRateKitDll, &useLocalCopy, 0);
    }
    if (bound == RATE_ENGINE_NOT_BOUND) {
        // Belongs to the last load tried. Code 0 means Windows gave no reason, so the system text
        // stays empty.
        const unsigned long code = steps.LastLoadError();
        const std::string systemText = code ? steps.SystemMessage(code) : std::string();
        Show(startup::EngineNotBoundText(code, systemText), startup::kProgramCaption, MB_OK | MB_SYSTEMMODAL);
        return StartupRoad::Windowless;
    }

    const int initialized = steps.HasEntry(EngineEntry::InitializeRE2015) ? steps.InitializeRE2015()
                                                                          : steps.InitializeRE(dataFolder, steps.Today());
    // Returning here also skips the data files, which need an initialized engine. On the wrapper
    // road the same failure ends start-up.
    if (initialized != 0) {
        // Rating answers empty prices; the window still opens.
        Show(startup::EngineInitFailedText(initialized), startup::kErrorCaption, MB_OK | MB_ICONERROR);
        return StartupRoad::OpenWindow;
    }
    {
        // The inner braces end the timer's life as soon as the data files are done.
        fw::StageTimer stage("engine data files");
        LoadEngineDataFiles(steps, dataFolder);
    }
    return StartupRoad::OpenWindow;
}

}  // namespace

// The choice is final: a wrapper that is found but then fails does not fall back to the direct
// road.
StartupRoad BindRating(RatingStartupSteps& steps) {
    if (!steps.ZarvelInstalled()) {
        Show(startup::kZarvelNotInstalled, startup::kProgramCaption, MB_OK | MB_SYSTEMMODAL);
        return StartupRoad::Windowless;
    }
    steps.Log("CJUXXVNApp::InitInstance: Zarvel found. Loading rating functions.");
    return steps.FindWrapper() ? BindWrapper(steps) : BindEngine(steps);
}

// ---- The real steps ----

SystemRatingStartupSteps::SystemRatingStartupSteps() : m_zarvel(new CZarvel) {}

// Defined here, where CZarvel is a complete type; the header only declares it, and unique_ptr
// cannot delete an incomplete type.
SystemRatingStartupSteps::~SystemRatingStartupSteps() = default;

bool SystemRatingStartupSteps::ZarvelInstalled() { return m_zarvel->IsInstalled(); }
int SystemRatingStartupSteps::ZarvelVersionMajor() { return m_zarvel->GetVersionMajor(); }
int SystemRatingStartupSteps::ZarvelVersionMinor() { return m_zarvel->GetVersionMinor(); }
int SystemRatingStartupSteps::ZarvelVersionBuild() { return m_zarvel->GetVersionBuild(); }
// Both folders are read anew at each call, unlike the version numbers, which come from the CZarvel
// object built once.
std::string SystemRatingStartupSteps::ZarvelDirectory() { return ReadZarvelDirectory(); }
std::string SystemRatingStartupSteps::ZarvelDataDirectory() { return ReadZarvelDataDirectory(); }

std::string SystemRatingStartupSteps::ZarvelInstallerLink() {
    CSettings settings;
    return MakerLinks(settings).ZarvelInstallerLink();
}

std::string SystemRatingStartupSteps::ProgramFolder() { return fw::GetFolder(fw::Folder::Program); }

// std::tm counts years from 1900 and months from 0, so tm_year 100 and tm_mon 0 are passed on as
// 2000 and 1. If the local time cannot be had, the text is empty.
std::string SystemRatingStartupSteps::Today() {
    const std::time_t now = fw::CurrentTime();
    const std::tm* local = std::localtime(&now);
    if (!local) return std::string();
    return startup::EngineDateText(local->tm_year + 1900, local->tm_mon + 1, local->tm_mday);
}

bool SystemRatingStartupSteps::FileExists(const std::string& path) { return CWYVlib::FileExists(path); }
void SystemRatingStartupSteps::Log(const std::string& line) { WriteDebugLog(line.c_str()); }
int SystemRatingStartupSteps::FindWrapper() { return theRateWrapper.FindWrapper(); }
int SystemRatingStartupSteps::WrapperInitialize() { return theRateWrapper.Initialize(); }
int SystemRatingStartupSteps::WrapperLoadRates() { return theRateWrapper.LoadRates(); }
void SystemRatingStartupSteps::WrapperUnloadRates() { theRateWrapper.UnloadRates(); }
void SystemRatingStartupSteps::WrapperUnload() { theRateWrapper.Unload(); }
std::string SystemRatingStartupSteps::WrapperError() { return theRateWrapper.m_strLastError; }

int SystemRatingStartupSteps::LoadRateEngine(const std::string& path, int* useLocalCopy, int wrapperMode) {
    const int bound = ::LoadRateEngine(path, useLocalCopy, wrapperMode);
    // Must directly follow the load: any Windows call in between, even one made by writing the
    // log, could replace the error code. It is stored after a successful load too.
    m_lastLoadError = GetLastError();
    return bound;
}

std::string SystemRatingStartupSteps::SystemMessage(unsigned long code) { return SystemMessageText(code); }
void SystemRatingStartupSteps::CopyZarvelDependencies() { ::CopyZarvelDependencies(); }

// Looks at the global binding table at each call, so the answer follows the latest load. HasEntry
// has to be asked after binding, not before.
bool SystemRatingStartupSteps::HasEntry(EngineEntry entry) {
    const RateEngineBindingTable& t = RateEngineBindings;
    switch (entry) {
    case EngineEntry::InitializeRE2015: return t.InitializeRE2015 != nullptr;
    case EngineEntry::InitializeRE: return t.InitializeRE != nullptr;
    case EngineEntry::LoadCountryFile: return t.LoadCountryFileAtPath != nullptr;
    case EngineEntry::LoadCountryAliasFile: return t.LoadCountryAliasFileAtPath != nullptr;
    case EngineEntry::LoadIntlZoneFile: return t.LoadIntlZoneFileAtPath != nullptr;
    case EngineEntry::RegisterRateFile: return t.RegisterRateFileAtPath2015 != nullptr;
    }
    return false;
}

namespace {

// The engine takes writable texts; it gets a copy, never our own string.
std::vector<char> Writable(const std::string& text) { return std::vector<char>(text.begin(), text.end() + 1); }

// Every call into the engine is framed by a log line before and after.
template <typename Entry>
int CallWithPath(const char* name, Entry entry, const std::string& path) {
    // An unbound entry gives 0 without a log line. Callers take 1 as success, so this counts as a
    // failure.
    if (!entry) return 0;
    WriteDebugLog(fw::Format("Calling %s(%s)", name, path.c_str()).c_str());
    // The copy must outlive the call, hence the named variable. The closing log line prints the
    // original path, whatever the engine wrote into its copy.
    std::vector<char> text = Writable(path);
    const int answer = entry(text.data());
    WriteDebugLog(fw::Format("%s(%s) returned %d", name, path.c_str(), answer).c_str());
    return answer;
}

}  // namespace

int SystemRatingStartupSteps::InitializeRE2015() {
    // An unbound entry gives -1 here, not 0, because 0 would read as a successful initialization.
    if (!RateEngineBindings.InitializeRE2015) return -1;
    WriteDebugLog("Calling InitializeRE2015()");
    const int answer = RateEngineBindings.InitializeRE2015();
    WriteDebugLog(fw::Format("InitializeRE2015() returned %d", answer).c_str());
    return answer;
}

int SystemRatingStartupSteps::InitializeRE(const std::string& dataFolder, const std::string& today) {
    // The start-up roads choose this call whenever the 2015 entry is missing, without asking
    // whether this one is bound. With neither bound, this -1 turns into the initialization error.
    if (!RateEngineBindings.InitializeRE) return -1;
    WriteDebugLog(fw::Format("Calling InitializeRE(%s, %s)", dataFolder.c_str(), today.c_str()).c_str());
    std::vector<char> folder = Writable(dataFolder), date = Writable(today);
    const int answer = RateEngineBindings.InitializeRE(folder.data(), date.data());
    WriteDebugLog(fw::Format("InitializeRE(%s, %s) returned %d", dataFolder.c_str(), today.c_str(), answer).c_str());
    return answer;
}

int SystemRatingStartupSteps::LoadCountryFile(const std::string& path) {
    return CallWithPath("LoadCountryFileAtPath", RateEngineBindings.LoadCountryFileAtPath, path);
}

int SystemRatingStartupSteps::LoadCountryAliasFile(const std::string& path) {
    return CallWithPath("LoadCountryAliasFileAtPath", RateEngineBindings.LoadCountryAliasFileAtPath, path);
}

int SystemRatingStartupSteps::LoadIntlZoneFile(const std::string& path) {
    return CallWithPath("LoadIntlZoneFileAtPath", RateEngineBindings.LoadIntlZoneFileAtPath, path);
}

// The leading :: is needed here and in the forwarders below: without it the name would find the
// member itself, which would call itself without end.
int SystemRatingStartupSteps::LoadRateEngineCountryFiles(const std::string& dataFolder) {
    return ::LoadRateEngineCountryFiles(dataFolder);
}

void SystemRatingStartupSteps::RegisterContractRates() { ::RegisterContractRates(); }
void SystemRatingStartupSteps::RegisterDimensionalConfiguration() { ::RegisterDimensionalConfiguration(); }
void SystemRatingStartupSteps::RegisterAllRateFiles() { ::RegisterAllRateFiles(); }
