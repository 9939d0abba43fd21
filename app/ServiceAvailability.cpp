/*
 * Turns a mail class and a few facts about the shipment into an ordered list of row changes, with
 * one planner for domestic classes and one for international ones. Both append to a Plan and never
 * look back at what is already there, so a service may be listed more than once and its last entry
 * decides when the rows are applied in order. The order of the calls is therefore part of the
 * result, and moving one can change which rows end up available.
 */
#include "app/ServiceAvailability.h"

#include "foundation/MailClassVocabulary.h"
#include "foundation/NameList.h"
#include "foundation/TextCase.h"
#include "rating/CDomesticRate.h"

#include <initializer_list>

namespace {

using Names = std::initializer_list<const char*>;

// Compares only the leading part of the name, ignoring case. The size test comes first, so a name
// shorter than the prefix answers false.
bool BeginsWithNoCase(const std::string& name, const std::string& prefix) {
    return name.size() >= prefix.size() && EqualsNoCase(name.substr(0, prefix.size()), prefix);
}

class Plan {
public:
    // Appends one entry per service. The false tick means that no tick is asked for, not that the
    // row is to be unticked.
    void Set(Names services, bool available) {
        for (const char* s : services) m_plan.rows.push_back({s, available, false});
    }
    void AvailableAndTicked(const char* service) { m_plan.rows.push_back({service, true, true}); }
    // Greys the names in kSpecialServices by adding entries after the earlier ones. A Set made
    // after this call can still open a row again.
    void DisableAll() {
        for (const char* s : vocabulary::kSpecialServices) m_plan.rows.push_back({s, false, false});
    }
    ServicePlan& Result() { return m_plan; }

private:
    ServicePlan m_plan;
};

// Classes that carry no live animals.
const Names kNoLiveAnimals = {
    vocabulary::kPriorityMailExpressFlatRateEnv, vocabulary::kPriorityMailExpressFlatRateLegalEnv,
    "Priority Mail Express Flat Rate Box", vocabulary::kPriorityMailExpressFlatRatePaddedEnv,
    vocabulary::kPriorityFlatRateLargeBox,        vocabulary::kPriorityFlatRateMediumBox,
    vocabulary::kPriorityFlatRateSmallBox,        vocabulary::kPriorityFlatRateEnv,
    vocabulary::kPriorityFlatRateLegalEnv,        vocabulary::kPriorityFlatRatePaddedEnv,
    vocabulary::kPriorityFlatRateGameBoardBox,   vocabulary::kPriorityRegionalBoxA,
    vocabulary::kPriorityRegionalBoxB,             "Priority Regional Box C",
    "Critical Mail Letter",                "Critical Mail Flats",
    vocabulary::kMailInnovations,
};

// Priority classes that take a pay-on-use return label with USPS Tracking.
const Names kReturnLabelWithTracking = {
    vocabulary::kFirstClassParcel,           vocabulary::kPriorityMail,
    vocabulary::kPriorityFlatRateLargeBox, vocabulary::kPriorityFlatRateMediumBox,
    vocabulary::kPriorityFlatRateSmallBox, vocabulary::kPriorityFlatRateEnv,
    vocabulary::kPriorityFlatRateLegalEnv, vocabulary::kPriorityFlatRatePaddedEnv,
    vocabulary::kPriorityFlatRateGameBoardBox, vocabulary::kPriorityRegionalBoxA,
    vocabulary::kPriorityRegionalBoxB,      "Priority Regional Box C",
};

// Destinations of the international classes that offer USPS Tracking.
const Names kTrackedCountries = {
    "Australia", "Belgium", "Brazil", "Canada", "Croatia", "Denmark", "France", "Germany",
    "Great Britain and Northern Ireland", "Israel", "Netherlands", "New Zealand", "Spain", "Switzerland",
    "Estonia", "Finland", "Gibraltar", "Hungary", "Italy", "Latvia", "Lithuania", "Luxembourg", "Malaysia",
    "Malta", "Portugal", "Singapore", "Slovak Republic (Slovakia)", "Turkey", "Lebanon", "Norway",
};

}  // namespace

