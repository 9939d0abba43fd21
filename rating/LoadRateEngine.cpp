/*
 * Loads the rate engine and its zone library into the shared RateEngineBindings table, checks that
 * the needed entry points are there, and hands the engine the data and rate files it prices from.
 * LoadRateEngine has to succeed before the functions that register files, because they reach the
 * engine only through that table and meet a null entry with a skip or a failure code. File
 * locations and dates are read as text and passed on in writable buffers. A code of 1 from a file
 * call means loaded; other codes end in a log line, a message to the operator, or both.
 */
#include "rating/LoadRateEngine.h"

#include <windows.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "foundation/CWYVlib.h"
#include "foundation/DebugLog.h"
#include "foundation/RateWrapperInUse.h"
#include "foundation/ZarvelRegistry.h"
#include "framework/FolderPath.h"
#include "framework/Format.h"
#include "framework/StageClock.h"
#include "framework/Seams.h"
#include "rating/RateDllCall.h"
#include "rating/RateEngineBindings.h"
#include "rating/ZoneChart.h"

namespace {

// Only the file name; LoadRateEngine puts the program folder in front of it so that the library is
// loaded by full path.
const char kZoneKitDll[] = "zonekit.dll";

void ShowError(const std::string& text) { fw::TellOperator(text, "Error", MB_OK | MB_ICONERROR); }

// Returns the engine's own code, or 0 when the entry is unbound, as it is after a wrapper-mode
// load. Callers compare the result with 1, so an unbound entry is reported like a refused file,
// with code 0.
int RegisterRateFile(const std::string& path, const std::string& startDate, const std::string& endDate)
{
    if (!RateEngineBindings.RegisterRateFileAtPath2015)
        return 0;
    // The entry takes non-const char pointers, so each text gets a buffer of its own. The three
    // vectors have to outlive the call, which is why they are named locals.
    std::vector<char> p = WritableCopy(path), s = WritableCopy(startDate), e = WritableCopy(endDate);
    return RateEngineBindings.RegisterRateFileAtPath2015(p.data(), s.data(), e.data());
}

// Serves the loaders that take a single path. Unlike RegisterRateFile it does not test the entry,
// so the caller must rule out null first, as LoadRateEngineCountryFiles does.
int CallWithPath(int(RATEABI_CALL* entry)(char*), const std::string& path)
{
    std::vector<char> p = WritableCopy(path);
    return entry(p.data());
}

// Gives the local date, not UTC, as month/day/year with leading zeros: 7 March 2024 becomes
// 03/07/2024. These ten characters and the terminator fit well within the 32-byte buffer.
std::string TodayText()
{
    const std::time_t now = fw::CurrentTime();
    char text[32] = {};
    std::strftime(text, sizeof(text), "%m/%d/%Y", std::localtime(&now));
    return text;
}

// The order matters: the entries point into the libraries, so they are nulled, and the zone
// decision is given the null GetZone, before FreeLibrary can unmap the code behind them. Null
// handles are skipped and freed ones are nulled, so a repeated call, or one with nothing loaded,
// frees nothing twice.
void ReleaseModules()
{
    RateEngineBindings.ClearEntries();
    RebindZoneDecision();
    if (RateEngineBindings.hRateKit) {
        FreeLibrary(RateEngineBindings.hRateKit);
        RateEngineBindings.hRateKit = nullptr;
    }
    if (RateEngineBindings.hZoneKit) {
        FreeLibrary(RateEngineBindings.hZoneKit);
        RateEngineBindings.hZoneKit = nullptr;
    }
}

// The four parts from one read of the file; 0 each when it has no version.
void ReadVersion(const std::string& path, int (&parts)[4])
{
    if (!CWYVlib::GetFileVersionParts(path, parts))
        parts[0] = parts[1] = parts[2] = parts[3] = 0;
}

// Each required entry that is missing costs one log line and fails the bind.
void RequireEntry(bool bound, const char* name, const std::string& path, int& result)
{
    // The result is only ever lowered, never set back to bound, so one missing entry decides the
    // outcome whatever the later checks find.
    if (bound)
        return;
    WriteDebugLog(fw::Format("%s not exported from %s!", name, path.c_str()));
    result = RATE_ENGINE_NOT_BOUND;
}

// Calls the three entries without a null test. It may therefore run only after a direct-mode bind
// in which RequireEntry has accepted all of them.
void RegisterBannedCountries()
{
    // Ties each entry to the country text it is to receive. Building the array reads all three
    // texts before the first one is handed over.
    struct Banned {
        PFN_RegisterBannedCountry entry;
        std::string countries;
    };
    const Banned lists[] = {
        {RateEngineBindings.RegisterBannedCountryEMI, ReadQrbBlockedEMICountries()},
        {RateEngineBindings.RegisterBannedCountryPMI, ReadQrbBlockedPMICountries()},
        {RateEngineBindings.RegisterBannedCountryFCMI, ReadQrbBlockedFCMICountries()},
    };
    for (const Banned& list : lists) {
        // A fresh writable copy per list; an empty list is still handed over.
        std::vector<char> text = WritableCopy(list.countries);
        list.entry(text.data());
    }
}

}  // namespace

