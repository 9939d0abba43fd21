// The screen choices of an exchange document, planned from its elements.
#include "app/ExchangeUiPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using Kind = ExchangeUiStep::Kind;

// The lookup answers an element that is not in the map with an empty string, so a test can leave
// out whatever it does not care about, and a missing element and an empty one look alike to the
// planner. The callback holds the map by reference, and callers pass a temporary, so it must not
// be kept after this call returns.
ExchangeUiPlan Plan(const std::map<std::string, std::string>& elements, bool international = false) {
    return PlanExchangeUi(
        [&elements](const std::string& name) {
            const auto found = elements.find(name);
            return found == elements.end() ? std::string() : found->second;
        },
        international, false);
}

// The steps as "+name", "-name" and "!name" (rules run).
std::vector<std::string> Steps(const ExchangeUiPlan& plan) {
    std::vector<std::string> steps;
    // A kind that is neither Tick nor Untick prints as "!", so a new kind added to the enum would
    // pass for a rules step here until it gets its own sign.
    for (const ExchangeUiStep& step : plan.steps)
        steps.push_back((step.kind == Kind::Tick ? "+" : step.kind == Kind::Untick ? "-" : "!") + step.service);
    return steps;
}

// The steps every document ends with: each service element's rules but
// Return Receipt's, then the pay-on-use return label.
std::vector<std::string> ServiceRules(std::vector<std::string> before, const char* payOnUse = "-") {
    // The tests compare whole vectors, so the order of this list is part of what is checked. A
    // service added to the plan or moved in it has to be added or moved here as well.
    for (const char* service :
         {"Registered Mail", "Certified Mail", "Non Machinable", "Restricted Delivery", "Saturday Delivery",
          "Sunday Delivery", "Holiday Delivery", "Signature Required", "Adult Signature Required",
          "Adult Signature Restricted Delivery", "Live Animals", "Live Animals, Day Old Poultry", "HazMat",
          "Cremated Remains", "Perishable Items", "Fragile Items", "Priority Mail Express 10:30 Delivery"})
        before.push_back(std::string("!") + service);
    // The return label gets a tick or untick step even when its element is absent, hence the
    // default "-". The services above get theirs just when their element says true or false.
    before.push_back(std::string(payOnUse) + "Pay-on-Use Returns Label");
    before.push_back("!Pay-on-Use Returns Label");
    return before;
}

}  // namespace

TEST(ExchangeUiPlan, TheOptionSetsTheTrackingPairInItsOrder) {
    // A recognised option settles both boxes in a fixed order, tracking first, and then runs the
    // rules of the one that was ticked. "None" unticks both and runs no rules, while an empty or
    // unknown option leaves both boxes as they are.
    const struct {
        const char* option;
        std::vector<std::string> steps;
    } cases[] = {
        {"USPS Tracking/eDelCon", {"+USPS Tracking/eDelCon", "-Signature Confirmation", "!USPS Tracking/eDelCon"}},
        {"delivery confirmation", {"+USPS Tracking/eDelCon", "-Signature Confirmation", "!USPS Tracking/eDelCon"}},
        {"SIGNATURE CONFIRMATION", {"-USPS Tracking/eDelCon", "+Signature Confirmation", "!Signature Confirmation"}},
        {"None", {"-USPS Tracking/eDelCon", "-Signature Confirmation"}},
        {"", {}},
        {"Certified", {}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> steps = Steps(Plan({{"OPTION", c.option}}));
        const std::vector<std::string> expected = ServiceRules(c.steps);
        EXPECT_EQ(expected, steps) << "\"" << c.option << "\"";
    }
}

TEST(ExchangeUiPlan, ServiceElementsTickOnlyOnTrueOrFalseWithCaseIgnored) {
    const ExchangeUiPlan plan = Plan({{"REGISTEREDMAIL", "true"},
                                      {"RETURNRECEIPT", "TRUE"},
                                      {"HAZMAT", "False"},
                                      {"CERTIFIEDMAIL", "yes"},
                                      {"PAYONUSERETURNSLABEL", "TRUE"}});
    const std::vector<std::string> steps = Steps(plan);
    // The expected steps are built by inserting into the plain rule list. After "+Registered Mail"
    // goes in front, index 0 is that tick and index 1 its rules, so Return Receipt lands at index
    // 2, ahead of "!Certified Mail". The "yes" for certified mail adds no step.
    std::vector<std::string> expected = ServiceRules({}, "+");
    expected.insert(expected.begin(), {"+Registered Mail"});
    expected.insert(expected.begin() + 2, "+Return Receipt");  // no rules of its own
    // Searched for after the inserts above, because they invalidate earlier iterators. "False"
    // gives an untick in front of the rules, which run either way.
    const auto hazmat = std::find(expected.begin(), expected.end(), "!HazMat");
    expected.insert(hazmat, "-HazMat");
    EXPECT_EQ(expected, steps);
}

TEST(ExchangeUiPlan, ClassAndCheckBoxes) {
    const ExchangeUiPlan none = Plan({});
    EXPECT_EQ("", none.className);
    EXPECT_FALSE(none.nonRectangular);
    EXPECT_FALSE(none.largePackage);
    const ExchangeUiPlan plan =
        Plan({{"SERVICE", "Priority Mail"}, {"NONRECTANGULAR", "true"}, {"LARGEPACKAGE", "TRUE"}});
    EXPECT_EQ("Priority Mail", plan.className);
    EXPECT_TRUE(plan.nonRectangular);
    EXPECT_TRUE(plan.largePackage);
    // "1" does not count as true; the check boxes take the word, in either case.
    EXPECT_FALSE(Plan({{"LARGEPACKAGE", "1"}}).largePackage);
}
