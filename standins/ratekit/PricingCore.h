#pragma once
// The sample pricing both stand-in DLLs share: prices from the registered
// rate files and the country data, in thousandths of a dollar.
#include <string>

#include "CountryBook.h"
#include "RateBook.h"

// Answers of the rating calls (0 is success).
enum SampleRateError {
    RATE_OK = 0,
    RATE_NO_PRICE = 1,        // no row for the class/service and shape
    RATE_TOO_HEAVY = 2,       // above the heaviest row
    RATE_BAD_ZONE = 3,        // zone outside 1-9 for a zoned price
    RATE_NO_RATES = 4,        // no rate file registered
    RATE_UNKNOWN_COUNTRY = 10,
    RATE_NOT_SERVED = 11,     // the service does not go to the country
    RATE_BANNED = 12,         // the account may not ship there by this service
    RATE_EMBARGOED = 13,
};

class PricingCore {
public:
    CountryBook countries;
    RateBook rates;

    // Forgets the country data, rate files and version date; the banned
    // countries, told once at binding, stay.
    void ResetData();
    // Selects the date used when a call brings none.
    void SetVersionDate(const char* date);
    // service 28, 30 or 42; the countries by code or name, ";" or "," between.
    void SetBanned(int service, const char* countries);

    int Domestic(int postageClass, int shape, int zone, int weightTenths, const char* date, int* postage,
                 std::string* message) const;
    int International(const SampleCountry* country, int service, int shape, int weightTenths, const char* date,
                      int* postage, std::string* message) const;
    // International for an export's pointers: no price without weight or
    // postage, and *postage changes only when there is one.
    int InternationalInto(const SampleCountry* country, int service, int shape, const int* weight,
                          const char* date, int* postage, std::string* message) const;
    // All option bits together; insurance (bit 2 or 1024) on the value above the free threshold.
    int OptionsFee(int options, int service, int declaredCents, int freeCents, const char* date) const;
    int UspsInsurance(int service, int insuredCents, const char* date) const;
    int MakerInsurance(bool international, int declaredCents, const char* date) const;
    int FreeInsuranceThreshold(int postageClass, int shape, const char* date) const;
    // True for an empty country and the United States' names and codes.
    static bool IsDomesticCountry(const std::string& country);
    // Sample zone between two ZIP texts (used only when the caller has none).
    static int ZoneBetween(const char* originZip, const char* destinationZip);

private:
    int DateOf(const char* date) const;
    bool IsBanned(int service, const SampleCountry& country) const;

    int m_versionDate = 0;
    std::string m_banned[3];
};

// The process-wide core of one DLL.
PricingCore& Core();