ServicePlan PlanDomesticServices(const DomesticServiceInputs& in) {
    const std::string& c = in.mailClass;
    const bool express = CDomesticRate::IsExpressClass(c);
    const bool firstOrPriority = vocabulary::BeginsWith(c, "First Class") || CDomesticRate::IsPriorityClass(c);
    Plan plan;
    plan.Set({vocabulary::kNonMachinable}, IsOneOf(c, {vocabulary::kFirstClassLetter, "Standard Post", vocabulary::kRetailGround}));
    // Kept in a variable because the return label further down needs the same answer: a ticked box
    // counts there only when the class offers tracking.
    const bool trackingAvailable = !express && c != vocabulary::kFirstClassFlats && c != vocabulary::kFirstClassLetter;
    plan.Set({vocabulary::kUspsTracking, vocabulary::kSignatureConfirmation}, trackingAvailable);
    plan.Set({vocabulary::kSignatureRequired, vocabulary::kSaturdayDelivery, vocabulary::kSundayDelivery, vocabulary::kHolidayDelivery}, express);
    plan.Set({vocabulary::kAdultSignatureRequired, vocabulary::kAdultSignatureRestrictedDelivery},
             !IsOneOf(c, {"Standard Post", vocabulary::kRetailGround, vocabulary::kMediaMail, vocabulary::kLibraryMail, vocabulary::kMailInnovations}));
    const bool mailInnovations = c == vocabulary::kMailInnovations;
    // Registered Mail is planned twice. This entry opens it for classes other than
    // kMailInnovations, and the firstOrPriority entry below then settles it, so a class that is
    // neither First Class nor priority ends with the row greyed. Return Receipt has no such second
    // entry and keeps this answer.
    plan.Set({vocabulary::kRegisteredMail, vocabulary::kReturnReceipt}, !mailInnovations);
    plan.Result().insuranceEdit =
        mailInnovations ? ServicePlan::InsuranceEdit::Disabled : ServicePlan::InsuranceEdit::Enabled;
    plan.Set({vocabulary::kRegisteredMail, vocabulary::kCertifiedMail}, firstOrPriority);
    plan.Set({vocabulary::kRestrictedDelivery},
             firstOrPriority ||
                 IsOneOf(c, {"Standard Post", vocabulary::kRetailGround, vocabulary::kParcelSelect, vocabulary::kLibraryMail, vocabulary::kMediaMail}));
    // Has to follow the settings above to override them. The live animal, 10:30 delivery and
    // return label rows are planned afterwards, so they keep their own answers for these classes
    // too.
    if (BeginsWithNoCase(c, "Consolidator") || BeginsWithNoCase(c, "DHL")) plan.DisableAll();

    if (IsOneOfNoCase(c, kNoLiveAnimals)) {
        plan.Set({vocabulary::kLiveAnimals, vocabulary::kLiveAnimalsDayOldPoultry}, false);
    } else {
        plan.Set({vocabulary::kLiveAnimals}, true);
        // Day-old poultry needs one of these two exact class names, in whatever case, while plain
        // live animals are open to any class outside kNoLiveAnimals.
        plan.Set({vocabulary::kLiveAnimalsDayOldPoultry}, IsOneOfNoCase(c, {vocabulary::kPriorityMail, vocabulary::kPriorityMailExpress}));
    }
    plan.Set({vocabulary::kPriorityMailExpress1030Delivery}, express && in.express1030Available);

    // There are three separate ways to qualify. The listed classes need trackingAvailable as well
    // as trackingTicked, because the box may be ticked while its row is greyed.
    const bool returnLabelClass = EqualsNoCase(c, vocabulary::kParcelSelect) ||
                                  (IsOneOf(c, kReturnLabelWithTracking) && trackingAvailable && in.trackingTicked) ||
                                  (express && !in.wrapperInUse);
    // An insured value closes the label unless the insurance type is UPIC. For kParcelSelect, a
    // value of 0 gives true, 100 with type "USPS" gives false, and 100 with "upic" gives true.
    plan.Set({vocabulary::kPayOnUseReturnLabel},
             returnLabelClass && (in.insuredValue <= 0 || EqualsNoCase(in.insuranceType, "UPIC")));
    return plan.Result();
}

ServicePlan PlanInternationalServices(const InternationalServiceInputs& in) {
    const std::string& c = in.mailClass;
    Plan plan;
    plan.Set({vocabulary::kNonMachinable}, !IsOneOf(c, {vocabulary::kFirstClassMailIntl, vocabulary::kFirstClassMailIntlFlats}));
    // Both the class and the destination must match. "canada" with kPriorityMailIntlEnv makes
    // tracking available and ticks it; the same class with a country outside the list only greys
    // the row.
    if (IsOneOfNoCase(c, {vocabulary::kFirstClassMailIntl, vocabulary::kPriorityMailIntlSmallBox, vocabulary::kPriorityMailIntlEnv}) &&
        IsOneOfNoCase(in.countryEntered, kTrackedCountries)) {
        plan.AvailableAndTicked(vocabulary::kUspsTracking);
    } else {
        plan.Set({vocabulary::kUspsTracking}, false);
    }
    plan.Set({vocabulary::kSignatureConfirmation, vocabulary::kCertifiedMail, vocabulary::kSaturdayDelivery, vocabulary::kSundayDelivery, vocabulary::kHolidayDelivery,
              vocabulary::kSignatureRequired, vocabulary::kAdultSignatureRequired, vocabulary::kAdultSignatureRestrictedDelivery,
              vocabulary::kPriorityMailExpress1030Delivery, vocabulary::kRegisteredMail},
             false);
    // These classes leave Restricted Delivery as the list fill left it.
    if (!vocabulary::BeginsWith(c, "First Class") &&
        !IsOneOf(c, {vocabulary::kPriorityMailIntlEnv, vocabulary::kPriorityMailIntlPaddedEnv, vocabulary::kPriorityMailIntlSmallBox}))
        plan.Set({vocabulary::kRestrictedDelivery}, false);
    plan.Set({vocabulary::kPayOnUseReturnLabel}, false);
    // Comes last so that it also overrides the rows opened above. This planner leaves
    // insuranceEdit at Unchanged for every class.
    if (BeginsWithNoCase(c, "Consolidator")) plan.DisableAll();
    return plan.Result();
}
