// Stand-in for the maker's rate wrapper RateBridge.dll: the same sample
// pricing as the engine stand-in, loaded from the data folder it is given.
#define RATEBRIDGE_EXPORTS
#include "rating/RateEngineAbi.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CallTrace.h"
#include "PricingCore.h"
#include "TextBuffer.h"

namespace {

const char kDll[] = "RateBridge";

// Returns a fresh trace object that lives to the end of the full expression, long enough for the
// chained Arg calls and the closing Done.
CallTrace Trace(const char* name) { return CallTrace(kDll, name); }

// A char pointer does not carry its length, so the buffer size agreed in the interface header is
// passed along.
void SetMessage(char* message, const std::string& text) { CopyToBuffer(message, RATEABI_MESSAGE_BUFFER, text); }

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Every "*.rate" file of the folder, newest first.
std::vector<std::string> RateFiles(const std::string& folder)
{
    // Pairs a path with its creation time, joined from the two 32-bit halves into one number so
    // that times compare directly.
    struct Found {
        std::string path;
        ULONGLONG created;
    };
    std::vector<Found> found;
    WIN32_FIND_DATAA data;
    // The pattern is joined to the folder as it stands, so the folder must already end in a
    // backslash; LoadFolder sees to that.
    const HANDLE search = FindFirstFileA((folder + "*.rate").c_str(), &data);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                found.push_back({folder + data.cFileName,
                                 (static_cast<ULONGLONG>(data.ftCreationTime.dwHighDateTime) << 32) |
                                     data.ftCreationTime.dwLowDateTime});
        } while (FindNextFileA(search, &data));
        FindClose(search);
    }
    // The order matters because lookups take the first registered file that fits: newest first
    // lets a newer file win over an older one valid on the same date. Files with equal times keep
    // the order in which they were found.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.created > b.created; });
    std::vector<std::string> paths;
    for (const Found& f : found)
        paths.push_back(f.path);
    return paths;
}

// Returns 1 when the country data and at least one rate file are loaded, otherwise 0 with the
// reason in message.
int LoadFolder(std::string folder, char* message)
{
#ifdef RATEBRIDGE_LOADRATES_FAILS
    // In a build with RATEBRIDGE_LOADRATES_FAILS the load ends here, before the core is touched.
    SetMessage(message, "Sample rate wrapper: the rate tables could not be opened.");
    return 0;
#endif
    // An empty folder stays empty, so the file names are then taken relative to the current
    // directory.
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    PricingCore& core = Core();
    // The old data goes first, so a load that fails further down does not bring it back; what was
    // read up to the failure stays in the core.
    core.ResetData();
    if (core.countries.LoadCountries(folder + "Country.dat") != 1) {
        SetMessage(message, "Country.dat could not be read from " + folder);
        return 0;
    }
    // The plain name is preferred; the dated name is the fallback, and if that is missing too,
    // LoadAliases reports it.
    const std::string aliases = Exists(folder + "country-aliases.txt") ? folder + "country-aliases.txt"
                                                                        : folder + "country-aliases-jan-2016.txt";
    // Zones come after the countries loaded above, since LoadZones answers -3 while there are
    // none.
    if (core.countries.LoadAliases(aliases) != 1 || core.countries.LoadZones(folder + "intlzone.dat") != 1) {
        SetMessage(message, "The country aliases or international zones could not be read from " + folder);
        return 0;
    }
    // Null dates leave the start to each file's EFFECTIVE line and the end open. The answer is not
    // looked at: a file that cannot be used adds nothing, and the check below catches the case
    // where none could.
    for (const std::string& path : RateFiles(folder))
        core.rates.Register(path, nullptr, nullptr);
    if (core.rates.Empty()) {
        SetMessage(message, "No rate file found in " + folder);
        return 0;
    }
    return 1;
}

}  // namespace