void ResetRateEngineBindings()
{
    // Changing the table alone is not enough: the zone decision is offered GetZone separately, so
    // the now null pointer has to be offered again.
    RateEngineBindings.ClearEntries();
    RebindZoneDecision();
}

void RebindZoneDecision() { OfferZoneLibrary(ZoneLibraryOwner::Engine, RateEngineBindings.GetZone); }

// Works in a fixed order: release, load both libraries, bind the zone entry, check the version,
// bind the engine's entries, check them, then set up countries and zones. A failure does not
// unload anything: handles and entries already found stay in the table until the next load or
// UnloadRateEngine. Callers must therefore judge by the return value, not by a non-null handle.
int LoadRateEngine(const std::string& path, int* useLocalCopy, int wrapperMode)
{
    // A new bind starts from fresh loads; the earlier engine is released first.
    ReleaseModules();

    {
        // The inner braces end the timer's life right after the load, so the binding work below is
        // not counted in this stage.
        fw::StageTimer stage("rate engine load");
        RateEngineBindings.hRateKit = LoadLibraryA(path.c_str());
    }
    if (!RateEngineBindings.hRateKit)
        return RATE_ENGINE_NOT_BOUND;
    // zonekit is ours and lives in the program folder: load it from there.
    const std::string zoneKitPath = fw::GetFolder(fw::Folder::Program) + kZoneKitDll;
    {
        fw::StageTimer stage("zone library load");
        RateEngineBindings.hZoneKit = LoadLibraryA(zoneKitPath.c_str());
    }
    if (!RateEngineBindings.hZoneKit)
        return RATE_ENGINE_NOT_BOUND;

    int version[4];
    ReadVersion(path, version);
    const int major = version[0], minor = version[1], build = version[2], revision = version[3];

    RateEngineBindingTable& t = RateEngineBindings;
    // The zone entry is bound and offered before the version check, and no RequireEntry covers it.
    // A zonekit without _GetZone therefore does not fail the bind; the zone decision is simply
    // offered null.
    BindEntry(t.hZoneKit, "_GetZone", t.GetZone);
    RebindZoneDecision();
    WriteDebugLog(fw::Format("RATEKIT (%s) version: %d.%d.%d.%d", path.c_str(), major, minor, build, revision));

    if (major < 18) {
        ShowError("Unable to load rating functions.");
        return RATE_ENGINE_NOT_BOUND;
    }

    const HMODULE rk = t.hRateKit;
    // Any value other than 0 takes the wrapper route. The direct pricing and registration entries
    // then keep the null that ReleaseModules gave them, and the checks below leave them out.
    const bool direct = wrapperMode == 0;
    if (direct) {
        BindEntry(rk, "GetDomesticRate2015", t.GetDomesticRate2015);
        BindEntry(rk, "SetRateVersion2015", t.SetRateVersion2015);
        BindEntry(rk, "GetIntlRate2018", t.GetIntlRate2018);
        BindEntry(rk, "GetIntlRate2015Apr", t.GetIntlRate2015Apr);
        BindEntry(rk, "GetOptionalServiceFee2015", t.GetOptionalServiceFee2015);
        BindEntry(rk, "GetOptionalServiceRate2015", t.GetOptionalServiceRate2015);
        BindEntry(rk, "GetCorvanaInsuranceFee2015", t.GetCorvanaInsuranceFee2015);
        BindEntry(rk, "RegisterBannedCountryEMI", t.RegisterBannedCountryEMI);
        BindEntry(rk, "RegisterBannedCountryPMI", t.RegisterBannedCountryPMI);
        BindEntry(rk, "RegisterBannedCountryFCMI", t.RegisterBannedCountryFCMI);
        BindEntry(rk, "RegisterRateFileAtPath2015", t.RegisterRateFileAtPath2015);
    }
    BindEntry(rk, "LoadCountryFileAtPath", t.LoadCountryFileAtPath);
    BindEntry(rk, "LoadIntlZoneFileAtPath", t.LoadIntlZoneFileAtPath);
    BindEntry(rk, "LoadCountryAliasFileAtPath", t.LoadCountryAliasFileAtPath);
    BindEntry(rk, "GetCountryInfo", t.GetCountryInfo);
    BindEntry(rk, "InitializeRE", t.InitializeRE);
    BindEntry(rk, "InitializeRE2015", t.InitializeRE2015);
    // Bound for direct use but absent from the checks below, so an engine without it still counts
    // as bound and the entry may be null.
    if (direct)
        BindEntry(rk, "GetOptionalServiceRate", t.GetOptionalServiceRate);

    // The checks run to the end instead of stopping at the first gap, so one failed load logs the
    // missing required entries together.
    int result = RATE_ENGINE_BOUND;
    if (direct) {
        RequireEntry(t.GetDomesticRate2015, "GetDomesticRate2015", path, result);
        RequireEntry(t.SetRateVersion2015, "SetRateVersion2015", path, result);
        // Either international entry is enough; only the lack of both fails the bind. This is also
        // the one case that raises the caller's flag, and the caller may pass null if it does not
        // want it.
        if (!t.GetIntlRate2018 && !t.GetIntlRate2015Apr) {
            WriteDebugLog(
                fw::Format("GetIntlRate2018, GetIntlRate2015Apr are all not exported from %s!", path.c_str()));
            result = RATE_ENGINE_NOT_BOUND;
            if (useLocalCopy)
                *useLocalCopy = 1;
        }
        RequireEntry(t.GetOptionalServiceFee2015, "GetOptionalServiceFee2015", path, result);
        RequireEntry(t.GetOptionalServiceRate2015, "GetOptionalServiceRate2015", path, result);
        RequireEntry(t.GetCorvanaInsuranceFee2015, "GetCorvanaInsuranceFee2015", path, result);
        RequireEntry(t.RegisterBannedCountryEMI, "RegisterBannedCountryEMI", path, result);
        RequireEntry(t.RegisterBannedCountryPMI, "RegisterBannedCountryPMI", path, result);
        RequireEntry(t.RegisterBannedCountryFCMI, "RegisterBannedCountryFCMI", path, result);
        RequireEntry(t.RegisterRateFileAtPath2015, "RegisterRateFileAtPath2015", path, result);
    }
    RequireEntry(t.LoadCountryFileAtPath, "LoadCountryFileAtPath", path, result);
    RequireEntry(t.LoadIntlZoneFileAtPath, "LoadIntlZoneFileAtPath", path, result);
    RequireEntry(t.LoadCountryAliasFileAtPath, "LoadCountryAliasFileAtPath", path, result);
    RequireEntry(t.GetCountryInfo, "GetCountryInfo", path, result);
    // As with the international rates, one of the two initialisers is enough, in wrapper mode too.
    if (!t.InitializeRE2015 && !t.InitializeRE) {
        WriteDebugLog(fw::Format("InitializeRE2015 && InitializeRE not exported from %s!", path.c_str()));
        result = RATE_ENGINE_NOT_BOUND;
    }
    // Nothing beyond this point may run with a partly bound table, since RegisterBannedCountries
    // calls its entries unchecked.
    if (result != RATE_ENGINE_BOUND)
        return result;

    if (direct)
        RegisterBannedCountries();
    LoadZoneChart();
    return RATE_ENGINE_BOUND;
}

