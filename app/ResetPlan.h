#pragma once
// What the reset for the next shipment puts on the screen, decided from the
// settings alone; the screen applies it in its own order (each typed field
// and tick runs its handlers as the operator's would).
#include <string>
#include <utility>
#include <vector>

struct ResetInputs {
    int defaultPounds = 0;
    int defaultOunces = 0;
    std::string defaultOption;  // "USPS Tracking/eDelCon", "Signature Confirmation" or anything else
    std::string shipFrom;       // the default ship-from's name
    bool rememberDate = false;
};

struct ResetPlan {
    std::string pounds, ounces;
    // The tracking pair as the default option sets it, in order.
    std::vector<std::pair<std::string, bool>> optionTicks;
    std::string shipFrom;  // selected when listed, else the first entry
    std::string insuredValue = "0";
    // Unticked once the insured value reads 0.
    std::vector<std::string> untickedServices;
    std::vector<std::string> availableServices;
    bool resetDate = true;  // days advance back to 0 and the postmark shown again
};

ResetPlan PlanReset(const ResetInputs& in);
