/*
 * Builds a list of screen actions from element texts without touching the screen. PlanExchangeUi
 * asks the callback for each element, takes the class name from UiClassName, then queues ticks in
 * the order they must be applied: the tracking option, the service table, the return label. The
 * two package flags are plain answers outside that list.
 */
#include "app/ExchangeUiPlan.h"
#include "app/ExchangeDocument.h"
#include "foundation/MailClassVocabulary.h"
#include "foundation/TextCase.h"

#include <cstdlib>

namespace {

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
    if (EqualsNoCase(option, vocabulary::kUspsTracking) || EqualsNoCase(option, "Delivery Confirmation")) {
        steps.push_back({Kind::Tick, vocabulary::kUspsTracking});
        steps.push_back({Kind::Untick, vocabulary::kSignatureConfirmation});
        // Queued after both ticks, so the rules run once the pair has its final state.
        steps.push_back({Kind::Toggled, vocabulary::kUspsTracking});
    } else if (EqualsNoCase(option, vocabulary::kSignatureConfirmation)) {
        steps.push_back({Kind::Untick, vocabulary::kUspsTracking});
        steps.push_back({Kind::Tick, vocabulary::kSignatureConfirmation});
        steps.push_back({Kind::Toggled, vocabulary::kSignatureConfirmation});
    } else if (EqualsNoCase(option, "None")) {
        // Both are cleared without a Toggled step, so this branch asks for no rules to run.
        steps.push_back({Kind::Untick, vocabulary::kUspsTracking});
        steps.push_back({Kind::Untick, vocabulary::kSignatureConfirmation});
    }

    for (const ExchangeServiceElement& named : kExchangeServiceElements) {
        // A text other than TRUE or FALSE leaves the tick as it is, yet the Toggled step below is
        // still queued for it.
        const std::string text = UpperCase(element(named.element));
        if (text == "TRUE") steps.push_back({Kind::Tick, named.service});
        if (text == "FALSE") steps.push_back({Kind::Untick, named.service});
        // Return Receipt's rules run only from the operator's click.
        if (std::string(named.element) != "RETURNRECEIPT") steps.push_back({Kind::Toggled, named.service});
    }
    // Unlike the services above, this one is unticked by anything but TRUE, a missing element
    // included.
    steps.push_back({UpperCase(element("PAYONUSERETURNSLABEL")) == "TRUE" ? Kind::Tick : Kind::Untick,
                     vocabulary::kPayOnUseReturnLabel});
    steps.push_back({Kind::Toggled, vocabulary::kPayOnUseReturnLabel});

    plan.nonRectangular = EqualsNoCase(element("NONRECTANGULAR"), "TRUE");
    plan.largePackage = EqualsNoCase(element("LARGEPACKAGE"), "TRUE");
    return plan;
}
