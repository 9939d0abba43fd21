/*
 * Prepares the rating tests' environment and loads the rate engine. BindStandIns drives it: it
 * writes the registry defaults, binds the engine DLL directly, then sets up theRateWrapper, and
 * finally fills one zone chart row. Each step reports failure as text, and an empty string means
 * success. DLL and data paths are built from the running executable's folder, so ratekit.dll and
 * the sample data must sit beside it.
 */
#include "EngineTestSupport.h"

#include <windows.h>

#include "rating/CRateWrapper.h"
#include "rating/LoadRateEngine.h"
#include "rating/RateEngineBindings.h"
#include "rating/ZoneChart.h"

namespace enginetest {

std::string ProgramFolder() {
    char path[MAX_PATH] = {0};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    // The trailing backslash is kept so callers can append names directly. With no backslash in
    // the path, npos + 1 wraps to 0 and the result is empty.
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

std::string SampleDataFolder() { return ProgramFolder() + "sampledata\\zarveldata\\"; }

void SetRegistryText(void* root, const char* keyPath, const char* name, const std::string& value) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(static_cast<HKEY>(root), keyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    // REG_SZ data includes the terminating null, hence size() + 1.
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
}

void SetMeterDefaults() {
    const char* qrb = "Software\\Tolvane\\QRB";
    SetRegistryText(HKEY_CURRENT_USER, qrb, "PMParcelFreeInsuranceThreshold", "50");
    SetRegistryText(HKEY_CURRENT_USER, qrb, "PMFlatFreeInsuranceThreshold", "100");
    SetRegistryText(HKEY_CURRENT_USER, qrb, "PMRRBFreeInsuranceThreshold", "0");
    SetRegistryText(HKEY_CURRENT_USER, "Software\\Tolvane\\Zarvel", "Type", "12");
}

namespace {

void SetFixedZoneRow() {
    std::string row(2 * 999, ' ');
    // Each number d owns two characters starting at 2 * d - 2, a digit and then a blank. For d =
    // 606, index 1210 gets '6'; anything below 100 gets '1'.
    for (int d = 1; d <= 999; ++d) row[2 * d - 2] = static_cast<char>('0' + (d < 100 ? 1 : d / 100));
    ZoneChart[100] = row;
}

std::string BindDirect() {
    const std::string data = SampleDataFolder();
    int useLocalCopy = 0;
    if (LoadRateEngine(ProgramFolder() + "ratekit.dll", &useLocalCopy, 0) != RATE_ENGINE_BOUND)
        return "LoadRateEngine(ratekit.dll) did not bind";
    if (RateEngineBindings.InitializeRE2015() != 0) return "InitializeRE2015 failed";
    std::string countries = data + "Country.dat";
    std::string aliases = data + "country-aliases.txt";
    std::string zones = data + "intlzone.dat";
    // These loaders return 1 on success, whereas InitializeRE2015 above returns 0.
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
    SetRegistryText(HKEY_CURRENT_USER, "Software\\Tolvane\\Zarvel", "ZarvelDirectory", ProgramFolder());
    SetRegistryText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tolvane\\Zarvel", "VistaCompliant", "YES");
    SetRegistryText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tolvane\\Zarvel", "AppDataDirectory", SampleDataFolder());
    if (!theRateWrapper.Initialize()) return "CRateWrapper::Initialize: " + theRateWrapper.m_strLastError;
    if (!theRateWrapper.LoadRates()) return "CRateWrapper::LoadRates: " + theRateWrapper.m_strLastError;
    return "";
}

}  // namespace

std::string BindStandIns() {
    SetMeterDefaults();
    std::string error = BindDirect();
    // The wrapper is attempted only after a successful direct bind, so the first error is the one
    // returned.
    if (error.empty()) error = BindWrapper();
    // Runs even after a failure, and replaces whatever row 100 held by then.
    SetFixedZoneRow();
    CRateWrapper::m_bWrapperInUse = 0;
    return error;
}

}  // namespace enginetest
