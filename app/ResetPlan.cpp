/*
 * Fills a ResetPlan from the defaults in the settings and from two fixed service lists, without
 * reading the current shipment. Fields not assigned here keep the header's defaults, such as the
 * insured value "0".
 */
#include "app/ResetPlan.h"

#include "foundation/MailClassVocabulary.h"

#include <string>

namespace {

// These five also stand in the list below, so a reset both unticks them and makes them available.
const char* const kAccountableServices[] = {vocabulary::kRegisteredMail, vocabulary::kReturnReceipt,
                                            vocabulary::kCertifiedMail, vocabulary::kRestrictedDelivery,
                                            vocabulary::kNonMachinable};

// Offered again whatever the previous shipment's class had allowed.
const char* const kServicesMadeAvailable[] = {
    vocabulary::kUspsTracking,
    vocabulary::kSignatureConfirmation,
    vocabulary::kRegisteredMail,
    vocabulary::kReturnReceipt,
    vocabulary::kCertifiedMail,
    vocabulary::kRestrictedDelivery,
    vocabulary::kNonMachinable,
    vocabulary::kSignatureRequired,
    vocabulary::kSaturdayDelivery,
    vocabulary::kSundayDelivery,
    vocabulary::kHolidayDelivery,
    vocabulary::kAdultSignatureRequired,
    vocabulary::kAdultSignatureRestrictedDelivery,
    vocabulary::kPriorityMailExpress1030Delivery,
    vocabulary::kLiveAnimals,
    vocabulary::kLiveAnimalsDayOldPoultry,
    vocabulary::kHazMat,
    vocabulary::kCrematedRemains,
    vocabulary::kFragileItems,
    vocabulary::kPerishableItems,
};

}  // namespace

// Pure calculation: the same settings give the same plan, and nothing on the screen changes until
// the plan is applied.
ResetPlan PlanReset(const ResetInputs& in) {
    ResetPlan plan;
    plan.pounds = std::to_string(in.defaultPounds);
    plan.ounces = std::to_string(in.defaultOunces);
    // The chosen one ticked first, then the other unticked.
    if (in.defaultOption == vocabulary::kUspsTracking) {
        plan.optionTicks = {{vocabulary::kUspsTracking, true}, {vocabulary::kSignatureConfirmation, false}};
    } else if (in.defaultOption == vocabulary::kSignatureConfirmation) {
        plan.optionTicks = {{vocabulary::kSignatureConfirmation, true}, {vocabulary::kUspsTracking, false}};
    } else {
        // Any other default, an empty one included, unticks both boxes. The pair is still listed,
        // so a tick left from the last shipment does not survive.
        plan.optionTicks = {{vocabulary::kUspsTracking, false}, {vocabulary::kSignatureConfirmation, false}};
    }
    plan.shipFrom = in.shipFrom;
    plan.untickedServices.assign(std::begin(kAccountableServices), std::end(kAccountableServices));
    plan.availableServices.assign(std::begin(kServicesMadeAvailable), std::end(kServicesMadeAvailable));
    // A remembered date is the only thing that turns the date reset off.
    plan.resetDate = !in.rememberDate;
    return plan;
}
