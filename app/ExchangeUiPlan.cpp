#include "app/ExchangeUiPlan.h"
#include "app/ExchangeDocument.h"
#include "foundation/TextCase.h"

#include <cstdlib>

namespace {

const char kTracking[] = "USPS Tracking/eDelCon";
const char kSignature[] = "Signature Confirmation";
const char kPayOnUse[] = "Pay-on-Use Returns Label";

using Kind = ExchangeUiStep::Kind;

}  // namespace

ExchangeUiPlan PlanExchangeUi(const std::function<std::string(const std::string& element)>& element,
                              bool international, bool consolidator) {
    ExchangeUiPlan plan;
    const std::string service = element("SERVICE");
    if (!service.empty())
        plan.className = UiClassName(service, international, consolidator, std::atof(element("WEIGHT").c_str()));

    auto& steps = plan.steps;
    const std::string option = element("OPTION");
    if (EqualsNoCase(option, kTracking) || EqualsNoCase(option, "Delivery Confirmation")) {
        steps.push_back({Kind::Tick, kTracking});
        steps.push_back({Kind::Untick, kSignature});
        steps.push_back({Kind::Toggled, kTracking});
    } else if (EqualsNoCase(option, kSignature)) {
        steps.push_back({Kind::Untick, kTracking});
        steps.push_back({Kind::Tick, kSignature});
        steps.push_back({Kind::Toggled, kSignature});
    } else if (EqualsNoCase(option, "None")) {
        steps.push_back({Kind::Untick, kTracking});
        steps.push_back({Kind::Untick, kSignature});
    }

    for (const ExchangeServiceElement& named : kExchangeServiceElements) {
        const std::string text = UpperCase(element(named.element));
        if (text == "TRUE") steps.push_back({Kind::Tick, named.service});
        if (text == "FALSE") steps.push_back({Kind::Untick, named.service});
        // Return Receipt's rules run only from the operator's click.
        if (std::string(named.element) != "RETURNRECEIPT") steps.push_back({Kind::Toggled, named.service});
    }
    steps.push_back({UpperCase(element("PAYONUSERETURNSLABEL")) == "TRUE" ? Kind::Tick : Kind::Untick, kPayOnUse});
    steps.push_back({Kind::Toggled, kPayOnUse});

    plan.nonRectangular = EqualsNoCase(element("NONRECTANGULAR"), "TRUE");
    plan.largePackage = EqualsNoCase(element("LARGEPACKAGE"), "TRUE");
    return plan;
}
