/*
 * Builds one plan row per listed class, in the order of the list, so a row's index in the plan is
 * also the class's index in the list. The domestic planner chooses each row's action through
 * DomesticAction, which weighs the class name, the whole pounds and the account's permissions. The
 * international one goes by the name alone. Ticked services reach the plan as flags and, for
 * "Lowest cost" only, as the list of services whose fees are added.
 */
#include "app/RatingPlan.h"
#include "foundation/MailClassVocabulary.h"

namespace {

// The services added to a domestic class's postage in the "Lowest cost" total.
const char* const kDomesticCostServices[] = {vocabulary::kReturnReceipt, vocabulary::kCertifiedMail,
                                             vocabulary::kRestrictedDelivery, vocabulary::kAdultSignatureRequired,
                                             vocabulary::kAdultSignatureRestrictedDelivery};
// Kept apart from the services above because these are appended last, after the tracking entry.
const char* const kDomesticCostOptions[] = {vocabulary::kPriorityMailExpress1030Delivery,
                                            vocabulary::kLiveAnimalsDayOldPoultry, vocabulary::kPerishableItems,
                                            vocabulary::kFragileItems};
const char* const kInternationalCostServices[] = {vocabulary::kReturnReceipt, vocabulary::kRestrictedDelivery};

// The first matching test decides: a DHL class returns before the account's permissions are looked
// at, and a class that no test names ends as Rate.
ClassRowAction DomesticAction(const std::string& mailClass, int pounds, const AccountClasses& account) {
    if (vocabulary::BeginsWith(mailClass, "DHL")) {
        // The Plus classes need at least one whole pound and the plain parcel classes must stay
        // below one. At 0 pounds Plus Ground is Refused and Parcels Ground is a Consolidator row;
        // at 1 pound it is the other way round. Ounces are not passed in, so 0 lb 15 oz counts as
        // 0 pounds.
        const bool plusUnderPound = (mailClass == vocabulary::kDhlgmSmParcelPlusGround ||
                                     mailClass == vocabulary::kDhlgmSmParcelPlusExpedited) &&
                                    pounds < 1;
        const bool parcelsOverPound =
            (mailClass == vocabulary::kDhlgmSmParcelsGround || mailClass == vocabulary::kDhlgmSmParcelsExpedited) &&
            pounds >= 1;
        return plusUnderPound || parcelsOverPound ? ClassRowAction::Refused : ClassRowAction::Consolidator;
    }
    if (mailClass == vocabulary::kConsolidatorParcelSelect || mailClass == vocabulary::kMailInnovations)
        return ClassRowAction::Consolidator;
    // A permission matters only for the classes it is paired with here; for other names all three
    // flags are ignored.
    const bool notForAccount =
        ((mailClass == "Standard Post" || mailClass == vocabulary::kRetailGround) && !account.standardPost) ||
        ((mailClass == "Critical Mail Letter" || mailClass == "Critical Mail Flats") && !account.criticalMail) ||
        (mailClass == vocabulary::kParcelSelect && !account.parcelSelect);
    return notForAccount ? ClassRowAction::Unpriced : ClassRowAction::Rate;
}

// The result has at least one entry, because the tracking entry is added whatever is ticked.
std::vector<std::string> DomesticCostServices(const ServiceTicks& ticks) {
    std::vector<std::string> services;
    for (const char* service : kDomesticCostServices)
        if (ticks.IsTicked(service)) services.push_back(service);
    // Both boxes share one entry under the Sunday name, so ticking Sunday and Holiday together
    // adds the fee once.
    if (ticks.IsTicked(vocabulary::kSundayDelivery) || ticks.IsTicked(vocabulary::kHolidayDelivery))
        services.push_back(vocabulary::kSundayDelivery);
    // The tracking fee always counts; with neither box ticked it is the empty service's.
    services.push_back(ticks.IsTicked(vocabulary::kUspsTracking)            ? vocabulary::kUspsTracking
                       : ticks.IsTicked(vocabulary::kSignatureConfirmation) ? vocabulary::kSignatureConfirmation
                                                                            : "");
    for (const char* service : kDomesticCostOptions)
        if (ticks.IsTicked(service)) services.push_back(service);
    return services;
}

}  // namespace

// The row list has no gaps: refused and unpriced classes get a row too, with their box filled in
// like the rest.
RatingPlan PlanDomesticRating(const ShipmentInputs& in, const std::vector<std::string>& classes,
                              const AccountClasses& account, bool lowestCost) {
    RatingPlan plan;
    plan.machinable = !in.services.IsTicked(vocabulary::kNonMachinable);
    plan.signatureConfirmation = in.services.IsTicked(vocabulary::kSignatureConfirmation) ? 1 : 0;
    plan.lowestCost = lowestCost;
    // Registered Mail and the cost services matter only to the "Lowest cost" total, so an ordinary
    // pass leaves the flag false and the list empty.
    plan.registered = lowestCost && in.services.IsTicked(vocabulary::kRegisteredMail);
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

// Differs from the domestic plan in three ways: signatureConfirmation stays 0, no account
// permission is asked, and no tracking entry is added, so costServices can be empty even for
// "Lowest cost".
RatingPlan PlanInternationalRating(const ShipmentInputs& in, const std::vector<std::string>& classes,
                                   bool lowestCost) {
    RatingPlan plan;
    plan.machinable = !in.services.IsTicked(vocabulary::kNonMachinable);
    plan.lowestCost = lowestCost;
    plan.registered = lowestCost && in.services.IsTicked(vocabulary::kRegisteredMail);
    if (lowestCost)
        for (const char* service : kInternationalCostServices)
            if (in.services.IsTicked(service)) plan.costServices.push_back(service);
    for (const std::string& mailClass : classes) {
        ClassRowPlan row;
        row.mailClass = mailClass;
        // The box goes in as entered, without the domestic pricing rule.
        row.priced = {in.length, in.width, in.height};
        row.action = vocabulary::BeginsWith(mailClass, "Consolidator") ? ClassRowAction::Consolidator
                                                                       : ClassRowAction::Rate;
        plan.rows.push_back(row);
    }
    return plan;
}
