// What a found order puts on the screen, planned from its fields.
#include "app/LookupFillPlan.h"

#include <gtest/gtest.h>

namespace {

// Same signs as in the exchange tests: "+" ticks, "-" unticks and "!" runs the service's rules.
std::vector<std::string> Steps(const LookupFillPlan& plan) {
    std::vector<std::string> steps;
    for (const ExchangeUiStep& step : plan.trackingSteps)
        steps.push_back((step.kind == ExchangeUiStep::Kind::Tick     ? "+"
                         : step.kind == ExchangeUiStep::Kind::Untick ? "-"
                                                                     : "!") +
                        step.service);
    return steps;
}

}  // namespace

TEST(LookupFillPlan, TheWeightSplitsIntoPoundsAndOunces) {
    // 40 ounces are 2 x 16 + 8, and 2.5 pounds are the same 40 ounces, so both show 2 and 8.00.
    // 1.001 pounds make 16.016 ounces, rounded up to 16.02, which leaves 1 and 0.02. An empty
    // weight leaves the screen alone, whereas a negative one is written as zero.
    const struct {
        const char* weight;
        bool inPounds;
        bool set;
        const char *pounds, *ounces;
    } cases[] = {
        {"", false, false, "", ""},
        {"40", false, true, "2", "8.00"},
        {"15.5", false, true, "0", "15.50"},
        {"2.5", true, true, "2", "8.00"},
        {"1.001", true, true, "1", "0.02"},  // pounds x 16 rounded up to 0.01
        {"-3", false, true, "0", "0.00"},
    };
    for (const auto& c : cases) {
        LookupOrderFields order;
        order.weight = c.weight;
        order.weightInPounds = c.inPounds;
        const LookupFillPlan plan = PlanLookupFill(order);
        EXPECT_EQ(c.set, plan.setWeight) << c.weight;
        EXPECT_EQ(c.pounds, plan.pounds) << c.weight;
        EXPECT_EQ(c.ounces, plan.ounces) << c.weight;
    }
}

TEST(LookupFillPlan, TrackingTicksInTheirOrder) {
    // Case is ignored, but "Delivery Confirmation" has no effect here, while the exchange document
    // takes it as another name for tracking. The two planners cannot share one table of names.
    const struct {
        const char* type;
        std::vector<std::string> steps;
    } cases[] = {
        {"USPS Tracking/eDelCon", {"+USPS Tracking/eDelCon", "-Signature Confirmation", "!USPS Tracking/eDelCon"}},
        {"signature confirmation", {"-USPS Tracking/eDelCon", "+Signature Confirmation", "!Signature Confirmation"}},
        {"NONE", {"-USPS Tracking/eDelCon", "-Signature Confirmation"}},
        {"Delivery Confirmation", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        LookupOrderFields order;
        order.trackingType = c.type;
        EXPECT_EQ(c.steps, Steps(PlanLookupFill(order))) << "\"" << c.type << "\"";
    }
}

TEST(LookupFillPlan, FieldsAndTheClassRow) {
    LookupOrderFields order;
    order.value = "12.50";
    order.length = "10";
    // The order spells the class out, and the plan answers with the name that the class list uses,
    // so that its row can be found.
    order.mailClass = "Priority Mail International";
    const LookupFillPlan plan = PlanLookupFill(order);
    EXPECT_EQ("12.50", plan.insuredValue);
    EXPECT_EQ("10", plan.length);
    // A side the order does not give stays empty; no default size is filled in at this stage.
    EXPECT_EQ("", plan.width);
    EXPECT_EQ("Priority Mail Intl", plan.classRow);
    EXPECT_EQ("", PlanLookupFill(LookupOrderFields()).classRow);
}
