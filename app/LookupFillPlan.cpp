/*
 * Translates the fields of an order into screen values and steps, leaving their application to the
 * caller. Value and dimensions are copied as they are, while weight, tracking and class name pass
 * through the lookupscreen helpers.
 */
#include "app/LookupFillPlan.h"
#include "foundation/MailClassVocabulary.h"
#include "framework/Format.h"
#include "integration/LookupScreenValues.h"

#include <cmath>

namespace {

using Kind = ExchangeUiStep::Kind;

std::vector<ExchangeUiStep> TrackingSteps(const std::string& trackingType) {
    switch (lookupscreen::TrackingTicksFor(trackingType)) {
    case lookupscreen::TrackingTicks::UspsTracking:
        // The wanted box is ticked and the other unticked before Toggled is reported, so whoever
        // handles that step finds both in their final state.
        return {{Kind::Tick, vocabulary::kUspsTracking},
                {Kind::Untick, vocabulary::kSignatureConfirmation},
                {Kind::Toggled, vocabulary::kUspsTracking}};
    case lookupscreen::TrackingTicks::SignatureConfirmation:
        return {{Kind::Untick, vocabulary::kUspsTracking},
                {Kind::Tick, vocabulary::kSignatureConfirmation},
                {Kind::Toggled, vocabulary::kSignatureConfirmation}};
    case lookupscreen::TrackingTicks::None:
        return {{Kind::Untick, vocabulary::kUspsTracking}, {Kind::Untick, vocabulary::kSignatureConfirmation}};
    case lookupscreen::TrackingTicks::Unchanged:
        break;
    }
    // Unchanged yields no steps, unlike None, which unticks both boxes.
    return {};
}

}  // namespace

LookupFillPlan PlanLookupFill(const LookupOrderFields& order) {
    LookupFillPlan plan;
    plan.insuredValue = order.value;
    plan.length = order.length;
    plan.width = order.width;
    plan.height = order.height;
    if (!order.weight.empty()) {
        const double ounces = lookupscreen::WeightOunces(order.weight, order.weightInPounds);
        // 35 ounces split into 2 pounds and "3.00" ounces. fmod keeps the sign of its first
        // argument, hence the floor at 0 for the ounces.
        const double rest = std::fmod(ounces, 16.0);
        plan.setWeight = true;
        plan.pounds = fw::Format("%d", static_cast<int>(ounces / 16));
        plan.ounces = fw::Format("%0.2f", rest < 0 ? 0.0 : rest);
    }
    plan.trackingSteps = TrackingSteps(order.trackingType);
    if (!order.mailClass.empty()) plan.classRow = lookupscreen::MailClassRowName(order.mailClass);
    return plan;
}
