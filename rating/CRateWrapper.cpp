/*
 * Loads RateBridge.dll and zonekit.dll at run time, binds their exports to function pointers and
 * passes calls through them. Initialize binds everything, LoadRates then reads the data folder,
 * the pricing and value calls follow, and Unload ends the sequence. The calls share one message
 * buffer, one error text and one result code, so read these before the next call. A success does
 * not clear an older error text: judge a call by its return value first.
 */
#include "rating/CRateWrapper.h"

#include <vector>

#include "foundation/CWYVlib.h"
#include "foundation/DebugLog.h"
#include "foundation/ZarvelRegistry.h"
#include "framework/FolderPath.h"
#include "framework/Format.h"
#include "framework/Seams.h"
#include "rating/LoadRateEngine.h"
#include "rating/RateDllCall.h"
#include "rating/SystemMessageText.h"
#include "rating/ZoneChart.h"

CRateWrapper theRateWrapper;

namespace {

const char kWrapperDll[] = "RateBridge.dll";
const char kZoneKitDll[] = "zonekit.dll";

}  // namespace

// theRateWrapper is a static object, so this runs at normal program exit.
CRateWrapper::~CRateWrapper() { Unload(); }

bool CRateWrapper::LocateDll()
{
    // The path is stored even when the file is missing, so that UseWrapperFolder can log where it
    // looked.
    const std::string folder = ReadZarvelDirectory();
    m_strDllPath = fw::AsFolder(folder) + kWrapperDll;
    // Without Zarvel's folder the name would be looked up relative to ours.
    return !folder.empty() && CWYVlib::FileExists(m_strDllPath);
}

// The data folder and the in-use flag are set after the DLL file has been found; when it is not
// found, both stay as they were.
bool CRateWrapper::UseWrapperFolder()
{
    if (!LocateDll()) {
        WriteDebugLog(fw::Format("CRateWrapper::Initialize() - Rate Bridge not found at: %s", m_strDllPath.c_str()));
        return false;
    }
    m_strDataFolder = ReadZarvelDataDirectory();
    m_bWrapperInUse = 1;
    CopyZarvelDependencies();
    return true;
}

int CRateWrapper::FindWrapper() { return UseWrapperFolder() ? 1 : 0; }

// Loads and binds in a fixed order and returns 0 at the first failure. DLLs loaded up to then stay
// loaded until the next Initialize or Unload releases them.
int CRateWrapper::Initialize()
{
    // A path left by FindWrapper is reused, so the search and the copying of run-time files are
    // not repeated.
    if (m_strDllPath.empty() && !UseWrapperFolder()) {
        m_strLastError = fw::Format("%s not found in %s.", kWrapperDll, ReadZarvelDirectory().c_str());
        WriteDebugLog(m_strLastError);
        return 0;
    }

    // A second initialisation rebinds from a fresh load.
    ReleaseDlls();

    // Cleared so that the code read after the load belongs to this call and not to an older one.
    SetLastError(0);
    m_hRateBridge = LoadLibraryA(m_strDllPath.c_str());
    if (!m_hRateBridge) {
        const DWORD code = GetLastError();
        if (code == 0)
            return 0;
        m_strLastError = fw::Format("Failed (%s)! Error Code: %d. Message: %s", m_strDllPath.c_str(), static_cast<int>(code),
                                    SystemMessageText(code).c_str());
        WriteDebugLog(m_strLastError);
        return 0;
    }

    const char* missing = nullptr;
    DWORD missingCode = 0;
    // After the first missing export the remaining calls do nothing, which keeps that name and its
    // error code for the message. The slot is a generic reference because the entries have
    // different function types.
    auto bind = [&](const char* name, auto& slot) {
        if (missing)
            return;
        SetLastError(0);
        if (!BindEntry(m_hRateBridge, name, slot)) {
            missing = name;
            missingCode = GetLastError();
        }
    };
    // Each export in this list is required: if one is missing, Initialize fails. A new entry also
    // needs its line in ForgetEntries.
    bind("LoadRates", m_pfnLoadRates);
    bind("GetDomesticRate", m_pfnGetDomesticRate);
    bind("GetIntlRate", m_pfnGetIntlRate);
    bind("GetRateWeights", m_pfnGetRateWeights);
    bind("GetPricing", m_pfnGetPricing);
    bind("GetCountryInfoForCountryCode", m_pfnGetCountryInfoForCountryCode);
    bind("GetMailClassInfo", m_pfnGetMailClassInfo);
    bind("GetFreeInsuranceThreshold", m_pfnGetFreeInsuranceThreshold);
    bind("GetOptionalServiceFee", m_pfnGetOptionalServiceFee);
    bind("GetOptionalServiceRate", m_pfnGetOptionalServiceRate);
    bind("GetOptionalServiceAvailability", m_pfnGetOptionalServiceAvailability);
    bind("GetOstrelInsuranceRate", m_pfnGetOstrelInsuranceRate);
    bind("GetRateChangeDate", m_pfnGetRateChangeDate);
    bind("UnloadRates", m_pfnUnloadRates);
    if (missing) {
        m_strLastError = missingCode == 0
                             ? std::string()
                             : fw::Format("Failed to GetProcAddress(%s) (%s)! Error Code: %d. Message: %s", missing,
                                          m_strDllPath.c_str(), static_cast<int>(missingCode),
                                          SystemMessageText(missingCode).c_str());
        WriteDebugLog(m_strLastError);
        return 0;
    }

    // zonekit is ours and lives in the program folder: load it from there.
    const std::string zoneKitPath = fw::GetFolder(fw::Folder::Program) + kZoneKitDll;
    SetLastError(0);
    m_hZoneKit = LoadLibraryA(zoneKitPath.c_str());
    if (!m_hZoneKit) {
        const DWORD code = GetLastError();
        if (code != 0) {
            m_strLastError = fw::Format("Failed (%s)! Error Code: %d. Message: %s", kZoneKitDll, static_cast<int>(code),
                                        SystemMessageText(code).c_str());
            WriteDebugLog(m_strLastError);
        }
        return 0;
    }
    SetLastError(0);
    // The leading underscore is part of the exported name.
    if (!BindEntry(m_hZoneKit, "_GetZone", m_pfnGetZone)) {
        const DWORD code = GetLastError();
        m_strLastError = fw::Format("Failed to GetProcAddress(%s) (%s)! Error Code: %d. Message: %s", "_GetZone",
                                    kZoneKitDll, static_cast<int>(code), SystemMessageText(code).c_str());
        WriteDebugLog(m_strLastError);
        return 0;
    }
    // Offered once the entry is known to be bound; ForgetEntries takes the offer back with a null.
    OfferZoneLibrary(ZoneLibraryOwner::Wrapper, m_pfnGetZone);

    LoadZoneChart();
    return 1;
}

