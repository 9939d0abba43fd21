/*
 * Plays the surroundings of rating start-up: public fields hold the answers a test chooses, and
 * the overrides hand them out. Calls that do something append a line with their arguments to one
 * record, so a test can compare the whole order afterwards, while plain queries such as versions,
 * folders and HasEntry leave no trace. Steps returns that record without its log lines. With the
 * defaults untouched the label program is installed, no wrapper is found and the engine binds at
 * the first try. Nothing here resets the record or the load counter, so each run needs a fresh
 * object.
 */
#pragma once
// Rating start-up steps that answer as told and record every call, so the
// road can be followed without a label program or an engine.
#include "app/RatingStartup.h"

#include <map>
#include <string>
#include <vector>

struct FakeRatingSteps : RatingStartupSteps {
    // Answers.
    bool installed = true;
    int major = 14, minor = 2, build = 0;
    // With wrapperFound at 0 the start-up talks to the engine directly; 1 sends it through the
    // wrapper calls. The other two answers matter only on that second road.
    int wrapperFound = 0, wrapperInit = 1, wrapperLoadRates = 1;
    std::vector<int> loadAnswers = {1};  // one per LoadRateEngine call; the last repeats
    int setsUseLocalCopyOnCall = 0;      // 1-based call that sets the out-flag; 0 none
    unsigned long lastError = 0;
    std::map<EngineEntry, bool> entries = {{EngineEntry::InitializeRE2015, true},
                                           {EngineEntry::InitializeRE, true},
                                           {EngineEntry::LoadCountryFile, true},
                                           {EngineEntry::LoadCountryAliasFile, true},
                                           {EngineEntry::LoadIntlZoneFile, true},
                                           {EngineEntry::RegisterRateFile, true}};
    int initAnswer = 0, countryAnswer = 1, aliasAnswer = 1, zoneAnswer = 1, countryFilesAnswer = 1;
    // One answer for whatever path is asked about; false makes the start-up turn to the older
    // alias file name.
    bool aliasFileExists = true;

    // What happened, in order ("LoadRateEngine C:\Z\ratekit.dll 0", "InitializeRE2015", ...).
    std::vector<std::string> calls;

    bool ZarvelInstalled() override { return installed; }
    int ZarvelVersionMajor() override { return major; }
    int ZarvelVersionMinor() override { return minor; }
    int ZarvelVersionBuild() override { return build; }
    std::string ZarvelDirectory() override { return "C:\\Z\\"; }
    std::string ZarvelDataDirectory() override { return "C:\\D\\"; }
    std::string ZarvelInstallerLink() override { return "https://example.test/Zarvel-Setup-15301.EXE"; }
    std::string ProgramFolder() override { return "C:\\P\\"; }
    std::string Today() override { return "03/15/2026"; }
    bool FileExists(const std::string& path) override { return aliasFileExists; }
    void Log(const std::string& line) override { calls.push_back("log " + line); }
    int FindWrapper() override { return Record("FindWrapper", wrapperFound); }
    int WrapperInitialize() override { return Record("WrapperInitialize", wrapperInit); }
    int WrapperLoadRates() override { return Record("WrapperLoadRates", wrapperLoadRates); }
    void WrapperUnloadRates() override { calls.push_back("WrapperUnloadRates"); }
    void WrapperUnload() override { calls.push_back("WrapperUnload"); }
    std::string WrapperError() override { return "wrapper says no"; }
    int LoadRateEngine(const std::string& path, int* useLocalCopy, int wrapperMode) override {
        const size_t n = loadCalls++;
        // n counts from 0 and the field from 1, so a value of 2 sets the flag during the second
        // call. In other calls the flag stays as the caller passed it.
        if (static_cast<int>(n + 1) == setsUseLocalCopyOnCall) *useLocalCopy = 1;
        calls.push_back("LoadRateEngine " + path + " " + std::to_string(wrapperMode));
        // With {2, 1} the first call answers 2, and the second and later ones answer 1. The list
        // must hold at least one entry, since size() - 1 would wrap around on an empty one.
        return loadAnswers[n < loadAnswers.size() ? n : loadAnswers.size() - 1];
    }
    unsigned long LastLoadError() override { return lastError; }
    std::string SystemMessage(unsigned long code) override { return "System text " + std::to_string(code); }
    void CopyZarvelDependencies() override { calls.push_back("CopyZarvelDependencies"); }
    // The map's operator[] adds an entry that is absent with the value false, so an unlisted entry
    // counts as not bound.
    bool HasEntry(EngineEntry entry) override { return entries[entry]; }
    // Both ways of initialising share initAnswer; the recorded name tells which one was taken.
    int InitializeRE2015() override { return Record("InitializeRE2015", initAnswer); }
    int InitializeRE(const std::string& folder, const std::string& today) override {
        return Record("InitializeRE " + folder + " " + today, initAnswer);
    }
    int LoadCountryFile(const std::string& path) override { return Record("Country " + path, countryAnswer); }
    int LoadCountryAliasFile(const std::string& path) override { return Record("Alias " + path, aliasAnswer); }
    int LoadIntlZoneFile(const std::string& path) override { return Record("IntlZone " + path, zoneAnswer); }
    int LoadRateEngineCountryFiles(const std::string& folder) override {
        return Record("LoadRateEngineCountryFiles " + folder, countryFilesAnswer);
    }
    void RegisterContractRates() override { calls.push_back("RegisterContractRates"); }
    void RegisterDimensionalConfiguration() override { calls.push_back("RegisterDimensionalConfiguration"); }
    void RegisterAllRateFiles() override { calls.push_back("RegisterAllRateFiles"); }

    // The calls without the log lines.
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        for (const std::string& call : calls)
            if (call.compare(0, 4, "log ") != 0) steps.push_back(call);
        return steps;
    }

private:
    // The call is recorded whatever the answer, so refused steps show up in the record too.
    int Record(const std::string& call, int answer) {
        calls.push_back(call);
        return answer;
    }
    size_t loadCalls = 0;
};
