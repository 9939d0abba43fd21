#pragma once
// The combined fee of a shipment's extra services, asked of the rate wrapper
// while it is in use, else of the engine's GetOptionalServiceFee2015, with
// the debug-log lines that frame the call. Both raters ask through here.
#include <string>

#include "rating/RatingLog.h"

struct OptionalServiceFeeRequest {
    const char* rater = "";          // "DomesticRate" or "InternationalRate", as the log lines name it
    int option = 0;                  // option bits
    int service = 0;                 // postage class or international service code
    int declaredCents = 0;
    std::string country;             // the rating country
    int rateClassification = 0;      // the wrapper's argument, and the one the log shows
    int engineRateClassification = 0;  // the engine's argument in its place
    int freeInsuranceCents = 0;
    int zone = 0;
    int weight = 0;                  // tenths of an ounce
    std::string date;                // "%m/%d/%Y"
    bool logWrapperCall = false;     // frame the wrapper's call with log lines too
};

// The fee in dollars; 0.0 when the call fails (the failure is logged).
double OptionalServiceFee(const OptionalServiceFeeRequest& request, const RatingLog& log);