extern "C" {

int RATEABI_CALL LoadRates(char* dataFolder, char* message)
{
    // Loading comes before tracing, so that a failure's text is already in message when the trace
    // line reads it.
    const int answer = LoadFolder(TextOf(dataFolder), message);
    return Trace("LoadRates").Arg(dataFolder).Arg(message).Done(answer);
}

int RATEABI_CALL UnloadRates(void)
{
    Core().ResetData();
    return Trace("UnloadRates").Done(1);
}

// Prices a domestic parcel through Core().Domestic. The zone is both input and output: a value of
// 0 or less is replaced by one worked out from the two ZIP texts, so the caller gets the zone
// used. If that gives 0 as well, a class with zoned prices answers RATE_BAD_ZONE.
int RATEABI_CALL GetDomesticRate(int postageClass, int shape, char* originZip, char* destinationZip, int* zone,
                                 int bmc, int* weight, int height, int width, int length, int* oversize,
                                 int* machinable, int* balloon, int* postage, char* stealthText, char* state,
                                 int holidayDelivery, int* rateClassification, int* cubic, int ddu, char* date,
                                 int reserved1, char* fiveChar, int reserved2, char* message)
{
    // The wrapper works out a zone itself when it is given none.
    if (zone && *zone <= 0)
        *zone = PricingCore::ZoneBetween(originZip, destinationZip);
    std::string text;
    // The price goes through a local so that *postage keeps its old value when there is no price.
    int price = 0;
    // Without a weight, postage or zone pointer the answer is RATE_NO_PRICE and the message text
    // is empty.
    const int answer = weight && postage && zone
                           ? Core().Domestic(postageClass, shape, *zone, *weight, date, &price, &text)
                           : RATE_NO_PRICE;
    if (answer == RATE_OK)
        *postage = price;
    else
        SetMessage(message, text);
    // Set to 0 whether or not a price was found.
    if (balloon)
        *balloon = 0;
    // Traced after the work, so zone and postage show the values handed back. The balloon,
    // stealthText and message arguments are left out of the line.
    return Trace("GetDomesticRate")
        .Arg(postageClass).Arg(shape).Arg(originZip).Arg(destinationZip).Arg(zone).Arg(bmc).Arg(weight)
        .Arg(height).Arg(width).Arg(length).Arg(oversize).Arg(machinable).Arg(postage).Arg(state)
        .Arg(holidayDelivery).Arg(rateClassification).Arg(cubic).Arg(ddu).Arg(date).Arg(reserved1).Arg(fiveChar)
        .Arg(reserved2)
        .Done(answer);
}

int RATEABI_CALL GetIntlRate(char* countryCode, int service, int shape, int* weight, int height, int width,
                             int length, int* machinable, int* rateClassification, int* postage, char* scratch,
                             int reserved1, char* postalCode, char* originZip, char* date, int documents,
                             int reserved2, char* message)
{
    std::string text;
    // An unknown code gives a null country, which International turns into RATE_UNKNOWN_COUNTRY.
    const SampleCountry* country = Core().countries.FindByCode(TextOf(countryCode));
    // Takes the pointers as they come: InternationalInto checks weight and postage for null and
    // writes *postage only on success.
    const int answer = Core().InternationalInto(country, service, shape, weight, date, postage, &text);
    if (answer != RATE_OK)
        SetMessage(message, text);
    return Trace("GetIntlRate")
        .Arg(countryCode).Arg(service).Arg(shape).Arg(weight).Arg(height).Arg(width).Arg(length)
        .Arg(machinable).Arg(rateClassification).Arg(postage).Arg(reserved1).Arg(postalCode).Arg(originZip)
        .Arg(date).Arg(documents).Arg(reserved2)
        .Done(answer);
}

int RATEABI_CALL GetOptionalServiceFee(int* option, int service, int declaredCents, char* country, int* fee,
                                       int rateClassification, int freeInsuranceCents, int zone, int weight,
                                       char* date)
{
    // A missing option pointer counts as no options, which makes the fee 0.
    const int options = option ? *option : 0;
    if (fee)
        *fee = Core().OptionsFee(options, service, declaredCents, freeInsuranceCents, date);
    // The answer is 0 in every case; the amount travels through fee. Country, classification, zone
    // and weight are traced but play no part in the price.
    return Trace("GetOptionalServiceFee")
        .Arg(option).Arg(service).Arg(declaredCents).Arg(country).Arg(fee).Arg(rateClassification)
        .Arg(freeInsuranceCents).Arg(zone).Arg(weight).Arg(date)
        .Done(0);
}

int RATEABI_CALL GetFreeInsuranceThreshold(int postageClass, int shape, char* date)
{
    // The return value is the threshold itself rather than an error code, and 0 also stands for no
    // matching row.
    return Trace("GetFreeInsuranceThreshold")
        .Arg(postageClass).Arg(shape).Arg(date)
        .Done(Core().FreeInsuranceThreshold(postageClass, shape, date));
}

int RATEABI_CALL GetOptionalServiceRate(int option, int service, int declaredCents, char* country,
                                        int rateClassification, int zone, int weight, char* date)
{
    // Unlike GetOptionalServiceFee, this returns the fee as its answer and passes a free amount of
    // 0, so insurance is charged on the full declared value.
    return Trace("GetOptionalServiceRate")
        .Arg(option).Arg(service).Arg(declaredCents).Arg(country).Arg(rateClassification).Arg(zone).Arg(weight)
        .Arg(date)
        .Done(Core().OptionsFee(option, service, declaredCents, 0, date));
}

int RATEABI_CALL GetOstrelInsuranceRate(int service, int declaredCents, char* country, int rateClassification,
                                        int weight, char* date, char* state, char* originZip)
{
    // An empty country counts as domestic and so selects the domestic rate per $100.
    const bool international = !PricingCore::IsDomesticCountry(TextOf(country));
    return Trace("GetOstrelInsuranceRate")
        .Arg(service).Arg(declaredCents).Arg(country).Arg(rateClassification).Arg(weight).Arg(date).Arg(state)
        .Arg(originZip)
        .Done(Core().MakerInsurance(international, declaredCents, date));
}

// Exported for the program's binding; the program never calls them.
int RATEABI_CALL GetRateWeights(char*) { return Trace("GetRateWeights").Done(0); }
// Like its neighbours, it leaves its argument unread and untraced and answers 0.
int RATEABI_CALL GetPricing(char*) { return Trace("GetPricing").Done(0); }
int RATEABI_CALL GetCountryInfoForCountryCode(char*) { return Trace("GetCountryInfoForCountryCode").Done(0); }
int RATEABI_CALL GetMailClassInfo(char*) { return Trace("GetMailClassInfo").Done(0); }
int RATEABI_CALL GetOptionalServiceAvailability(char*) { return Trace("GetOptionalServiceAvailability").Done(0); }
int RATEABI_CALL GetRateChangeDate(char*) { return Trace("GetRateChangeDate").Done(0); }

}  // extern "C"