// Prevents an old message from being reported for a call that writes none.
void CRateWrapper::ClearMessage() { m_szMessage[0] = '\0'; }

int CRateWrapper::LoadRates()
{
    if (!m_pfnLoadRates) {
        m_strLastError = fw::Format("%s function not loaded!", "LoadRates");
        return 0;
    }
    ClearMessage();
    // The export takes a plain char pointer, so it gets a writable copy and m_strDataFolder stays
    // unchanged.
    std::vector<char> folder = WritableCopy(m_strDataFolder);
    const int answer = m_pfnLoadRates(folder.data(), m_szMessage);
    // The DLL fills this buffer. Forcing a terminator keeps the %s below from reading past its
    // end.
    m_szMessage[sizeof(m_szMessage) - 1] = '\0';
    // Here 0 means failure, the opposite of the pricing exports.
    if (answer == 0)
        m_strLastError = fw::Format("%s returned FALSE. Msg: %s", "LoadRates", m_szMessage);
    return answer;
}

// logError is set by Unload, which returns nothing and so has to log. UnloadRates leaves the text
// in m_strLastError for its caller.
int CRateWrapper::UnloadRatesInner(bool logError)
{
    if (!m_pfnUnloadRates) {
        m_strLastError = fw::Format("%s function not loaded!", "UnloadRates");
        if (logError)
            WriteDebugLog(m_strLastError);
        return 0;
    }
    ClearMessage();
    if (m_pfnUnloadRates() != 0)
        return 1;
    m_strLastError = fw::Format("%s returned FALSE. Msg: %s", "UnloadRates", m_szMessage);
    if (logError)
        WriteDebugLog(m_strLastError);
    return 0;
}

int CRateWrapper::UnloadRates() { return UnloadRatesInner(false); }

void CRateWrapper::Unload()
{
    // Rates go first, while the export is still bound. A second Unload, such as the destructor's
    // after an explicit one, finds no entry, logs that and frees nothing.
    UnloadRatesInner(true);
    ReleaseDlls();
}

void CRateWrapper::ReleaseDlls()
{
    // Forget the entries first: nothing may call into a released DLL.
    ForgetEntries();
    // Setting the handle to null after the release keeps a repeated call from freeing the DLL
    // twice.
    if (m_hRateBridge) {
        FreeLibrary(m_hRateBridge);
        m_hRateBridge = nullptr;
    }
    if (m_hZoneKit) {
        FreeLibrary(m_hZoneKit);
        m_hZoneKit = nullptr;
    }
}

// Has to cover every pointer that Initialize binds; one left out would still point into a freed
// DLL.
void CRateWrapper::ForgetEntries()
{
    m_pfnLoadRates = nullptr;
    m_pfnGetDomesticRate = nullptr;
    m_pfnGetIntlRate = nullptr;
    m_pfnGetRateWeights = nullptr;
    m_pfnGetPricing = nullptr;
    m_pfnGetCountryInfoForCountryCode = nullptr;
    m_pfnGetMailClassInfo = nullptr;
    m_pfnGetFreeInsuranceThreshold = nullptr;
    m_pfnGetOptionalServiceFee = nullptr;
    m_pfnGetOptionalServiceRate = nullptr;
    m_pfnGetOptionalServiceAvailability = nullptr;
    m_pfnGetOstrelInsuranceRate = nullptr;
    m_pfnGetRateChangeDate = nullptr;
    m_pfnUnloadRates = nullptr;
    m_pfnGetZone = nullptr;
    // The zone decision must not keep a pointer into a released zonekit.
    OfferZoneLibrary(ZoneLibraryOwner::Wrapper, nullptr);
}

