/*
 * Answers the rating questions from the country data and the registered rate files. Each price
 * lookup first settles the date, then walks the files in registration order and takes the first
 * valid one that has matching rows. Postage calls return a SampleRateError and hand the price back
 * through a pointer, while the fee and insurance calls return the amount itself, with 0 when no
 * row applies. Data is loaded through the public members countries and rates before prices are
 * asked for.
 */
#include "PricingCore.h"

#include <cstdlib>
#include <ctime>

#include "SampleText.h"

using namespace SampleText;

// Built on the first call and shared by the later ones, so loaded data lasts from one exported
// call to the next.
PricingCore& Core()
{
    static PricingCore core;
    return core;
}

namespace {

// Maps a service number to its place in SampleCountry::groups and m_banned; -1 means the service
// is not known.
int ServiceIndex(int service)
{
    switch (service) {
    case 28: return 0;
    case 30: return 1;
    case 42: return 2;
    default: return -1;
    }
}

int Today()
{
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    // Gives the yyyymmdd form that ValidOn compares: 5 March 2024 becomes 2024 * 10000 + 3 * 100 +
    // 5 = 20240305.
    return (local->tm_year + 1900) * 10000 + (local->tm_mon + 1) * 100 + local->tm_mday;
}

// Rows of the first valid file that has any row for code and shape.
const std::vector<WeightRow>* FirstRows(const RateBook& book, bool domestic, int code, int shape, int date,
                                        std::vector<WeightRow>& picked)
{
    for (const RateFile& file : book.Files()) {
        if (!file.ValidOn(date))
            continue;
        // The result points at the caller's vector, which must outlive it. Rows keep their file
        // order, and the weight search of the callers relies on that.
        picked.clear();
        for (const WeightRow& row : domestic ? file.domestic : file.international)
            if (row.code == code && row.shape == shape)
                picked.push_back(row);
        if (!picked.empty())
            return &picked;
    }
    return nullptr;
}

// The member pointer chooses which table of the file is searched, and both keys must match
// exactly; falling back to key 0 is left to the caller. The result points into the book, so it
// holds only while the book is unchanged.
const KeyedValue* FirstKeyed(const RateBook& book, int date, std::vector<KeyedValue> RateFile::*list, int a, int b)
{
    for (const RateFile& file : book.Files()) {
        if (!file.ValidOn(date))
            continue;
        for (const KeyedValue& v : file.*list)
            if (v.a == a && v.b == b)
                return &v;
    }
    return nullptr;
}

// Charges for each started $100: 10000 cents count as one unit, 10001 cents as (10001 + 9999) /
// 10000 = 2.
int PerHundred(int cents, int per100) { return cents <= 0 ? 0 : ((cents + 9999) / 10000) * per100; }

}  // namespace

void PricingCore::ResetData()
{
    countries.Clear();
    rates.Clear();
    // Zero means no version date, which makes DateOf fall back to today.
    m_versionDate = 0;
}

void PricingCore::SetVersionDate(const char* date) { m_versionDate = DateNumber(date); }

void PricingCore::SetBanned(int service, const char* list)
{
    const int index = ServiceIndex(service);
    // The list replaces the earlier one and null empties it. It is put in upper case here because
    // IsBanned compares it directly with the upper-case code and name of the country.
    if (index >= 0)
        m_banned[index] = list ? Upper(list) : std::string();
}

// The call's own date comes first, then the version date, then today.
int PricingCore::DateOf(const char* date) const
{
    const int given = DateNumber(date);
    if (given)
        return given;
    return m_versionDate ? m_versionDate : Today();
}

bool PricingCore::IsBanned(int service, const SampleCountry& country) const
{
    const int index = ServiceIndex(service);
    if (index < 0)
        return false;
    const std::string& list = m_banned[index];
    std::string::size_type start = 0;
    // Whole items are compared, so a code does not match inside a longer name. With "CA; FRANCE"
    // the passes start at 0 and 3 and see "CA" and "FRANCE"; the next start, 11, is past the size
    // of 10 and ends the loop.
    while (start <= list.size()) {
        std::string::size_type stop = list.find_first_of(";,", start);
        if (stop == std::string::npos)
            stop = list.size();
        const std::string item = Trim(list.substr(start, stop - start));
        if (!item.empty() && (item == country.code || item == country.name))
            return true;
        start = stop + 1;
    }
    return false;
}

