// The reset for the next shipment as planned from the settings.
#include "app/ResetPlan.h"

#include <gtest/gtest.h>

#include <algorithm>

using Ticks = std::vector<std::pair<std::string, bool>>;

// Ticks is a vector, so the order of the pairs is compared as well as their values: with
// "Signature Confirmation" as the option its own pair comes first. "None", an empty text and a
// name that differs only in case match neither service, which leaves both unticked in the fixed
// order.
TEST(ResetPlan, TheDefaultOptionTicksItsServiceFirstAndUnticksTheOther) {
    const struct {
        const char* option;
        Ticks expected;
    } cases[] = {
        {"USPS Tracking/eDelCon", {{"USPS Tracking/eDelCon", true}, {"Signature Confirmation", false}}},
        {"Signature Confirmation", {{"Signature Confirmation", true}, {"USPS Tracking/eDelCon", false}}},
        {"None", {{"USPS Tracking/eDelCon", false}, {"Signature Confirmation", false}}},
        {"", {{"USPS Tracking/eDelCon", false}, {"Signature Confirmation", false}}},
        {"usps tracking/edelcon", {{"USPS Tracking/eDelCon", false}, {"Signature Confirmation", false}}},
    };
    for (const auto& c : cases) {
        ResetInputs in;
        in.defaultOption = c.option;
        EXPECT_EQ(c.expected, PlanReset(in).optionTicks) << "\"" << c.option << "\"";
    }
}

TEST(ResetPlan, DefaultWeightShipFromAndDate) {
    ResetInputs in;
    in.defaultPounds = 3;
    in.defaultOunces = 12;
    in.shipFrom = "Warehouse 2";
    ResetPlan plan = PlanReset(in);
    // The inputs hold the weight as numbers and the plan holds it as text, so 3 becomes "3".
    EXPECT_EQ("3", plan.pounds);
    EXPECT_EQ("12", plan.ounces);
    EXPECT_EQ("Warehouse 2", plan.shipFrom);
    EXPECT_EQ("0", plan.insuredValue);
    EXPECT_TRUE(plan.resetDate);
    // Nothing but this flag changes between the two plans, so it alone turns resetDate off.
    in.rememberDate = true;
    EXPECT_FALSE(PlanReset(in).resetDate) << "a remembered date stays";
}

TEST(ResetPlan, AccountableServicesAreUntickedAndEveryServiceMadeAvailable) {
    const ResetPlan plan = PlanReset(ResetInputs());
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ((std::vector<std::string>{"Registered Mail", "Return Receipt", "Certified Mail", "Restricted Delivery",
                                        "Non Machinable"}),
              plan.untickedServices);
    // Membership is all that is checked here, not order or count.
    for (const char* service : {"USPS Tracking/eDelCon", "Registered Mail", "Priority Mail Express 10:30 Delivery",
                                "Live Animals", "HazMat", "Cremated Remains", "Perishable Items"})
        EXPECT_NE(plan.availableServices.end(),
                  std::find(plan.availableServices.begin(), plan.availableServices.end(), service))
            << service;
}
