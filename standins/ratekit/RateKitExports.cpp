// Stand-in for the maker's rate engine ratekit.dll: sample prices from our
// own data files. Which names a build exports is decided by its .def file.
#define RATEKIT_EXPORTS
#include "rating/RateEngineAbi.h"

#include <string>

#include "CallTrace.h"
#include "PricingCore.h"
#include "TextBuffer.h"

#ifndef RATEKIT_INIT_ANSWER
// A build may define this beforehand to change what both initialisers answer; without that they
// answer 0.
#define RATEKIT_INIT_ANSWER 0
#endif

namespace {

// The library name stamped on every trace entry made here.
const char kDll[] = "ratekit";

// Starts the trace entry of one export. The arguments are chained on with Arg, and Done takes the
// answer; the exports return what Done yields, so an export that skips it would have nothing to
// return.
CallTrace Trace(const char* name) { return CallTrace(kDll, name); }

// Shared by both initialisers. The reset drops what the shared core held before the answer is
// given, and the answer is fixed at build time, whatever the reset did.
int Initialize()
{
    Core().ResetData();
    return RATEKIT_INIT_ANSWER;
}

}  // namespace

extern "C" {

int RATEABI_CALL InitializeRE2015(void) { return Trace("InitializeRE2015").Done(Initialize()); }

// Neither argument influences the result: the folder and the date are only traced, and the data
// comes in later through the Load and Register exports.
int RATEABI_CALL InitializeRE(char* dataFolder, char* today)
{
    return Trace("InitializeRE").Arg(dataFolder).Arg(today).Done(Initialize());
}

// The three country loaders work alike: TextOf turns a null path into an empty string, because a
// std::string cannot be built from null, and the loader's own result becomes the answer.
int RATEABI_CALL LoadCountryFileAtPath(char* path)
{
    return Trace("LoadCountryFileAtPath").Arg(path).Done(Core().countries.LoadCountries(TextOf(path)));
}

int RATEABI_CALL LoadCountryAliasFileAtPath(char* path)
{
    return Trace("LoadCountryAliasFileAtPath").Arg(path).Done(Core().countries.LoadAliases(TextOf(path)));
}

int RATEABI_CALL LoadIntlZoneFileAtPath(char* path)
{
    return Trace("LoadIntlZoneFileAtPath").Arg(path).Done(Core().countries.LoadZones(TextOf(path)));
}

// Answers 1 for a known country and 0 otherwise. The caller's buffers must hold at least the
// RATEABI_COUNTRY_* sizes, since no lengths are passed in.
int RATEABI_CALL GetCountryInfo(char* countryName, char* code, char* info, char* extra)
{
    const SampleCountry* country = Core().countries.FindByName(TextOf(countryName));
    // An unknown name still writes all three buffers, as empty strings, so a caller never reads
    // leftovers of an earlier lookup. A null buffer is skipped by CopyToBuffer.
    CopyToBuffer(code, RATEABI_COUNTRY_CODE_BUFFER, country ? country->code : std::string());
    CopyToBuffer(info, RATEABI_COUNTRY_INFO_BUFFER, country ? country->name : std::string());
    CopyToBuffer(extra, RATEABI_COUNTRY_EXTRA_BUFFER, country ? country->region : std::string());
    return Trace("GetCountryInfo").Arg(countryName).Arg(code).Done(country ? 1 : 0);
}

// Only the path goes through TextOf; both dates are handed on as raw pointers, null included.
int RATEABI_CALL RegisterRateFileAtPath2015(char* path, char* startDate, char* endDate)
{
    return Trace("RegisterRateFileAtPath2015")
        .Arg(path)
        .Arg(startDate)
        .Arg(endDate)
        .Done(Core().rates.Register(TextOf(path), startDate, endDate));
}

// The date is kept in the shared core, not in this call, and the answer is 1 whatever the text
// holds.
int RATEABI_CALL SetRateVersion2015(char* date)
{
    Core().SetVersionDate(date);
    return Trace("SetRateVersion2015").Arg(date).Done(1);
}

// The three banned-country exports differ only in the number that tells SetBanned whose list is
// meant: 28 here, 30 and 42 below. The list goes on unparsed and the answer is 1 in each case.
int RATEABI_CALL RegisterBannedCountryEMI(char* countries)
{
    Core().SetBanned(28, countries);
    return Trace("RegisterBannedCountryEMI").Arg(countries).Done(1);
}

int RATEABI_CALL RegisterBannedCountryPMI(char* countries)
{
    Core().SetBanned(30, countries);
    return Trace("RegisterBannedCountryPMI").Arg(countries).Done(1);
}

int RATEABI_CALL RegisterBannedCountryFCMI(char* countries)
{
    Core().SetBanned(42, countries);
    return Trace("RegisterBannedCountryFCMI").Arg(countries).Done(1);
}

// The price depends on class, shape, zone, weight and date alone. The sizes, flags and state are
// at most traced, and stealthText is neither read nor written.
int RATEABI_CALL GetDomesticRate2015(int postageClass, int shape, int zone, int bmc, int* weight, int height,
                                     int width, int length, int* oversize, int* machinable, int* balloon,
                                     int* postage, char* stealthText, char* state, int holidayDelivery,
                                     int* rateClassification, int* cubic, int ddu, int rateShop, int meter,
                                     char* date)
{
    std::string message;
    int price = 0;
    // Weight is read and postage written through pointers, so if either is null the core is not
    // asked and the answer is RATE_NO_PRICE.
    const int answer =
        weight && postage ? Core().Domestic(postageClass, shape, zone, *weight, date, &price, &message) : RATE_NO_PRICE;
    // Without a price the caller's postage keeps its old value, so the answer must be checked
    // before the amount is used.
    if (answer == RATE_OK)
        *postage = price;
    // Cleared on every call that passes the pointer, priced or not.
    if (balloon)
        *balloon = 0;
    return Trace("GetDomesticRate2015")
        .Arg(postageClass).Arg(shape).Arg(zone).Arg(bmc).Arg(weight).Arg(height).Arg(width).Arg(length)
        .Arg(oversize).Arg(machinable).Arg(postage).Arg(state).Arg(holidayDelivery).Arg(rateClassification)
        .Arg(cubic).Arg(ddu).Arg(rateShop).Arg(meter).Arg(date)
        .Done(answer);
}

// Weight and postage are passed on as pointers, and InternationalInto also gets a null country
// when the name is unknown. Sizes, postal codes and documents are only traced; scratch is left
// alone.
int RATEABI_CALL GetIntlRate2018(char* countryName, int service, int shape, int* weight, int height, int width,
                                 int length, int* machinable, int* rateClassification, int* postage, char* scratch,
                                 int reserved, char* postalCode, char* originZip, char* date, int documents)
{
    std::string message;
    const SampleCountry* country = Core().countries.FindByName(TextOf(countryName));
    const int answer = Core().InternationalInto(country, service, shape, weight, date, postage, &message);
    return Trace("GetIntlRate2018")
        .Arg(countryName).Arg(service).Arg(shape).Arg(weight).Arg(height).Arg(width).Arg(length)
        .Arg(machinable).Arg(rateClassification).Arg(postage).Arg(reserved).Arg(postalCode).Arg(originZip)
        .Arg(date).Arg(documents)
        .Done(answer);
}

// Prices exactly as GetIntlRate2018 does; the one difference in the signature is the absent
// documents argument. A change to one lookup belongs in the other as well.
int RATEABI_CALL GetIntlRate2015Apr(char* countryName, int service, int shape, int* weight, int height, int width,
                                    int length, int* machinable, int* rateClassification, int* postage,
                                    char* scratch, int reserved, char* postalCode, char* originZip, char* date)
{
    std::string message;
    const SampleCountry* country = Core().countries.FindByName(TextOf(countryName));
    const int answer = Core().InternationalInto(country, service, shape, weight, date, postage, &message);
    return Trace("GetIntlRate2015Apr")
        .Arg(countryName).Arg(service).Arg(shape).Arg(weight).Arg(height).Arg(width).Arg(length)
        .Arg(machinable).Arg(rateClassification).Arg(postage).Arg(reserved).Arg(postalCode).Arg(originZip)
        .Arg(date)
        .Done(answer);
}

// The fee goes out through the pointer and the answer is always 0, unlike
// GetOptionalServiceRate2015, which answers the fee itself.
int RATEABI_CALL GetOptionalServiceFee2015(int* option, int service, int declaredCents, char* country, int* fee,
                                           int rateClassification, int freeInsuranceCents, int zone, int weight,
                                           char* date)
{
    // A null option counts as 0, no options. The value is only read; nothing is written back
    // through the pointer.
    const int options = option ? *option : 0;
    if (fee)
        *fee = Core().OptionsFee(options, service, declaredCents, freeInsuranceCents, date);
    return Trace("GetOptionalServiceFee2015")
        .Arg(option).Arg(service).Arg(declaredCents).Arg(country).Arg(fee).Arg(rateClassification)
        .Arg(freeInsuranceCents).Arg(zone).Arg(weight).Arg(date)
        .Done(0);
}

// Same calculation as GetOptionalServiceFee2015, with the option passed by value and the fee as
// the answer. Country, rate classification, zone and weight are traced only.
int RATEABI_CALL GetOptionalServiceRate2015(int option, int service, int declaredCents, char* country,
                                            int rateClassification, int freeInsuranceCents, int zone, int weight,
                                            char* date)
{
    return Trace("GetOptionalServiceRate2015")
        .Arg(option).Arg(service).Arg(declaredCents).Arg(country).Arg(rateClassification).Arg(freeInsuranceCents)
        .Arg(zone).Arg(weight).Arg(date)
        .Done(Core().OptionsFee(option, service, declaredCents, freeInsuranceCents, date));
}

// A zero notFirstClassLetterOrFlat gives a fee of 0 without asking the core, whatever the declared
// value. Otherwise the first argument of MakerInsurance is true for a country that is not
// domestic. Service, account level and military do not affect the fee.
int RATEABI_CALL GetCorvanaInsuranceFee2015(int service, int declaredCents, int accountLevel,
                                            int notFirstClassLetterOrFlat, int military, char* country, char* date)
{
    // Letters and flats of First-Class Mail carry none of the maker's insurance.
    const int fee = notFirstClassLetterOrFlat
                        ? Core().MakerInsurance(!PricingCore::IsDomesticCountry(TextOf(country)), declaredCents, date)
                        : 0;
    return Trace("GetCorvanaInsuranceFee2015")
        .Arg(service).Arg(declaredCents).Arg(accountLevel).Arg(notFirstClassLetterOrFlat).Arg(military)
        .Arg(country).Arg(date)
        .Done(fee);
}

// The short form of GetOptionalServiceRate2015: it passes 0 for the free insurance and null for
// the date, as its callers supply neither.
int RATEABI_CALL GetOptionalServiceRate(int option, int service, int declaredCents, char* country)
{
    return Trace("GetOptionalServiceRate")
        .Arg(option).Arg(service).Arg(declaredCents).Arg(country)
        .Done(Core().OptionsFee(option, service, declaredCents, 0, nullptr));
}

}  // extern "C"