// Collects the names first and then copies those that exist in the source folder, passing over the
// rest. The wrapper's libraries join the list only while the wrapper is in use. File names are
// appended directly to both folders, so the folder texts must end in a backslash.
void CopyZarvelDependencies()
{
    WriteDebugLog("CopyZarvelDependencies() function called.");
    static const char* const kRuntimeLibraries[] = {"libcrypto-1_1.dll", "libssl-1_1.dll", "msvcr120.dll",
                                                    "msvcp120.dll"};
    // The wrapper's own class and rate libraries.
    static const char* const kWrapperLibraries[] = {
        "TolvaneBase.dll",   "TolvaneData.dll",     "TolvaneXml.dll",    "TolvaneNet.dll",
        "TolvaneLog.dll",    "TolvaneCrypto.dll",   "TolvaneMeter.dll",  "TolvaneAddress.dll",
        "RateCore.dll",      "RateDomestic.dll",    "RateIntl.dll",      "RateExtraServices.dll",
        "RateContract.dll",  "RateCubic.dll",       "RateZones.dll",     "RateCountries.dll",
    };
    std::vector<const char*> names(std::begin(kRuntimeLibraries), std::end(kRuntimeLibraries));
    if (g_rateWrapperInUse)  // CRateWrapper::m_bWrapperInUse
        names.insert(names.end(), std::begin(kWrapperLibraries), std::end(kWrapperLibraries));

    const std::string programFolder = fw::GetFolder(fw::Folder::Program);
    const std::string zarvelFolder = ReadZarvelDirectory();
    if (zarvelFolder.empty())
        return;  // no label-program folder: nothing to copy from
    for (const char* name : names) {
        const std::string source = zarvelFolder + name;
        WriteDebugLog(fw::Format("CopyZarvelDependencies() checking for %s.", source.c_str()));
        if (!CWYVlib::FileExists(source))
            continue;
        const std::string target = programFolder + name;
        WriteDebugLog(fw::Format("CopyZarvelDependencies() copying %s to %s.", source.c_str(), target.c_str()));
        // FALSE lets the copy replace a file of the same name, so the program folder takes over
        // the label program's build of each library.
        CopyFileA(source.c_str(), target.c_str(), FALSE);
    }
}

