#pragma once
// What a found order puts on the screen besides its address: the typed
// fields, the tracking ticks (in the order the screen applies them) and the
// class row to select after the rating. Made from the order's fields alone.
#include "app/ExchangeUiPlan.h"

#include <string>
#include <vector>

struct LookupOrderFields {
    std::string value, length, width, height;
    std::string weight;  // empty: the weight on screen stays
    bool weightInPounds = false;
    std::string trackingType;
    std::string mailClass;
};

struct LookupFillPlan {
    std::string insuredValue;  // empty: the insured value on screen stays
    std::string length, width, height;
    bool setWeight = false;
    std::string pounds, ounces;
    std::vector<ExchangeUiStep> trackingSteps;
    std::string classRow;  // empty: none named
};

LookupFillPlan PlanLookupFill(const LookupOrderFields& order);
