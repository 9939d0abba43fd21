/*
 * Loads the rate engine once, in the constructor, and then turns each question into a dollar
 * amount as text. Construction stops at its first failing step and records the reason in
 * m_failure; Price checks that before anything else, so it calls engine entries only after the
 * needed ones were found and the country files loaded. Price sets the rate version for the mailing
 * date, asks for postage through the domestic or international entry, then adds the option fees
 * and the maker's insurance.
 */
#include "standins/zarvel/LabelPricing.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "rating/RateEngineAbi.h"
#include "standins/zarvel/InstallationValues.h"
#include "standins/zarvel/ZoneChart.h"

// Entry points found by name at run time. Two jobs have a newer and an older form (initialize2015
// or initialize, international2018 or international2015); one of each pair may stay null, the rest
// must all be bound.
struct LabelPricing::Engine {
    HMODULE module = nullptr;
    PFN_InitializeRE2015 initialize2015 = nullptr;
    PFN_InitializeRE initialize = nullptr;
    PFN_LoadCountryFileAtPath countries = nullptr;
    PFN_LoadCountryAliasFileAtPath aliases = nullptr;
    PFN_LoadIntlZoneFileAtPath intlZones = nullptr;
    PFN_RegisterRateFileAtPath2015 registerRates = nullptr;
    PFN_SetRateVersion2015 rateVersion = nullptr;
    PFN_GetDomesticRate2015 domestic = nullptr;
    PFN_GetIntlRate2018 international2018 = nullptr;
    PFN_GetIntlRate2015Apr international2015 = nullptr;
    PFN_GetOptionalServiceFee2015 optionsFee = nullptr;
    PFN_GetCorvanaInsuranceFee2015 makerInsurance = nullptr;
};