// Loads countries, then aliases, then international zones, and stops at the first refusal. An
// unbound entry is skipped, not treated as an error: with no entries bound the function returns 1
// without having loaded anything. The alias step sits inside the country step and is left out when
// the country entry is unbound.
int LoadRateEngineCountryFiles(const std::string& dataFolder)
{
    const RateEngineBindingTable& t = RateEngineBindings;
    if (t.LoadCountryFileAtPath) {
        const std::string countryPath = fw::Format("%sCountry.dat", dataFolder.c_str());
        const int code = CallWithPath(t.LoadCountryFileAtPath, countryPath);
        if (code != 1) {
            ShowError(fw::Format("Error loading Country data file (%s). Code: %d", countryPath.c_str(), code));
            return 0;
        }
        if (t.LoadCountryAliasFileAtPath) {
            // The plain name wins when it exists. The dated name is the fallback and is not tested
            // itself; if it is missing too, the outcome rests on the code the engine returns.
            std::string aliasPath = fw::Format("%scountry-aliases.txt", dataFolder.c_str());
            if (!CWYVlib::FileExists(aliasPath))
                aliasPath = fw::Format("%scountry-aliases-jan-2016.txt", dataFolder.c_str());
            const int aliasCode = CallWithPath(t.LoadCountryAliasFileAtPath, aliasPath);
            if (aliasCode != 1) {
                ShowError(fw::Format("Error loading Country alias file (%s). Code: %d", aliasPath.c_str(), aliasCode));
                return 0;
            }
        }
    }
    // Countries and aliases are done by now, so a missing zone loader still counts as success.
    if (!t.LoadIntlZoneFileAtPath)
        return 1;
    const std::string zonePath = fw::Format("%sintlzone.dat", dataFolder.c_str());
    const int code = CallWithPath(t.LoadIntlZoneFileAtPath, zonePath);
    if (code == 1)
        return 1;
    ShowError(fw::Format("Error loading INTL Zone data file (%s). Code: %d", zonePath.c_str(), code));
    return 0;
}