// Runs an export that reports success as 0 and turns that into 1 for the caller. If the export
// answers 5, the caller gets 0, m_nLastResult is 5 and the error text names the export, the code
// and its message.
template <typename Entry, typename... Args>
int CRateWrapper::PricingCall(const char* name, Entry entry, Args... args)
{
    ClearMessage();
    if (!entry) {
        // -1 keeps an unbound export from looking like a success to callers that read
        // m_nLastResult, as CInternationalRate::Rate does.
        m_nLastResult = -1;
        m_strLastError = fw::Format("%s function not loaded!", name);
        return 0;
    }
    m_nLastResult = entry(args...);
    m_szMessage[sizeof(m_szMessage) - 1] = '\0';
    if (m_nLastResult == 0)
        return 1;
    m_strLastError = fw::Format("CRateWrapper::%s()- %s call failed. Error code: %d. Msg: %s", name, name,
                                m_nLastResult, m_szMessage);
    return 0;
}

// Runs an export whose answer is the value itself. A non-zero m_nLastResult is therefore no error
// here, and an unbound export gives 0 with the error text set.
template <typename Entry, typename... Args>
int CRateWrapper::ValueCall(const char* name, Entry entry, Args... args)
{
    ClearMessage();
    int value = 0;
    if (entry)
        value = entry(args...);
    else
        m_strLastError = fw::Format("%s function not loaded!", name);
    m_nLastResult = value;
    return value;
}

int CRateWrapper::GetDomesticRate(int postageClass, int shape, char* originZip, char* destinationZip, int* zone,
                                  int bmc, int* weight, int height, int width, int length, int* oversize,
                                  int* machinable, int* balloon, int* postage, char* stealthText, char* state,
                                  int holidayDelivery, int* rateClassification, int* cubic, int ddu, char* date,
                                  int reserved1, char* fiveChar, int reserved2)
{
    // Arguments go on unchanged and in this order, so it must match the export's parameters.
    // Swapping neighbours of the same type, such as height and width, would still compile.
    return PricingCall("GetDomesticRate", m_pfnGetDomesticRate, postageClass, shape, originZip, destinationZip, zone,
                       bmc, weight, height, width, length, oversize, machinable, balloon, postage, stealthText, state,
                       holidayDelivery, rateClassification, cubic, ddu, date, reserved1, fiveChar, reserved2,
                       m_szMessage);
}

int CRateWrapper::GetIntlRate(char* countryCode, int service, int shape, int* weight, int height, int width,
                              int length, int* machinable, int* rateClassification, int* postage, char* scratch,
                              int reserved, char* postalCode, char* originZip, char* date, int documents)
{
    return PricingCall("GetIntlRate", m_pfnGetIntlRate, countryCode, service, shape, weight, height, width, length,
                       machinable, rateClassification, postage, scratch, reserved, postalCode, originZip, date,
                       documents, 0, m_szMessage);
}

int CRateWrapper::GetOptionalServiceFee(int* option, int service, int declaredCents, char* country, int* fee,
                                        int rateClassification, int freeInsuranceCents, int zone, int weight,
                                        char* date)
{
    // This export is given no message buffer, so the message part of a failure text stays empty
    // and the code has to tell the reason.
    return PricingCall("GetOptionalServiceFee", m_pfnGetOptionalServiceFee, option, service, declaredCents, country,
                       fee, rateClassification, freeInsuranceCents, zone, weight, date);
}

int CRateWrapper::GetFreeInsuranceThreshold(int postageClass, int shape, char* date, int* threshold)
{
    const int value = ValueCall("GetFreeInsuranceThreshold", m_pfnGetFreeInsuranceThreshold, postageClass, shape, date);
    // A null pointer is allowed; the value can then be read from m_nLastResult.
    if (threshold)
        *threshold = value;
    return 1;
}

int CRateWrapper::GetOptionalServiceRate(int option, int service, int declaredCents, char* country,
                                         int rateClassification, int zone, int weight, char* date, double* rate)
{
    const int value = ValueCall("GetOptionalServiceRate", m_pfnGetOptionalServiceRate, option, service, declaredCents,
                                country, rateClassification, zone, weight, date);
    // An answer of 2350 thousandths becomes 2.35 dollars, while m_nLastResult keeps 2350.
    if (rate)
        *rate = value / 1000.0;
    return 1;
}

int CRateWrapper::GetOstrelInsuranceRate(int service, int declaredCents, char* country, int rateClassification,
                                         int weight, char* date, char* state, char* originZip, double* rate)
{
    const int value = ValueCall("GetOstrelInsuranceRate", m_pfnGetOstrelInsuranceRate, service, declaredCents, country,
                                rateClassification, weight, date, state, originZip);
    // Dollars again, so callers must not convert a second time.
    if (rate)
        *rate = value / 1000.0;
    return 1;
}
