// What a print's label job carries, planned from the shipment and settings.
#include "app/LabelJobPlan.h"

#include <gtest/gtest.h>

namespace {

// A domestic job that is insured and has a stamp set up, so each test changes just the inputs it
// is about. Names in `ticked` become ticked service rows in the order given, which lets a test
// show whether that order matters.
LabelJobInputs Job(const std::string& mailClass, std::vector<std::string> ticked = {}) {
    LabelJobInputs in;
    in.mailClass = mailClass;
    in.insuredValue = "150.00";
    in.insuranceType = "USPS";
    in.restrictedDeliveryStamp = "RubberStamp4";
    in.shipment.pounds = 2;
    in.shipment.ounces = 3.5;
    for (const std::string& name : ticked) in.shipment.services.rows.push_back({name, true});
    // The empty and the non-numeric entry are there on purpose: they must add nothing to the
    // customs total, which makes it 10 + 20.5 + 1 = 31.50.
    in.customsValues = {"10", "20.5", "", "x", "1"};
    return in;
}

}  // namespace

// Refusal and clearing are opposite mismatches: the service ticked without a stamp refuses the
// job, and a stamp set up without the service asks for it to be cleared. The number comes from the
// digits that end the stamp's name, more than one if need be, as "RubberStamp10" gives 10. It is
// filled in for a clear too, so the plan still says which stamp is meant.
TEST(LabelJobPlan, RestrictedDeliveryNeedsItsStamp) {
    const struct {
        const char* stamp;
        bool restricted;
        bool refused, clear;
        int number;
    } cases[] = {
        {"RubberStamp4", true, false, false, 4},
        {"RubberStamp4", false, false, true, 4},
        {"", true, true, false, 0},
        {"", false, false, false, 0},
        {"RubberStamp10", true, false, false, 10},
    };
    for (const auto& c : cases) {
        // Both branches spell out the vector type because a conditional expression cannot take
        // bare braced lists.
        LabelJobInputs in = Job("Priority Mail", c.restricted ? std::vector<std::string>{"Restricted Delivery"}
                                                               : std::vector<std::string>{});
        in.restrictedDeliveryStamp = c.stamp;
        const LabelJobPlan plan = PlanLabelJob(in);
        SCOPED_TRACE(std::string(c.stamp) + (c.restricted ? ", ticked" : ""));
        EXPECT_EQ(c.refused, plan.refusedForStamp);
        EXPECT_EQ(c.clear, plan.clearStamp);
        EXPECT_EQ(c.number, plan.stampNumber);
    }
}

TEST(LabelJobPlan, InsuranceOrRegisteredMail) {
    const LabelJobPlan insured = PlanLabelJob(Job("Priority Mail"));
    EXPECT_TRUE(insured.insured);
    EXPECT_EQ("USPS", insured.insuranceType);
    EXPECT_EQ("150.00", insured.value);
    EXPECT_EQ("150.00", insured.insuredFor);

    // Registered mail takes the place of insurance: the type is emptied although the inputs say
    // "USPS", but the typed value still goes with the job.
    const LabelJobPlan registered = PlanLabelJob(Job("Priority Mail", {"Registered Mail"}));
    EXPECT_FALSE(registered.insured);
    EXPECT_TRUE(registered.registered);
    EXPECT_EQ("", registered.insuranceType);
    EXPECT_EQ("150.00", registered.value);

    // Abroad and to a military address with customs forms: insured for customs items 1 to 5.
    LabelJobInputs abroad = Job("Priority Mail Intl");
    abroad.shipment.international = true;
    EXPECT_EQ("31.50", PlanLabelJob(abroad).insuredFor);
    LabelJobInputs military = Job("Priority Mail");
    // A military address alone keeps the typed 150.00. It takes the customs forms flag as well to
    // switch to the customs total.
    military.military = true;
    EXPECT_EQ("150.00", PlanLabelJob(military).insuredFor);
    military.militaryCustomsForms = true;
    EXPECT_EQ("31.50", PlanLabelJob(military).insuredFor);
}

TEST(LabelJobPlan, TextServicesSpecialContentsAndReturnLabel) {
    const LabelJobPlan plan = PlanLabelJob(
        Job("Priority Mail", {"Sunday Delivery", "Fragile Items", "HazMat", "Adult Signature Restricted Delivery",
                              "Priority Mail Express 10:30 Delivery", "Pay-on-Use Returns Label"}));
    // The seven flags are matched by position, so a reordered text service list breaks this line.
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::vector<bool>{false, false, true, false, false, false, true}), plan.textServices);
    // Fragile Items was ticked before HazMat, yet HazMat wins, so the plan walks its own list and
    // not the ticked rows.
    EXPECT_EQ("HazMat", plan.specialContents) << "the first of the list, not the first ticked";
    EXPECT_TRUE(plan.express1030);
    EXPECT_TRUE(plan.scanBasedReturn);
    const LabelJobPlan plain = PlanLabelJob(Job("Priority Mail"));
    EXPECT_EQ("", plain.specialContents);
    EXPECT_FALSE(plain.express1030);
    EXPECT_FALSE(plain.scanBasedReturn);
}

TEST(LabelJobPlan, TheBoxIsTheOneThatPricedTheClass) {
    LabelJobInputs in = Job("Priority Flat Rate Medium Box");
    in.shipment.length = "8";
    // With just the length typed the sides are incomplete, and the job takes the 12-inch cube that
    // the rating plan uses for this class. Marked as a large package, the typed sides stand and
    // the height stays empty. Label and price must agree on this, or the label would carry a box
    // that was not the one priced.
    EXPECT_EQ("12", PlanLabelJob(in).box.height);
    in.shipment.largePackage = true;
    EXPECT_EQ("", PlanLabelJob(in).box.height);
    EXPECT_EQ(2, PlanLabelJob(in).pounds);
    EXPECT_EQ(3.5, PlanLabelJob(in).ounces);
}

TEST(LabelJobPlan, ReturnLinesFollowTheShipFromEntry) {
    const struct {
        int index;
        const char* text;
        LabelJobPlan::ReturnLines lines;
    } cases[] = {
        {-1, "", LabelJobPlan::ReturnLines::Blank},
        {0, "Use label layout address", LabelJobPlan::ReturnLines::Blank},
        {2, "Warehouse", LabelJobPlan::ReturnLines::FromShipFrom},
        {3, "Use Vornex data exchange address", LabelJobPlan::ReturnLines::AsImported},
        {3, "Use lookup address", LabelJobPlan::ReturnLines::AsImported},
    };
    for (const auto& c : cases) {
        LabelJobInputs in = Job("Priority Mail");
        in.shipFromIndex = c.index;
        in.shipFromText = c.text;
        const LabelJobPlan plan = PlanLabelJob(in);
        EXPECT_EQ(c.lines, plan.returnLines) << c.text;
        // The entry's text is passed on just for a real ship-from entry. For blank or imported
        // lines the name must stay empty, even though the list shows a text there.
        EXPECT_EQ(c.lines == LabelJobPlan::ReturnLines::FromShipFrom ? c.text : "", plan.shipFrom);
    }
}