namespace {

// One contract class with its log texts and messages. The prefix alone selects which registry
// values are read; the other members are only shown or logged. The errorText must hold %s for the
// path and then %d for the code, because it is used as a format string.
struct ContractBlock {
    const char* detectionLine;
    const char* locationLine;
    const char* prefix;
    const char* errorText;
};

// The order here is the order of registration, and RegisterContractRates looks for the prefixes PM
// and EM to add further files. The wording and the prefix can differ: the messages say FCMI where
// the prefix is FCPIS.
const ContractBlock kContractBlocks[] = {
    {"RegisterContractRates() - International Express Contract Rate Class Detected",
     "RegisterContractRates() - EMI Rate File Location read from Zarvel Registry:", "EMI",
     "Error loading EMI Rate File (%s). Code: %d"},
    {"RegisterContractRates() - International Priority Contract Rate Class Detected",
     "RegisterContractRates() - PMI Rate File Location read from Zarvel Registry:", "PMI",
     "Error loading PMI Rate File (%s). Code: %d"},
    {"RegisterContractRates() - International First Contract Rate Class Detected",
     "RegisterContractRates() - FCMI Rate File Location read from Zarvel Registry:", "FCPIS",
     "Error loading FCMI Rate File (%s). Code: %d"},
    {"RegisterContractRates() - Domestic Priority Contract Rate Class Detected",
     "RegisterContractRates() - Priority Rate File Location read from Zarvel Registry:", "PM",
     "Error loading PM Rate File (%s). Code: %d"},
    {"RegisterContractRates() - Domestic Express Contract Rate Class Detected",
     "RegisterContractRates() - Express Rate File Location read from Zarvel Registry:", "EM",
     "Error loading EM Rate File (%s). Code: %d"},
    {"RegisterContractRates() - Domestic First Class Contract Rate Class Detected",
     "RegisterContractRates() - FC Rate File Location read from Zarvel Registry:", "FCPS",
     "Error loading FCPS Rate File (%s). Code: %d"},
};

// Registers the class's main file, index 0, with its own dates. The detection line is logged
// before the location is read, so it appears in the log even for a class that has no file. An
// empty location ends the work quietly; a refused file brings a message but does not stop the
// other classes.
void RegisterContractBlock(const ContractBlock& block)
{
    WriteDebugLog(block.detectionLine);
    const std::string location = ReadQrbRateFileLocation(block.prefix, 0);
    WriteDebugLog(block.locationLine);
    WriteDebugLog(location);
    if (location.empty())
        return;
    const int code =
        RegisterRateFile(location, ReadQrbRateFileStartDate(block.prefix, 0), ReadQrbRateFileEndDate(block.prefix, 0));
    if (code != 1)
        ShowError(fw::Format(block.errorText, location.c_str(), code));
}

// "PMFileLocation2" and the like: further files of one class, each with its own dates.
void RegisterAdditionalFiles(const char* prefix, int firstIndex, int lastIndex)
{
    // Both ends are included, and an empty slot is skipped without ending the loop: with 2 and 4
    // set and 3 empty, files 2 and 4 are both registered.
    for (int n = firstIndex; n <= lastIndex; ++n) {
        const std::string location = ReadQrbRateFileLocation(prefix, n);
        if (location.empty())
            continue;
        WriteDebugLog(fw::Format("Additional rate file path key: %sFileLocation%d. File Location: %s", prefix, n,
                       location.c_str()));
        const int code =
            RegisterRateFile(location, ReadQrbRateFileStartDate(prefix, n), ReadQrbRateFileEndDate(prefix, n));
        if (code != 1) {
            const std::string error = fw::Format("Error loading Rate File (%s). Code: %d", location.c_str(), code);
            WriteDebugLog(error);
            ShowError(error);
        } else {
            WriteDebugLog("Additional rate file path loaded in rate DLL successfully.");
        }
    }
}

// Handles classes whose single location value may name several files separated by semicolons. All
// of them share the one pair of dates stored under index 0, unlike RegisterAdditionalFiles, where
// each index has its own.
void RegisterClassFiles(const char* prefix)
{
    WriteDebugLog(fw::Format("RegisterContractRates() - About to register rates for: %s", prefix));
    const std::string location = ReadQrbRateFileLocation(prefix, 0);
    WriteDebugLog("RegisterContractRates() - Rate File Location read from Zarvel Registry:");
    WriteDebugLog(location);
    if (location.empty())
        return;
    std::vector<std::string> paths;
    if (location.find(';') != std::string::npos) {
        const int count = CWYVlib::CountFields(location, ";");
        // Fields are numbered from 1, so the loop runs up to and including the count.
        for (int i = 1; i <= count; ++i)
            paths.push_back(CWYVlib::GetField(location, i, ";"));
    } else {
        paths.push_back(location);
    }
    for (const std::string& path : paths) {
        const std::string start = ReadQrbRateFileStartDate(prefix, 0);
        const std::string end = ReadQrbRateFileEndDate(prefix, 0);
        WriteDebugLog(fw::Format("StartDate: %s, EndDate: %s", start.c_str(), end.c_str()));
        const int code = RegisterRateFile(path, start, end);
        if (code != 1)
            ShowError(fw::Format("Error loading %s Rate File (%s). Code: %d", prefix, location.c_str(), code));
    }
}

}  // namespace

