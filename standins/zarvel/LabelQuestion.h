#pragma once
// What the label program asks its rate engine for one package of a printing
// job: the engine's class and shape for the job's mail class and package type
// codes, the weight and size in the engine's units, the extra services and
// the insurance the job names. Pure: no file, registry or engine is touched.
#include "standins/zarvel/JobDocument.h"

#include <string>

struct LabelQuestion {
    bool priced = false;         // a class the engine prices
    bool international = false;  // the job names a ToCountry
    int service = 0;             // domestic postage class or international service
    int shape = 3;
    std::string discount;        // the meter's discount value for the class, "" for none
    int fixedDiscount = 0;       // the classification when no meter value is named
    int weightTenths = 0;        // the postage weight
    int feeWeightTenths = 0;     // the weight the fee calls take
    int length = 0, width = 0, height = 0;  // hundredths of an inch; whole inches abroad
    int machinable = 1;
    int options = 0;             // extra-service bits of the combined fee
    int declaredCents = 0;
    bool makerInsurance = false;  // the maker's own insurance ("Corvana")
    int makerInsuranceFlag = 0;   // the engine's not-a-letter-or-flat flag
    std::string postalCode;       // domestic: the ZIP code before any "-"
    std::string country;          // the rating country
    std::string state;
    bool documents = false;
    int dateAdvance = 0;
};

LabelQuestion QuestionFor(const XmlElement& package);

// The meter's free-insurance threshold value for the question, "" for none.
std::string FreeInsuranceValue(const LabelQuestion& question);
