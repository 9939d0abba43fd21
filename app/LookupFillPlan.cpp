#include "app/LookupFillPlan.h"
#include "framework/Format.h"
#include "integration/LookupScreenValues.h"

#include <cmath>

namespace {

const char kTracking[] = "USPS Tracking/eDelCon";
const char kSignature[] = "Signature Confirmation";
using Kind = ExchangeUiStep::Kind;

std::vector<ExchangeUiStep> TrackingSteps(const std::string& trackingType) {
    switch (lookupscreen::TrackingTicksFor(trackingType)) {
    case lookupscreen::TrackingTicks::UspsTracking:
        return {{Kind::Tick, kTracking}, {Kind::Untick, kSignature}, {Kind::Toggled, kTracking}};
    case lookupscreen::TrackingTicks::SignatureConfirmation:
        return {{Kind::Untick, kTracking}, {Kind::Tick, kSignature}, {Kind::Toggled, kSignature}};
    case lookupscreen::TrackingTicks::None:
        return {{Kind::Untick, kTracking}, {Kind::Untick, kSignature}};
    case lookupscreen::TrackingTicks::Unchanged:
        break;
    }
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
        const double rest = std::fmod(ounces, 16.0);
        plan.setWeight = true;
        plan.pounds = fw::Format("%d", static_cast<int>(ounces / 16));
        plan.ounces = fw::Format("%0.2f", rest < 0 ? 0.0 : rest);
    }
    plan.trackingSteps = TrackingSteps(order.trackingType);
    if (!order.mailClass.empty()) plan.classRow = lookupscreen::MailClassRowName(order.mailClass);
    return plan;
}
