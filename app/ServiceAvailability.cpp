#include "app/ServiceAvailability.h"

#include "foundation/MailClassVocabulary.h"
#include "foundation/TextCase.h"
#include "rating/CDomesticRate.h"

#include <initializer_list>

namespace {

using Names = std::initializer_list<const char*>;

bool IsOneOf(const std::string& name, Names names) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

bool IsOneOfNoCase(const std::string& name, Names names) {
    for (const char* n : names)
        if (EqualsNoCase(name, n)) return true;
    return false;
}

bool BeginsWithNoCase(const std::string& name, const std::string& prefix) {
    return name.size() >= prefix.size() && EqualsNoCase(name.substr(0, prefix.size()), prefix);
}

class Plan {
public:
    void Set(Names services, bool available) {
        for (const char* s : services) m_plan.rows.push_back({s, available, false});
    }
    void AvailableAndTicked(const char* service) { m_plan.rows.push_back({service, true, true}); }
    void DisableAll() {
        for (const char* s : vocabulary::kSpecialServices) m_plan.rows.push_back({s, false, false});
    }
    ServicePlan& Result() { return m_plan; }

private:
    ServicePlan m_plan;
};

// Classes that carry no live animals.
const Names kNoLiveAnimals = {
    "Priority Mail Express Flat Rate Env", "Priority Mail Express Flat Rate Legal Env",
    "Priority Mail Express Flat Rate Box", "Priority Mail Express Flat Rate Padded Env",
    "Priority Flat Rate Large Box",        "Priority Flat Rate Medium Box",
    "Priority Flat Rate Small Box",        "Priority Flat Rate Env",
    "Priority Flat Rate Legal Env",        "Priority Flat Rate Padded Env",
    "Priority Flat Rate Game Board Box",   "Priority Regional Box A",
    "Priority Regional Box B",             "Priority Regional Box C",
    "Critical Mail Letter",                "Critical Mail Flats",
    "Mail Innovations",
};

// Priority classes that take a pay-on-use return label with USPS Tracking.
const Names kReturnLabelWithTracking = {
    "First Class Parcel",           "Priority Mail",
    "Priority Flat Rate Large Box", "Priority Flat Rate Medium Box",
    "Priority Flat Rate Small Box", "Priority Flat Rate Env",
    "Priority Flat Rate Legal Env", "Priority Flat Rate Padded Env",
    "Priority Flat Rate Game Board Box", "Priority Regional Box A",
    "Priority Regional Box B",      "Priority Regional Box C",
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
    plan.Set({"Non Machinable"}, IsOneOf(c, {"First Class Letter", "Standard Post", "Retail Ground"}));
    const bool trackingAvailable = !express && c != "First Class Flats" && c != "First Class Letter";
    plan.Set({"USPS Tracking/eDelCon", "Signature Confirmation"}, trackingAvailable);
    plan.Set({"Signature Required", "Saturday Delivery", "Sunday Delivery", "Holiday Delivery"}, express);
    plan.Set({"Adult Signature Required", "Adult Signature Restricted Delivery"},
             !IsOneOf(c, {"Standard Post", "Retail Ground", "Media Mail", "Library Mail", "Mail Innovations"}));
    const bool mailInnovations = c == "Mail Innovations";
    plan.Set({"Registered Mail", "Return Receipt"}, !mailInnovations);
    plan.Result().insuranceEdit =
        mailInnovations ? ServicePlan::InsuranceEdit::Disabled : ServicePlan::InsuranceEdit::Enabled;
    plan.Set({"Registered Mail", "Certified Mail"}, firstOrPriority);
    plan.Set({"Restricted Delivery"},
             firstOrPriority ||
                 IsOneOf(c, {"Standard Post", "Retail Ground", "Parcel Select", "Library Mail", "Media Mail"}));
    if (BeginsWithNoCase(c, "Consolidator") || BeginsWithNoCase(c, "DHL")) plan.DisableAll();

    if (IsOneOfNoCase(c, kNoLiveAnimals)) {
        plan.Set({"Live Animals", "Live Animals, Day Old Poultry"}, false);
    } else {
        plan.Set({"Live Animals"}, true);
        plan.Set({"Live Animals, Day Old Poultry"}, IsOneOfNoCase(c, {"Priority Mail", "Priority Mail Express"}));
    }
    plan.Set({"Priority Mail Express 10:30 Delivery"}, express && in.express1030Available);

    const bool returnLabelClass = EqualsNoCase(c, "Parcel Select") ||
                                  (IsOneOf(c, kReturnLabelWithTracking) && trackingAvailable && in.trackingTicked) ||
                                  (express && !in.wrapperInUse);
    plan.Set({vocabulary::kPayOnUseReturnLabel},
             returnLabelClass && (in.insuredValue <= 0 || EqualsNoCase(in.insuranceType, "UPIC")));
    return plan.Result();
}

ServicePlan PlanInternationalServices(const InternationalServiceInputs& in) {
    const std::string& c = in.mailClass;
    Plan plan;
    plan.Set({"Non Machinable"}, !IsOneOf(c, {"First Class Mail Intl", "First Class Mail Intl Flats"}));
    if (IsOneOfNoCase(c, {"First Class Mail Intl", "Priority Mail Intl Small Box", "Priority Mail Intl Env"}) &&
        IsOneOfNoCase(in.countryEntered, kTrackedCountries)) {
        plan.AvailableAndTicked("USPS Tracking/eDelCon");
    } else {
        plan.Set({"USPS Tracking/eDelCon"}, false);
    }
    plan.Set({"Signature Confirmation", "Certified Mail", "Saturday Delivery", "Sunday Delivery", "Holiday Delivery",
              "Signature Required", "Adult Signature Required", "Adult Signature Restricted Delivery",
              "Priority Mail Express 10:30 Delivery", "Registered Mail"},
             false);
    // These classes leave Restricted Delivery as the list fill left it.
    if (!vocabulary::BeginsWith(c, "First Class") &&
        !IsOneOf(c, {"Priority Mail Intl Env", "Priority Mail Intl Padded Env", "Priority Mail Intl Small Box"}))
        plan.Set({"Restricted Delivery"}, false);
    plan.Set({vocabulary::kPayOnUseReturnLabel}, false);
    if (BeginsWithNoCase(c, "Consolidator")) plan.DisableAll();
    return plan.Result();
}
