/*
 * Turns one set of screen inputs into a finished plan, without touching the screen or the inputs.
 * Ticked services become flags first, because the stamp check and the insurance depend on them. A
 * missing stamp ends the planning at once. Otherwise insurance, text services, special contents,
 * weight, box and return lines follow.
 */
#include "app/LabelJobPlan.h"
#include "foundation/MailClassVocabulary.h"
#include "framework/Format.h"

#include <cstdlib>

namespace {

// The first ticked service of this list names the job's special contents.
struct SpecialContents {
    const char* service;
    const char* code;
};
// The order is the priority: with both HazMat and Fragile Items ticked, the search stops at
// HazMat, which stands earlier.
const SpecialContents kSpecialContents[] = {
    {vocabulary::kLiveAnimals, "LiveAnimals"},  {vocabulary::kLiveAnimalsDayOldPoultry, "LiveAnimalsDayOldPoultry"},
    {vocabulary::kHazMat, vocabulary::kHazMat}, {vocabulary::kCrematedRemains, "CrematedRemains"},
    {vocabulary::kFragileItems, "Fragile"},     {vocabulary::kPerishableItems, "Perishable"},
};

// "RubberStampN" as N; 0 when it names none.
int StampNumber(std::string stamp) {
    // Cuts out each occurrence of the prefix and reads what remains: "RubberStamp3" becomes "3"
    // and gives 3, while an empty text gives 0.
    const std::string prefix = "RubberStamp";
    for (size_t at; (at = stamp.find(prefix)) != std::string::npos;) stamp.erase(at, prefix.size());
    return std::atoi(stamp.c_str());
}

}  // namespace

// PlanLabelJob pushes one flag per entry in this order, so a reader of textServices pairs them by
// index; moving an entry shifts the meaning of the flags.
const std::vector<std::string>& LabelJobTextServices() {
    static const std::vector<std::string> services = {vocabulary::kNonMachinable,
                                                      vocabulary::kSaturdayDelivery,
                                                      vocabulary::kSundayDelivery,
                                                      vocabulary::kHolidayDelivery,
                                                      vocabulary::kSignatureRequired,
                                                      vocabulary::kAdultSignatureRequired,
                                                      vocabulary::kAdultSignatureRestrictedDelivery};
    return services;
}

LabelJobPlan PlanLabelJob(const LabelJobInputs& in) {
    const ServiceTicks& ticks = in.shipment.services;
    LabelJobPlan plan;
    plan.tracking = ticks.IsTicked(vocabulary::kUspsTracking);
    plan.signature = ticks.IsTicked(vocabulary::kSignatureConfirmation);
    plan.registered = ticks.IsTicked(vocabulary::kRegisteredMail);
    plan.returnReceipt = ticks.IsTicked(vocabulary::kReturnReceipt);
    plan.certified = ticks.IsTicked(vocabulary::kCertifiedMail);

    plan.stampNumber = StampNumber(in.restrictedDeliveryStamp);
    plan.restricted = ticks.IsTicked(vocabulary::kRestrictedDelivery);
    // Refusing and clearing exclude each other: the first needs Restricted Delivery ticked, the
    // second needs it unticked.
    plan.refusedForStamp = plan.restricted && in.restrictedDeliveryStamp.empty();
    plan.clearStamp = !plan.restricted && !in.restrictedDeliveryStamp.empty();
    // A refused plan keeps its defaults from here on: insured is false, textServices is empty and
    // the return lines are Blank. Test refusedForStamp before using those fields.
    if (plan.refusedForStamp) return plan;

    // Registered Mail leaves insuranceType and insuredFor empty, though value still carries the
    // amount.
    plan.insured = !plan.registered;
    plan.value = in.insuredValue;
    if (plan.insured) {
        plan.insuranceType = in.insuranceType;
        // International and customs-declared military labels are insured for customs items 1 to 5.
        plan.insuredFor = in.insuredValue;
        // The customs sum replaces the insured value only in insuredFor: items of 10.00 and 5.50
        // with three empty ones give "15.50", as an empty text counts as 0.
        if (in.shipment.international || (in.military && in.militaryCustomsForms)) {
            double sum = 0;
            for (const std::string& value : in.customsValues) sum += std::atof(value.c_str());
            plan.insuredFor = fw::Format("%.2f", sum);
        }
    }

    for (const std::string& service : LabelJobTextServices()) plan.textServices.push_back(ticks.IsTicked(service));
    for (const SpecialContents& special : kSpecialContents)
        if (ticks.IsTicked(special.service)) {
            plan.specialContents = special.code;
            break;
        }
    plan.express1030 = ticks.IsTicked(vocabulary::kPriorityMailExpress1030Delivery);

    plan.pounds = in.shipment.pounds;
    plan.ounces = in.shipment.ounces;
    // The box the class was priced with, never another.
    plan.box = PricedDimensions(in.mailClass, in.shipment.international, in.shipment.largePackage,
                                in.shipment.AnyDimensionZero(),
                                {in.shipment.length, in.shipment.width, in.shipment.height});

    // Index 0 prints blank lines just as -1, no selection, does.
    if (in.shipFromIndex <= 0)
        plan.returnLines = LabelJobPlan::ReturnLines::Blank;
    else if (in.shipFromText == "Use Vornex data exchange address" || in.shipFromText == "Use lookup address")
        plan.returnLines = LabelJobPlan::ReturnLines::AsImported;
    else {
        plan.returnLines = LabelJobPlan::ReturnLines::FromShipFrom;
        plan.shipFrom = in.shipFromText;
    }
    plan.scanBasedReturn = ticks.IsTicked(vocabulary::kPayOnUseReturnLabel);
    return plan;
}