// Gives the engine today's date first, when that entry is bound, and then registers the files
// class by class. The extra files of PM (2 to 4) and EM (2 only) follow directly after the main
// file of their class, before the next class begins.
void RegisterContractRates()
{
    if (RateEngineBindings.SetRateVersion2015) {
        std::vector<char> today = WritableCopy(TodayText());
        RateEngineBindings.SetRateVersion2015(today.data());
    }
    for (const ContractBlock& block : kContractBlocks) {
        RegisterContractBlock(block);
        if (std::string(block.prefix) == "PM")
            RegisterAdditionalFiles("PM", 2, 4);
        else if (std::string(block.prefix) == "EM")
            RegisterAdditionalFiles("EM", 2, 2);
    }
    for (const char* prefix : {"PS", "MM", "LM", "SP", "FCRetail", "ExtraServices"})
        RegisterClassFiles(prefix);
}

// Dimension files go through the same engine entry as rate files. Each prefix has at most one, and
// the location is taken whole, without splitting at semicolons. A prefix with no file or a refused
// one does not keep the later prefixes from being tried.
void RegisterDimensionalConfiguration()
{
    WriteDebugLog("RegisterDimensionalConfiguration() - Begin");
    for (const char* prefix : {"PM", "EM", "PS", "SP"}) {
        WriteDebugLog(fw::Format(
            "RegisterDimensionalConfiguration() - About to register dimensional configuration for: %s", prefix));
        const std::string location = ReadQrbDimensionConfiguratorsFileLocation(prefix);
        if (location.empty()) {
            WriteDebugLog(fw::Format(
                "RegisterDimensionalConfiguration() - No dimensional configuration (file path) found for: %s. Skipping.",
                prefix));
            continue;
        }
        WriteDebugLog("RegisterDimensionalConfiguration() - Dimensional Configurators File Location:");
        WriteDebugLog(location);
        const std::string start = ReadQrbDimensionConfiguratorsStartDate(prefix);
        const std::string end = ReadQrbDimensionConfiguratorsEndDate(prefix);
        WriteDebugLog("Calling RegisterRateFileAtPath2015");
        const int code = RegisterRateFile(location, start, end);
        if (code == 1) {
            WriteDebugLog("Successfully loaded dimension configuration file.");
        } else {
            const std::string error =
                fw::Format("Error loading Dimension Configurators File (%s). Code: %d", location.c_str(), code);
            WriteDebugLog(error);
            ShowError(error);
        }
        WriteDebugLog(fw::Format(
            "RegisterDimensionalConfiguration() - Done registering dimensional configuration for: %s", prefix));
    }
    WriteDebugLog("RegisterDimensionalConfiguration() - End");
}

