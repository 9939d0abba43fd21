#pragma once
// The binary interface of the two outside rate DLLs: ratekit.dll (the rate
// engine) and RateBridge.dll (the rate wrapper). Every entry point is bound
// by its undecorated exported name and uses the C calling convention.
//
// The program uses only the PFN_... pointer types. The stand-in DLLs define
// RATEKIT_EXPORTS or RATEBRIDGE_EXPORTS to get the matching declarations
// (both DLLs export a "GetOptionalServiceRate" with different arguments, so
// the two sets never meet in one translation unit).
//
// Units: weights in tenths of an ounce, domestic dimensions in hundredths of
// an inch, international dimensions in whole inches, declared values in
// cents, postage and fees in thousandths of a dollar, dates "%m/%d/%Y".
#define RATEABI_CALL __cdecl

// Sizes of the buffers that callers hand over; the DLLs never write past them.
enum RateAbiBufferSize {
    RATEABI_ZIP_BUFFER = 10,           // origin / destination ZIP texts (domestic)
    RATEABI_STATE_BUFFER = 256,        // ship-to state
    RATEABI_STEALTH_BUFFER = 256,      // domestic stealth text
    RATEABI_INTL_SCRATCH_BUFFER = 256, // international engine scratch text
    RATEABI_DATE_BUFFER = 32,          // "%m/%d/%Y"
    RATEABI_COUNTRY_CODE_BUFFER = 3,   // GetCountryInfo: two-letter code + NUL
    RATEABI_COUNTRY_INFO_BUFFER = 200, // GetCountryInfo: second buffer
    RATEABI_COUNTRY_EXTRA_BUFFER = 11, // GetCountryInfo: third buffer
    RATEABI_FIVE_CHAR_BUFFER = 5,      // wrapper GetDomesticRate: five-character text
    RATEABI_MESSAGE_BUFFER = 200,      // wrapper message buffer
    RATEABI_INTL_COUNTRY_BUFFER = 2048 // international rating country name
};

// ---------------------------------------------------------------- ratekit.dll
// Answers 0 on success.
typedef int(RATEABI_CALL* PFN_InitializeRE2015)(void);
// dataFolder (ending in "\"), today "%02d/%02d/%d". Answers 0 on success.
typedef int(RATEABI_CALL* PFN_InitializeRE)(char* dataFolder, char* today);
// Data files by path. Answer 1 on success.
typedef int(RATEABI_CALL* PFN_LoadCountryFileAtPath)(char* path);
typedef int(RATEABI_CALL* PFN_LoadCountryAliasFileAtPath)(char* path);
typedef int(RATEABI_CALL* PFN_LoadIntlZoneFileAtPath)(char* path);
// countryName in; code [3], info [200], extra [11] out. Answers 1 when known.
typedef int(RATEABI_CALL* PFN_GetCountryInfo)(char* countryName, char* code, char* info, char* extra);
// One rate file; start/end dates may be null. Answers 1 on success.
typedef int(RATEABI_CALL* PFN_RegisterRateFileAtPath2015)(char* path, char* startDate, char* endDate);
// Selects the price set for a mailing date. Answers 1 on success.
typedef int(RATEABI_CALL* PFN_SetRateVersion2015)(char* date);
// Country codes/names the account may not ship to, separated by ";" or ",".
typedef int(RATEABI_CALL* PFN_RegisterBannedCountry)(char* countries);
// Domestic postage. Answers 0 on success, postage through *postage.
typedef int(RATEABI_CALL* PFN_GetDomesticRate2015)(
    int postageClass, int shape, int zone, int bmc, int* weight, int height, int width, int length,
    int* oversize, int* machinable, int* balloon, int* postage, char* stealthText, char* state,
    int holidayDelivery, int* rateClassification, int* cubic, int ddu, int rateShop, int meter,
    char* date);
// International postage by country name. Answers 0 on success.
typedef int(RATEABI_CALL* PFN_GetIntlRate2018)(
    char* countryName, int service, int shape, int* weight, int height, int width, int length,
    int* machinable, int* rateClassification, int* postage, char* scratch, int reserved,
    char* postalCode, char* originZip, char* date, int documents);
typedef int(RATEABI_CALL* PFN_GetIntlRate2015Apr)(
    char* countryName, int service, int shape, int* weight, int height, int width, int length,
    int* machinable, int* rateClassification, int* postage, char* scratch, int reserved,
    char* postalCode, char* originZip, char* date);
