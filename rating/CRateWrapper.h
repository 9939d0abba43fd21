#pragma once
// The program's side of the outside rate wrapper RateBridge.dll: finds it in
// Zarvel's folder, binds its exports, calls them with a message buffer and
// keeps the last error text and result code. One process-wide object,
// theRateWrapper; nothing is ever called through an entry that is not bound.
#include <windows.h>

#include <string>

#include "foundation/RateWrapperInUse.h"
#include "rating/RateEngineAbi.h"
#include "rating/RateEngineBindings.h"

class CRateWrapper {
public:
    CRateWrapper() = default;
    ~CRateWrapper();  // does what Unload does
    CRateWrapper(const CRateWrapper&) = delete;
    CRateWrapper& operator=(const CRateWrapper&) = delete;

    // 1 when RateBridge.dll is in Zarvel's folder (sets the flag, copies the
    // run-time libraries), 0 when not.
    int FindWrapper();
    // 1 when the DLL and zonekit are loaded and bound and the zone chart
    // loaded; 0 with m_strLastError set.
    int Initialize();
    // Non-zero when the wrapper loaded the data folder's rates.
    int LoadRates();
    // 1 on success, 0 on failure (m_strLastError set).
    int UnloadRates();
    // UnloadRates, then releases both DLLs and forgets every entry.
    void Unload();

    // Pricing calls: 1 when the export answered 0, else 0 with the error text
    // set; m_nLastResult keeps the export's answer. The arguments are the
    // export's own, without the trailing message buffer (and, for
    // GetIntlRate, without the final fixed 0).
    int GetDomesticRate(int postageClass, int shape, char* originZip, char* destinationZip, int* zone,
                        int bmc, int* weight, int height, int width, int length, int* oversize,
                        int* machinable, int* balloon, int* postage, char* stealthText, char* state,
                        int holidayDelivery, int* rateClassification, int* cubic, int ddu, char* date,
                        int reserved1, char* fiveChar, int reserved2);
    int GetIntlRate(char* countryCode, int service, int shape, int* weight, int height, int width,
                    int length, int* machinable, int* rateClassification, int* postage, char* scratch,
                    int reserved, char* postalCode, char* originZip, char* date, int documents);
    int GetOptionalServiceFee(int* option, int service, int declaredCents, char* country, int* fee,
                              int rateClassification, int freeInsuranceCents, int zone, int weight,
                              char* date);

    // Value calls: always 1; the value is kept as m_nLastResult. Rates come
    // back in dollars (the export's thousandths divided by 1000).
    int GetFreeInsuranceThreshold(int postageClass, int shape, char* date, int* threshold);
    int GetOptionalServiceRate(int option, int service, int declaredCents, char* country,
                               int rateClassification, int zone, int weight, char* date, double* rate);
    int GetOstrelInsuranceRate(int service, int declaredCents, char* country, int rateClassification,
                               int weight, char* date, char* state, char* originZip, double* rate);

    const std::string& GetLastErrorText() const { return m_strLastError; }
    int GetLastResult() const { return m_nLastResult; }
    const std::string& GetDllPath() const { return m_strDllPath; }
    const std::string& GetDataFolder() const { return m_strDataFolder; }
    // zonekit's _GetZone as the wrapper bound it (null when not bound).
    PFN_ZoneKitGetZone GetZoneEntry() const { return m_pfnGetZone; }

    // Non-zero once start-up chose the wrapper route; the settings read the
    // meter account from a different value while it is set, so the flag
    // itself is kept below rating.
    static inline int& m_bWrapperInUse = g_rateWrapperInUse;

    std::string m_strLastError;
    int m_nLastResult = 0;

private:
    void ForgetEntries();
    void ReleaseDlls();      // forgets the entries, then frees both DLLs
    bool UseWrapperFolder();  // LocateDll, then the data folder, flag and run-time copies
    // The bodies the pricing and value calls share (see above for what they answer).
    template <typename Entry, typename... Args>
    int PricingCall(const char* name, Entry entry, Args... args);
    template <typename Entry, typename... Args>
    int ValueCall(const char* name, Entry entry, Args... args);
    void ClearMessage();
    bool LocateDll();  // sets the DLL path; true when the file exists
    int UnloadRatesInner(bool logError);

    HMODULE m_hRateBridge = nullptr;
    HMODULE m_hZoneKit = nullptr;
    std::string m_strDllPath;
    std::string m_strDataFolder;
    char m_szMessage[RATEABI_MESSAGE_BUFFER] = {};

    PFN_RB_LoadRates m_pfnLoadRates = nullptr;
    PFN_RB_GetDomesticRate m_pfnGetDomesticRate = nullptr;
    PFN_RB_GetIntlRate m_pfnGetIntlRate = nullptr;
    PFN_RB_Unused m_pfnGetRateWeights = nullptr;
    PFN_RB_Unused m_pfnGetPricing = nullptr;
    PFN_RB_Unused m_pfnGetCountryInfoForCountryCode = nullptr;
    PFN_RB_Unused m_pfnGetMailClassInfo = nullptr;
    PFN_RB_GetFreeInsuranceThreshold m_pfnGetFreeInsuranceThreshold = nullptr;
    PFN_RB_GetOptionalServiceFee m_pfnGetOptionalServiceFee = nullptr;
    PFN_RB_GetOptionalServiceRate m_pfnGetOptionalServiceRate = nullptr;
    PFN_RB_Unused m_pfnGetOptionalServiceAvailability = nullptr;
    PFN_RB_GetOstrelInsuranceRate m_pfnGetOstrelInsuranceRate = nullptr;
    PFN_RB_Unused m_pfnGetRateChangeDate = nullptr;
    PFN_RB_UnloadRates m_pfnUnloadRates = nullptr;
    PFN_ZoneKitGetZone m_pfnGetZone = nullptr;
};

extern CRateWrapper theRateWrapper;
