#pragma once
// The process-wide table of rate-engine entry points. Zeroed at program
// start and by ResetRateEngineBindings, filled by LoadRateEngine, read by the
// raters, emptied by UnloadRateEngine. A null entry is never called.
#include <windows.h>

#include "rating/RateEngineAbi.h"
#include "zonekit/ZoneKitApi.h"

// zonekit's export "_GetZone".
using PFN_ZoneKitGetZone = GetZoneProc;

struct RateEngineBindingTable {
    HMODULE hRateKit = nullptr;
    HMODULE hZoneKit = nullptr;

    PFN_ZoneKitGetZone GetZone = nullptr;  // "_GetZone" from zonekit

    // direct mode
    PFN_GetDomesticRate2015 GetDomesticRate2015 = nullptr;
    PFN_SetRateVersion2015 SetRateVersion2015 = nullptr;
    PFN_GetIntlRate2018 GetIntlRate2018 = nullptr;
    PFN_GetIntlRate2015Apr GetIntlRate2015Apr = nullptr;
    PFN_GetOptionalServiceFee2015 GetOptionalServiceFee2015 = nullptr;
    PFN_GetOptionalServiceRate2015 GetOptionalServiceRate2015 = nullptr;
    PFN_GetCorvanaInsuranceFee2015 GetCorvanaInsuranceFee2015 = nullptr;
    PFN_RegisterBannedCountry RegisterBannedCountryEMI = nullptr;
    PFN_RegisterBannedCountry RegisterBannedCountryPMI = nullptr;
    PFN_RegisterBannedCountry RegisterBannedCountryFCMI = nullptr;
    PFN_RegisterRateFileAtPath2015 RegisterRateFileAtPath2015 = nullptr;
    PFN_RK_GetOptionalServiceRate GetOptionalServiceRate = nullptr;  // optional

    // both modes
    PFN_LoadCountryFileAtPath LoadCountryFileAtPath = nullptr;
    PFN_LoadIntlZoneFileAtPath LoadIntlZoneFileAtPath = nullptr;
    PFN_LoadCountryAliasFileAtPath LoadCountryAliasFileAtPath = nullptr;
    PFN_GetCountryInfo GetCountryInfo = nullptr;
    PFN_InitializeRE InitializeRE = nullptr;
    PFN_InitializeRE2015 InitializeRE2015 = nullptr;

    // Nulls every entry; the module handles stay.
    void ClearEntries();
};

extern RateEngineBindingTable RateEngineBindings;