// Sets *postage only on success and *message only on failure; message must not be null.
int PricingCore::Domestic(int postageClass, int shape, int zone, int weightTenths, const char* date, int* postage,
                          std::string* message) const
{
    if (rates.Empty()) {
        *message = "No rate files are registered.";
        return RATE_NO_RATES;
    }
    const int day = DateOf(date);
    std::vector<WeightRow> picked;
    const std::vector<WeightRow>* rows = FirstRows(rates, true, postageClass, shape, day, picked);
    if (!rows && shape == 4)  // a non-rectangular parcel is priced as a parcel
        rows = FirstRows(rates, true, postageClass, 3, day, picked);
    if (!rows) {
        *message = "No sample price for class " + std::to_string(postageClass) + ", shape " + std::to_string(shape) + ".";
        return RATE_NO_PRICE;
    }
    // Rows ascend by weight, so the first one that can hold the parcel is the right one: with
    // limits 10 and 20, a weight of 15 skips the first and takes the second.
    for (const WeightRow& row : *rows) {
        if (weightTenths > row.maxTenths)
            continue;
        // A row with a single price holds for every zone, so the zone is not even checked.
        if (row.prices.size() == 1) {
            *postage = row.prices[0];
            return RATE_OK;
        }
        if (zone < 1 || zone > static_cast<int>(row.prices.size())) {
            *message = "Zone " + std::to_string(zone) + " has no sample price.";
            return RATE_BAD_ZONE;
        }
        *postage = row.prices[zone - 1];
        return RATE_OK;
    }
    *message = "The weight is above the class's maximum.";
    return RATE_TOO_HEAVY;
}

// The order of the checks decides the answer when several apply: an embargoed country is reported
// as such even if the service has no group there or the account is banned from it.
int PricingCore::International(const SampleCountry* country, int service, int shape, int weightTenths,
                               const char* date, int* postage, std::string* message) const
{
    if (!country) {
        *message = "Unknown country.";
        return RATE_UNKNOWN_COUNTRY;
    }
    if (country->embargoed) {
        *message = "No mail service to " + country->name + ".";
        return RATE_EMBARGOED;
    }
    const int index = ServiceIndex(service);
    // An unknown service gets group 0 and so ends as RATE_NOT_SERVED, the same as a service
    // without a group for the country.
    const int group = index < 0 ? 0 : country->groups[index];
    if (group <= 0) {
        *message = "The service does not go to " + country->name + ".";
        return RATE_NOT_SERVED;
    }
    if (IsBanned(service, *country)) {
        *message = "The account may not ship to " + country->name + " by this service.";
        return RATE_BANNED;
    }
    if (rates.Empty()) {
        *message = "No rate files are registered.";
        return RATE_NO_RATES;
    }
    std::vector<WeightRow> picked;
    const std::vector<WeightRow>* rows = FirstRows(rates, false, service, shape, DateOf(date), picked);
    if (!rows) {
        *message = "No sample price for service " + std::to_string(service) + ", shape " + std::to_string(shape) + ".";
        return RATE_NO_PRICE;
    }
    for (const WeightRow& row : *rows) {
        if (weightTenths > row.maxTenths)
            continue;
        if (group > static_cast<int>(row.prices.size())) {
            *message = "Price group has no sample price.";
            return RATE_NO_PRICE;
        }
        *postage = row.prices[group - 1];
        return RATE_OK;
    }
    *message = "The weight is above the service's maximum.";
    return RATE_TOO_HEAVY;
}

int PricingCore::InternationalInto(const SampleCountry* country, int service, int shape, const int* weight,
                                   const char* date, int* postage, std::string* message) const
{
    int price = 0;
    // With a null weight or postage no pricing is tried and the message stays as it was.
    const int answer =
        weight && postage ? International(country, service, shape, *weight, date, &price, message) : RATE_NO_PRICE;
    if (answer == RATE_OK)
        *postage = price;
    return answer;
}