// Combined fee of the option bits in *option, through *fee. Answers 0 on success.
typedef int(RATEABI_CALL* PFN_GetOptionalServiceFee2015)(
    int* option, int service, int declaredCents, char* country, int* fee, int rateClassification,
    int freeInsuranceCents, int zone, int weight, char* date);
// Price of one option (USPS insurance); the answer is the price.
typedef int(RATEABI_CALL* PFN_GetOptionalServiceRate2015)(
    int option, int service, int declaredCents, char* country, int rateClassification,
    int freeInsuranceCents, int zone, int weight, char* date);
// The maker's own insurance; the answer is the fee.
typedef int(RATEABI_CALL* PFN_GetCorvanaInsuranceFee2015)(
    int service, int declaredCents, int accountLevel, int notFirstClassLetterOrFlat, int military,
    char* country, char* date);
// ratekit's international single-option price; the answer is the price.
typedef int(RATEABI_CALL* PFN_RK_GetOptionalServiceRate)(int option, int service, int declaredCents,
                                                         char* country);

// ------------------------------------------------------------- RateBridge.dll
// message buffers are RATEABI_MESSAGE_BUFFER characters.
// Non-zero when the rates are loaded.
typedef int(RATEABI_CALL* PFN_RB_LoadRates)(char* dataFolder, char* message);
// Non-zero on success.
typedef int(RATEABI_CALL* PFN_RB_UnloadRates)(void);
// Answers 0 on success; may write zone, weight, flags and postage back.
typedef int(RATEABI_CALL* PFN_RB_GetDomesticRate)(
    int postageClass, int shape, char* originZip, char* destinationZip, int* zone, int bmc,
    int* weight, int height, int width, int length, int* oversize, int* machinable, int* balloon,
    int* postage, char* stealthText, char* state, int holidayDelivery, int* rateClassification,
    int* cubic, int ddu, char* date, int reserved1, char* fiveChar, int reserved2, char* message);
// Country by the engine's country code. Answers 0 on success.
typedef int(RATEABI_CALL* PFN_RB_GetIntlRate)(
    char* countryCode, int service, int shape, int* weight, int height, int width, int length,
    int* machinable, int* rateClassification, int* postage, char* scratch, int reserved1,
    char* postalCode, char* originZip, char* date, int documents, int reserved2, char* message);
// Answers 0 on success, fee through *fee.
typedef int(RATEABI_CALL* PFN_RB_GetOptionalServiceFee)(
    int* option, int service, int declaredCents, char* country, int* fee, int rateClassification,
    int freeInsuranceCents, int zone, int weight, char* date);
// Whole dollars.
typedef int(RATEABI_CALL* PFN_RB_GetFreeInsuranceThreshold)(int postageClass, int shape, char* date);
// Answer in thousandths of a dollar.
typedef int(RATEABI_CALL* PFN_RB_GetOptionalServiceRate)(
    int option, int service, int declaredCents, char* country, int rateClassification, int zone,
    int weight, char* date);
typedef int(RATEABI_CALL* PFN_RB_GetOstrelInsuranceRate)(
    int service, int declaredCents, char* country, int rateClassification, int weight, char* date,
    char* state, char* originZip);
// Exported but never called by the program.
typedef int(RATEABI_CALL* PFN_RB_Unused)(char* message);

#ifdef __cplusplus
#define RATEABI_EXTERN extern "C"
#else
#define RATEABI_EXTERN extern
#endif

#ifdef RATEKIT_EXPORTS
RATEABI_EXTERN int RATEABI_CALL InitializeRE2015(void);
RATEABI_EXTERN int RATEABI_CALL InitializeRE(char* dataFolder, char* today);
RATEABI_EXTERN int RATEABI_CALL LoadCountryFileAtPath(char* path);
RATEABI_EXTERN int RATEABI_CALL LoadCountryAliasFileAtPath(char* path);
RATEABI_EXTERN int RATEABI_CALL LoadIntlZoneFileAtPath(char* path);
RATEABI_EXTERN int RATEABI_CALL GetCountryInfo(char* countryName, char* code, char* info, char* extra);
RATEABI_EXTERN int RATEABI_CALL RegisterRateFileAtPath2015(char* path, char* startDate, char* endDate);
RATEABI_EXTERN int RATEABI_CALL SetRateVersion2015(char* date);
RATEABI_EXTERN int RATEABI_CALL RegisterBannedCountryEMI(char* countries);
RATEABI_EXTERN int RATEABI_CALL RegisterBannedCountryPMI(char* countries);
RATEABI_EXTERN int RATEABI_CALL RegisterBannedCountryFCMI(char* countries);
RATEABI_EXTERN int RATEABI_CALL GetDomesticRate2015(
    int postageClass, int shape, int zone, int bmc, int* weight, int height, int width, int length,
    int* oversize, int* machinable, int* balloon, int* postage, char* stealthText, char* state,
    int holidayDelivery, int* rateClassification, int* cubic, int ddu, int rateShop, int meter,
    char* date);
