#include "app/RatingPlan.h"
#include "foundation/MailClassVocabulary.h"

namespace {

// The services added to a domestic class's postage in the "Lowest cost" total.
const char* const kDomesticCostServices[] = {"Return Receipt", "Certified Mail", "Restricted Delivery",
                                             "Adult Signature Required", "Adult Signature Restricted Delivery"};
const char* const kDomesticCostOptions[] = {"Priority Mail Express 10:30 Delivery", "Live Animals, Day Old Poultry",
                                            "Perishable Items", "Fragile Items"};
const char* const kInternationalCostServices[] = {"Return Receipt", "Restricted Delivery"};

ClassRowAction DomesticAction(const std::string& mailClass, int pounds, const AccountClasses& account) {
    if (vocabulary::BeginsWith(mailClass, "DHL")) {
        const bool plusUnderPound =
            (mailClass == "DHLGM SM Parcel Plus Ground" || mailClass == "DHLGM SM Parcel Plus Expedited") && pounds < 1;
        const bool parcelsOverPound =
            (mailClass == "DHLGM SM Parcels Ground" || mailClass == "DHLGM SM Parcels Expedited") && pounds >= 1;
        return plusUnderPound || parcelsOverPound ? ClassRowAction::Refused : ClassRowAction::Consolidator;
    }
    if (mailClass == "Consolidator Parcel Select" || mailClass == "Mail Innovations") return ClassRowAction::Consolidator;
    const bool notForAccount =
        ((mailClass == "Standard Post" || mailClass == "Retail Ground") && !account.standardPost) ||
        ((mailClass == "Critical Mail Letter" || mailClass == "Critical Mail Flats") && !account.criticalMail) ||
        (mailClass == "Parcel Select" && !account.parcelSelect);
    return notForAccount ? ClassRowAction::Unpriced : ClassRowAction::Rate;
}

std::vector<std::string> DomesticCostServices(const ServiceTicks& ticks) {
    std::vector<std::string> services;
    for (const char* service : kDomesticCostServices)
        if (ticks.IsTicked(service)) services.push_back(service);
    if (ticks.IsTicked("Sunday Delivery") || ticks.IsTicked("Holiday Delivery")) services.push_back("Sunday Delivery");
    // The tracking fee always counts; with neither box ticked it is the empty service's.
    services.push_back(ticks.IsTicked("USPS Tracking/eDelCon")    ? "USPS Tracking/eDelCon"
                       : ticks.IsTicked("Signature Confirmation") ? "Signature Confirmation"
                                                                  : "");
    for (const char* service : kDomesticCostOptions)
        if (ticks.IsTicked(service)) services.push_back(service);
    return services;
}

}  // namespace

RatingPlan PlanDomesticRating(const ShipmentInputs& in, const std::vector<std::string>& classes,
                              const AccountClasses& account, bool lowestCost) {
    RatingPlan plan;
    plan.machinable = !in.services.IsTicked("Non Machinable");
    plan.signatureConfirmation = in.services.IsTicked("Signature Confirmation") ? 1 : 0;
    plan.lowestCost = lowestCost;
    plan.registered = lowestCost && in.services.IsTicked("Registered Mail");
    if (lowestCost) plan.costServices = DomesticCostServices(in.services);
    const bool dimensionMissing = in.AnyDimensionZero();
    for (const std::string& mailClass : classes) {
        ClassRowPlan row;
        row.mailClass = mailClass;
        row.priced = PricedDimensions(mailClass, false, in.largePackage, dimensionMissing,
                                      {in.length, in.width, in.height});
        row.action = DomesticAction(mailClass, in.pounds, account);
        plan.rows.push_back(row);
    }
    return plan;
}

RatingPlan PlanInternationalRating(const ShipmentInputs& in, const std::vector<std::string>& classes,
                                   bool lowestCost) {
    RatingPlan plan;
    plan.machinable = !in.services.IsTicked("Non Machinable");
    plan.lowestCost = lowestCost;
    plan.registered = lowestCost && in.services.IsTicked("Registered Mail");
    if (lowestCost)
        for (const char* service : kInternationalCostServices)
            if (in.services.IsTicked(service)) plan.costServices.push_back(service);
    for (const std::string& mailClass : classes) {
        ClassRowPlan row;
        row.mailClass = mailClass;
        row.priced = {in.length, in.width, in.height};
        row.action = vocabulary::BeginsWith(mailClass, "Consolidator") ? ClassRowAction::Consolidator
                                                                       : ClassRowAction::Rate;
        plan.rows.push_back(row);
    }
    return plan;
}