// Finds the rate files in the data folder and registers them from the newest to the oldest by
// creation time. Failures here go only to the log, with no message to the operator, unlike in the
// contract and dimension functions.
void RegisterAllRateFiles()
{
    WriteDebugLog("RegisterAllRateFiles() - Begin");
    const std::string folder = fw::AsFolder(ReadZarvelDataDirectory());

    struct RateFile {
        std::string name;
        ULONGLONG created;
    };
    std::vector<RateFile> files;
    // Without a data folder the pattern would search the drive's root.
    if (!folder.empty()) {
        WIN32_FIND_DATAA found;
        const HANDLE search = FindFirstFileA((folder + "*.rate").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                // In a do-while loop, continue jumps to the condition, so FindNextFileA still
                // moves on and a folder whose name ends in .rate cannot hold up the search.
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    continue;
                // Joins the two 32-bit halves into one number that can be compared directly. The
                // cast must come before the shift, or the high half would be lost: high 2 and low
                // 5 give 8589934597.
                const ULONGLONG created =
                    (static_cast<ULONGLONG>(found.ftCreationTime.dwHighDateTime) << 32) | found.ftCreationTime.dwLowDateTime;
                files.push_back({found.cFileName, created});
            } while (FindNextFileA(search, &found));
            FindClose(search);
        }
    }
    // Covers a missing data folder, a failed search and a folder without matches alike; the End
    // line is not logged in these cases.
    if (files.empty()) {
        WriteDebugLog("Error getting *.rate files!");
        return;
    }
    // Greater-than puts the latest creation time first, and the stable sort keeps files with equal
    // times in the order the search returned them.
    std::stable_sort(files.begin(), files.end(),
                     [](const RateFile& a, const RateFile& b) { return a.created > b.created; });

    for (const RateFile& file : files) {
        const std::string path = folder + file.name;
        WriteDebugLog(fw::Format("Calling RegisterRateFileAtPath(%s)", path.c_str()));
        if (!RateEngineBindings.RegisterRateFileAtPath2015)
            continue;
        std::vector<char> p = WritableCopy(path);
        // Calls the entry directly because RegisterRateFile always passes text for the dates,
        // whereas these files are registered with null for both.
        const int code = RateEngineBindings.RegisterRateFileAtPath2015(p.data(), nullptr, nullptr);
        if (code == 1)
            WriteDebugLog("Successfully loaded rate file.");
        else
            WriteDebugLog(fw::Format("Error loading Rate File (%s). Code: %d", path.c_str(), code));
    }
    WriteDebugLog("RegisterAllRateFiles() - End");
}

// The table can be filled again later by another LoadRateEngine call.
void UnloadRateEngine() { ReleaseModules(); }