RATEABI_EXTERN int RATEABI_CALL GetIntlRate2018(
    char* countryName, int service, int shape, int* weight, int height, int width, int length,
    int* machinable, int* rateClassification, int* postage, char* scratch, int reserved,
    char* postalCode, char* originZip, char* date, int documents);
RATEABI_EXTERN int RATEABI_CALL GetIntlRate2015Apr(
    char* countryName, int service, int shape, int* weight, int height, int width, int length,
    int* machinable, int* rateClassification, int* postage, char* scratch, int reserved,
    char* postalCode, char* originZip, char* date);
RATEABI_EXTERN int RATEABI_CALL GetOptionalServiceFee2015(
    int* option, int service, int declaredCents, char* country, int* fee, int rateClassification,
    int freeInsuranceCents, int zone, int weight, char* date);
RATEABI_EXTERN int RATEABI_CALL GetOptionalServiceRate2015(
    int option, int service, int declaredCents, char* country, int rateClassification,
    int freeInsuranceCents, int zone, int weight, char* date);
RATEABI_EXTERN int RATEABI_CALL GetCorvanaInsuranceFee2015(
    int service, int declaredCents, int accountLevel, int notFirstClassLetterOrFlat, int military,
    char* country, char* date);
RATEABI_EXTERN int RATEABI_CALL GetOptionalServiceRate(int option, int service, int declaredCents, char* country);
#endif

#ifdef RATEBRIDGE_EXPORTS
RATEABI_EXTERN int RATEABI_CALL LoadRates(char* dataFolder, char* message);
RATEABI_EXTERN int RATEABI_CALL UnloadRates(void);
RATEABI_EXTERN int RATEABI_CALL GetDomesticRate(
    int postageClass, int shape, char* originZip, char* destinationZip, int* zone, int bmc,
    int* weight, int height, int width, int length, int* oversize, int* machinable, int* balloon,
    int* postage, char* stealthText, char* state, int holidayDelivery, int* rateClassification,
    int* cubic, int ddu, char* date, int reserved1, char* fiveChar, int reserved2, char* message);
RATEABI_EXTERN int RATEABI_CALL GetIntlRate(
    char* countryCode, int service, int shape, int* weight, int height, int width, int length,
    int* machinable, int* rateClassification, int* postage, char* scratch, int reserved1,
    char* postalCode, char* originZip, char* date, int documents, int reserved2, char* message);
RATEABI_EXTERN int RATEABI_CALL GetOptionalServiceFee(
    int* option, int service, int declaredCents, char* country, int* fee, int rateClassification,
    int freeInsuranceCents, int zone, int weight, char* date);
RATEABI_EXTERN int RATEABI_CALL GetFreeInsuranceThreshold(int postageClass, int shape, char* date);
RATEABI_EXTERN int RATEABI_CALL GetOptionalServiceRate(
    int option, int service, int declaredCents, char* country, int rateClassification, int zone,
    int weight, char* date);
RATEABI_EXTERN int RATEABI_CALL GetOstrelInsuranceRate(
    int service, int declaredCents, char* country, int rateClassification, int weight, char* date,
    char* state, char* originZip);
RATEABI_EXTERN int RATEABI_CALL GetRateWeights(char* message);
RATEABI_EXTERN int RATEABI_CALL GetPricing(char* message);
RATEABI_EXTERN int RATEABI_CALL GetCountryInfoForCountryCode(char* message);
RATEABI_EXTERN int RATEABI_CALL GetMailClassInfo(char* message);
RATEABI_EXTERN int RATEABI_CALL GetOptionalServiceAvailability(char* message);
RATEABI_EXTERN int RATEABI_CALL GetRateChangeDate(char* message);
#endif