namespace {

template <typename T>
void Bind(HMODULE module, const char* name, T& entry) {
    // GetProcAddress gives null for an absent export, so a missing entry shows up here only as a
    // null pointer; the constructor tests them together afterwards.
    entry = reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// A writable copy of a text for the engine's char* arguments.
struct Text {
    std::vector<char> bytes;
    // The buffer has at least `room` bytes and grows for longer text. The zero fill supplies the
    // terminator, since only the characters are copied, and an empty text with a room gives a
    // blank buffer the engine can write into.
    Text(const std::string& text, size_t room) : bytes(std::max(room, text.size() + 1), '\0') {
        std::memcpy(bytes.data(), text.c_str(), text.size());
    }
    char* get() { return bytes.data(); }
};

// Formats in local time, so the date is that of the machine's own time zone.
std::string DateText(std::time_t moment, const char* format) {
    std::tm local = *std::localtime(&moment);
    char buffer[RATEABI_DATE_BUFFER] = {};
    std::strftime(buffer, sizeof buffer, format, &local);
    return buffer;
}

// Every "*.rate" file of the folder, newest first.
std::vector<std::string> RateFiles(const std::string& folder) {
    std::vector<std::pair<ULONGLONG, std::string>> found;
    WIN32_FIND_DATAA data;
    const HANDLE search = FindFirstFileA((folder + "*.rate").c_str(), &data);
    // No matching file gives an empty list, and the constructor then registers no rates.
    if (search == INVALID_HANDLE_VALUE) return {};
    do {
        // The two 32-bit halves of the creation time are joined into one 64-bit number, so that
        // newer files compare as larger.
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            found.push_back({(ULONGLONG(data.ftCreationTime.dwHighDateTime) << 32) | data.ftCreationTime.dwLowDateTime,
                             folder + data.cFileName});
    } while (FindNextFileA(search, &data));
    FindClose(search);
    // Sorted by descending creation time; files with equal times keep the order in which the
    // search found them.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> paths;
    for (const auto& file : found) paths.push_back(file.second);
    return paths;
}

}  // namespace

LabelPricing::LabelPricing(const std::string& programFolder, const std::string& dataFolder)
    : m_engine(new Engine), m_dataFolder(dataFolder) {
    Engine& e = *m_engine;
    if (dataFolder.empty()) {
        m_failure = "no data folder installed";
        return;
    }
    e.module = LoadLibraryA((programFolder + "ratekit.dll").c_str());
    if (!e.module) {
        m_failure = "no rate engine in " + programFolder;
        return;
    }
    Bind(e.module, "InitializeRE2015", e.initialize2015);
    Bind(e.module, "InitializeRE", e.initialize);
    Bind(e.module, "LoadCountryFileAtPath", e.countries);
    Bind(e.module, "LoadCountryAliasFileAtPath", e.aliases);
    Bind(e.module, "LoadIntlZoneFileAtPath", e.intlZones);
    Bind(e.module, "RegisterRateFileAtPath2015", e.registerRates);
    Bind(e.module, "SetRateVersion2015", e.rateVersion);
    Bind(e.module, "GetDomesticRate2015", e.domestic);
    Bind(e.module, "GetIntlRate2018", e.international2018);
    Bind(e.module, "GetIntlRate2015Apr", e.international2015);
    Bind(e.module, "GetOptionalServiceFee2015", e.optionsFee);
    Bind(e.module, "GetCorvanaInsuranceFee2015", e.makerInsurance);
    // Either member of an alternative pair satisfies the check. Price and the start call below
    // rely on this when they pick the newer form if present and otherwise use the older one
    // unchecked.
    if (!(e.initialize2015 || e.initialize) || !e.countries || !e.aliases || !e.intlZones || !e.registerRates ||
        !e.rateVersion || !e.domestic || !(e.international2018 || e.international2015) || !e.optionsFee ||
        !e.makerInsurance) {
        m_failure = "the rate engine lacks an entry point it needs";
        return;
    }
    Text folder(dataFolder, MAX_PATH), today(DateText(std::time(nullptr), "%m/%d/%Y"), RATEABI_DATE_BUFFER);
    // The newer start takes no arguments; only the older one is given the folder and today's date.
    // Zero means started.
    const int started = e.initialize2015 ? e.initialize2015() : e.initialize(folder.get(), today.get());
    if (started != 0) {
        m_failure = "the rate engine did not start (" + std::to_string(started) + ")";
        return;
    }
    Text countries(dataFolder + "Country.dat", MAX_PATH), aliases(dataFolder + "country-aliases.txt", MAX_PATH),
        zones(dataFolder + "intlzone.dat", MAX_PATH);
    // Unlike the start call, these loaders report success with 1. The first that fails ends the
    // chain, so later files are not tried.
    if (e.countries(countries.get()) != 1 || e.aliases(aliases.get()) != 1 || e.intlZones(zones.get()) != 1) {
        m_failure = "the country files of " + dataFolder + " did not load";
        return;
    }
    for (const std::string& path : RateFiles(dataFolder)) {
        Text file(path, MAX_PATH);
        e.registerRates(file.get(), nullptr, nullptr);
    }
}

// Defined here because destroying the unique_ptr needs the complete Engine type, which the header
// only declares. The module is null when construction stopped before or at loading it.
LabelPricing::~LabelPricing() {
    if (m_engine->module) FreeLibrary(m_engine->module);
}

std::string LabelPricing::Price(const LabelQuestion& q, std::time_t now, std::string& why) {
    if (!m_failure.empty()) {
        why = m_failure;
        return std::string();
    }
    if (!q.priced) {
        why = "no price for this mail class";
        return std::string();
    }
    Engine& e = *m_engine;
    // dateAdvance counts days: 2 adds 172800 seconds to `now` before the date is formatted.
    const std::string mailingDate = DateText(now + static_cast<std::time_t>(q.dateAdvance) * 86400, "%m/%d/%Y");
    Text date(mailingDate, RATEABI_DATE_BUFFER);
    e.rateVersion(date.get());
    // A named meter value takes precedence; fixedDiscount applies only when the class names none.
    int rateClassification = q.discount.empty() ? q.fixedDiscount : MeterNumber(q.discount.c_str(), 0);
    const std::string origin = MeterText("OriginZIP");
    int zone = 0;
    // Weight and machinable are copied because the engine takes them by address while the question
    // is const.
    int postage = 0, weight = q.weightTenths, machinable = q.machinable, answer = 0;
    if (q.international) {
        Text country(q.country, RATEABI_INTL_COUNTRY_BUFFER), scratch("", RATEABI_INTL_SCRATCH_BUFFER),
            postal(q.postalCode, RATEABI_ZIP_BUFFER), from(origin, RATEABI_ZIP_BUFFER);
        // The 2018 entry takes the same arguments as the 2015 one plus a closing flag for
        // documents.
        answer = e.international2018
                     ? e.international2018(country.get(), q.service, q.shape, &weight, q.height, q.width, q.length,
                                           &machinable, &rateClassification, &postage, scratch.get(), 0,
                                           postal.get(), from.get(), date.get(), q.documents ? 1 : 0)
                     : e.international2015(country.get(), q.service, q.shape, &weight, q.height, q.width, q.length,
                                           &machinable, &rateClassification, &postage, scratch.get(), 0,
                                           postal.get(), from.get(), date.get());
    } else {
        // Zone 0 means no zone was found, which ends pricing before the engine is asked. The zone
        // is used again for the fee call below.
        zone = ZoneBetween(m_dataFolder, origin, q.postalCode, q.service);
        if (zone == 0) {
            why = "no zone from " + origin + " to " + q.postalCode;
            return std::string();
        }
        int oversize = 0, balloon = 0, cubic = MeterText("CubicPricing") == "TRUE" ? 1 : 0;
        Text stealth("", RATEABI_STEALTH_BUFFER), state(q.state, RATEABI_STATE_BUFFER);
        answer = e.domestic(q.service, q.shape, zone, 0, &weight, q.height, q.width, q.length, &oversize, &machinable,
                            &balloon, &postage, stealth.get(), state.get(), 0, &rateClassification, &cubic, 0, 0, 0,
                            date.get());
    }
    if (answer != 0) {
        why = "the rate engine answered " + std::to_string(answer);
        return std::string();
    }
    const std::string freeValue = FreeInsuranceValue(q);
    // The meter value is scaled by 100 to match declaredCents: 50 becomes 5000. No named threshold
    // gives 0.
    const int freeCents = freeValue.empty() ? 0 : MeterNumber(freeValue.c_str(), 0) * 100;
    int options = q.options, fee = 0;
    Text country(q.country, 100);
    e.optionsFee(&options, q.service, q.declaredCents, country.get(), &fee, rateClassification, freeCents,
                 q.international ? 0 : zone, q.feeWeightTenths, date.get());
    const int insurance = q.makerInsurance ? e.makerInsurance(q.service, q.declaredCents, AccountLevel(),
                                                              q.makerInsuranceFlag, 0, country.get(), date.get())
                                           : 0;
    // As the screen adds it up: the postage in cents, then the fees.
    char text[32];
    // Amounts arrive in thousandths of a dollar. Postage is rounded to cents before the fees join
    // it: postage 7854 and fee 1004 give 7.85 + 1.004 = 8.854, so "8.85", whereas one single
    // rounding of 8.858 would give "8.86".
    std::snprintf(text, sizeof text, "%.2f", postage / 1000.0);
    std::snprintf(text, sizeof text, "%.2f", std::atof(text) + fee / 1000.0 + insurance / 1000.0);
    return text;
}
