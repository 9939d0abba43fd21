#include "tests/rating_support/EngineTestSupport.h"

#include <windows.h>

#include "foundation/CWYVregistry.h"
#include "rating/CRateWrapper.h"
#include "rating/LoadRateEngine.h"
#include "rating/RateEngineBindings.h"
#include "rating/ZoneChart.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"

namespace enginetest {

using testsupport::kQrb;
using testsupport::kZarvelMachine;
using testsupport::kZarvelUser;
using testsupport::ProgramFolder;

std::string SampleDataFolder() { return ProgramFolder() + "sampledata\\zarveldata\\"; }

// Written through the program's own writer: the benchmark shares this file
// and has no test framework to report a failed write.
void SetMeterDefaults() {
    CWYVregistry::WriteString(HKEY_CURRENT_USER, kQrb, "PMParcelFreeInsuranceThreshold", "50");
    CWYVregistry::WriteString(HKEY_CURRENT_USER, kQrb, "PMFlatFreeInsuranceThreshold", "100");
    CWYVregistry::WriteString(HKEY_CURRENT_USER, kQrb, "PMRRBFreeInsuranceThreshold", "0");
    CWYVregistry::WriteString(HKEY_CURRENT_USER, kZarvelUser, "Type", "12");
}

namespace {

// Each destination ZIP3 d takes two characters at offset 2 * (d - 1): the zone digit and a blank.
// For d = 250 that puts '2' at offset 498; for d = 99 it puts '1' at 196.
void SetFixedZoneRow() {
    std::string row(2 * 999, ' ');
    for (int d = 1; d <= 999; ++d) row[2 * d - 2] = static_cast<char>('0' + (d < 100 ? 1 : d / 100));
    ZoneChart[100] = row;
}

std::string BindDirect() {
    const std::string data = SampleDataFolder();
    int useLocalCopy = 0;
    // The function table is used below, so nothing may be called through it before the load
    // reports a full bind.
    if (LoadRateEngine(ProgramFolder() + "ratekit.dll", &useLocalCopy, 0) != RATE_ENGINE_BOUND)
        return "LoadRateEngine(ratekit.dll) did not bind";
    if (RateEngineBindings.InitializeRE2015() != 0) return "InitializeRE2015 failed";
    // The paths are kept in local strings because the loaders are passed a pointer to writable
    // characters, which must stay valid during the call.
    std::string countries = data + "Country.dat";
    std::string aliases = data + "country-aliases.txt";
    std::string zones = data + "intlzone.dat";
    // These loaders report success as 1, whereas InitializeRE2015 above reports it as 0. The first
    // refusal skips the remaining loads.
    if (RateEngineBindings.LoadCountryFileAtPath(&countries[0]) != 1 ||
        RateEngineBindings.LoadCountryAliasFileAtPath(&aliases[0]) != 1 ||
        RateEngineBindings.LoadIntlZoneFileAtPath(&zones[0]) != 1)
        return "country files refused";
    for (const char* name : {"sample-domestic.rate", "sample-international.rate", "sample-services.rate"}) {
        std::string path = data + name;
        if (RateEngineBindings.RegisterRateFileAtPath2015(&path[0], nullptr, nullptr) != 1)
            return "rate file refused: " + path;
    }
    return "";
}

std::string BindWrapper() {
    // The folders are written to the registry before Initialize and LoadRates run, so both work
    // with the sample data.
    CWYVregistry::WriteString(HKEY_CURRENT_USER, kZarvelUser, "ZarvelDirectory", ProgramFolder());
    CWYVregistry::WriteString(HKEY_LOCAL_MACHINE, kZarvelMachine, "VistaCompliant", "YES");
    CWYVregistry::WriteString(HKEY_LOCAL_MACHINE, kZarvelMachine, "AppDataDirectory", SampleDataFolder());
    if (!theRateWrapper.Initialize()) return "CRateWrapper::Initialize: " + theRateWrapper.m_strLastError;
    if (!theRateWrapper.LoadRates()) return "CRateWrapper::LoadRates: " + theRateWrapper.m_strLastError;
    return "";
}

}  // namespace

std::string BindStandIns() {
    SetMeterDefaults();
    std::string error = BindDirect();
    // The wrapper is tried only after the direct engine has bound, so its message cannot replace
    // an earlier one.
    if (error.empty()) error = BindWrapper();
    SetFixedZoneRow();
    // Cleared last, so the flag ends at 0 whatever the wrapper's start-up did to it.
    CRateWrapper::m_bWrapperInUse = 0;
    return error;
}

}  // namespace enginetest
