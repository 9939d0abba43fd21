#include "app/ResetPlan.h"

#include <string>

namespace {

const char* const kAccountableServices[] = {"Registered Mail", "Return Receipt", "Certified Mail",
                                            "Restricted Delivery", "Non Machinable"};

const char* const kServicesMadeAvailable[] = {
    "USPS Tracking/eDelCon",
    "Signature Confirmation",
    "Registered Mail",
    "Return Receipt",
    "Certified Mail",
    "Restricted Delivery",
    "Non Machinable",
    "Signature Required",
    "Saturday Delivery",
    "Sunday Delivery",
    "Holiday Delivery",
    "Adult Signature Required",
    "Adult Signature Restricted Delivery",
    "Priority Mail Express 10:30 Delivery",
    "Live Animals",
    "Live Animals, Day Old Poultry",
    "HazMat",
    "Cremated Remains",
    "Fragile Items",
    "Perishable Items",
};

const char kTracking[] = "USPS Tracking/eDelCon";
const char kSignature[] = "Signature Confirmation";

}  // namespace

ResetPlan PlanReset(const ResetInputs& in) {
    ResetPlan plan;
    plan.pounds = std::to_string(in.defaultPounds);
    plan.ounces = std::to_string(in.defaultOunces);
    // The chosen one ticked first, then the other unticked.
    if (in.defaultOption == kTracking) {
        plan.optionTicks = {{kTracking, true}, {kSignature, false}};
    } else if (in.defaultOption == kSignature) {
        plan.optionTicks = {{kSignature, true}, {kTracking, false}};
    } else {
        plan.optionTicks = {{kTracking, false}, {kSignature, false}};
    }
    plan.shipFrom = in.shipFrom;
    plan.untickedServices.assign(std::begin(kAccountableServices), std::end(kAccountableServices));
    plan.availableServices.assign(std::begin(kServicesMadeAvailable), std::end(kServicesMadeAvailable));
    plan.resetDate = !in.rememberDate;
    return plan;
}