int PricingCore::UspsInsurance(int service, int insuredCents, const char* date) const
{
    if (insuredCents <= 0)
        return 0;
    const int day = DateOf(date);
    // Rows for the service itself are tried in all valid files before the rows for key 0, so a
    // specific tier in a later file beats a general one in an earlier file.
    for (const int key : {service, 0}) {
        int top = 0, topFee = -1;
        for (const RateFile& file : rates.Files()) {
            if (!file.ValidOn(day))
                continue;
            for (const KeyedValue& tier : file.uspsTiers) {
                if (tier.a != key)
                    continue;
                // The first tier that covers the value wins, so tiers must ascend by amount within
                // the file.
                if (insuredCents <= tier.b)
                    return tier.value;
                if (tier.b > top) {
                    top = tier.b;
                    topFee = tier.value;
                }
            }
            // The value is above the tiers of this file: the top fee is charged plus a rate per
            // started $100 beyond it. With a top tier of 10000 cents at 3000 and 1500 per $100,
            // 25000 cents cost 3000 + 2 * 1500 = 6000.
            if (topFee >= 0) {
                const KeyedValue* above = FirstKeyed(rates, day, &RateFile::uspsAbove, key, 0);
                return topFee + PerHundred(insuredCents - top, above ? above->value : 0);
            }
        }
    }
    return 0;
}

int PricingCore::OptionsFee(int options, int service, int declaredCents, int freeCents, const char* date) const
{
    const int day = DateOf(date);
    int fee = 0;
    // Walks bits 0 to 30 and adds up the fee of each one set; the sign bit is left out, as
    // shifting into it does not fit the loop's int arithmetic.
    for (int i = 0; i < 31; ++i) {
        const int bit = 1 << i;
        if (!(options & bit))
            continue;
        if (bit == 2 || bit == 1024) {
            // A declared value at or below the free amount gives zero or less here, which
            // UspsInsurance prices at 0.
            fee += UspsInsurance(service, declaredCents - freeCents, date);
            continue;
        }
        // A row for this service wins over the general row with key 0; an option with neither adds
        // nothing.
        const KeyedValue* row = FirstKeyed(rates, day, &RateFile::services, bit, service);
        if (!row)
            row = FirstKeyed(rates, day, &RateFile::services, bit, 0);
        if (row)
            fee += row->value;
    }
    return fee;
}

int PricingCore::MakerInsurance(bool international, int declaredCents, const char* date) const
{
    const KeyedValue* row = FirstKeyed(rates, DateOf(date), &RateFile::makerPer100, international ? 1 : 0, 0);
    return row ? PerHundred(declaredCents, row->value) : 0;
}

int PricingCore::FreeInsuranceThreshold(int postageClass, int shape, const char* date) const
{
    const int day = DateOf(date);
    // An exact shape is looked for in all valid files before shape 0 is tried. The value comes
    // back in the unit of the rate file.
    const KeyedValue* row = FirstKeyed(rates, day, &RateFile::thresholds, postageClass, shape);
    if (!row)
        row = FirstKeyed(rates, day, &RateFile::thresholds, postageClass, 0);
    return row ? row->value : 0;
}

bool PricingCore::IsDomesticCountry(const std::string& country)
{
    const std::string upper = Upper(Trim(country));
    return upper.empty() || upper == "US" || upper == "USA" || upper == "UNITED STATES";
}

int PricingCore::ZoneBetween(const char* originZip, const char* destinationZip)
{
    if (!originZip || !destinationZip)
        return 0;
    const int origin = std::atoi(std::string(originZip).substr(0, 3).c_str());
    const int destination = std::atoi(std::string(destinationZip).substr(0, 3).c_str());
    if (origin <= 0 || destination <= 0)
        return 0;
    // Compares the first three digits: 606 and 100 differ by 506, giving 5 and zone 6, while 100
    // and 902 differ by 802, giving 8 and so zone 9. The result 0 above stands for a prefix that
    // is missing or not positive.
    const int distance = std::abs(origin - destination) / 100;
    return distance > 7 ? 9 : distance + 1;
}
