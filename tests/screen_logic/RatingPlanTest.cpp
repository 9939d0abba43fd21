// What a rating pass plans for each listed class and for the "Lowest cost"
// total, from the shipment alone.
#include "app/RatingPlan.h"

#include <gtest/gtest.h>

namespace {

// The two ounces put a shipment of 0 pounds under one pound but above zero, which the weight-bound
// classes depend on. Sides are left empty for the tests to fill.
ShipmentInputs Shipment(int pounds, std::vector<std::string> ticked = {}) {
    ShipmentInputs in;
    in.pounds = pounds;
    in.ounces = 2;
    in.postalCode = "62701";
    for (const std::string& name : ticked) in.services.rows.push_back({name, true});
    // An unticked row is present in each shipment, so a plan that looked for the name without
    // reading its flag would wrongly report registered mail.
    in.services.rows.push_back({"Registered Mail", false});
    return in;
}

ClassRowAction DomesticActionOf(const std::string& mailClass, int pounds, const AccountClasses& account = {}) {
    // One class gives one row, even when it is refused or unpriced; at() throws if the plan drops
    // it.
    return PlanDomesticRating(Shipment(pounds), {mailClass}, account, false).rows.at(0).action;
}

}  // namespace

TEST(DomesticRatingPlan, EachClassRowIsRatedShownAsConsolidatorRefusedOrLeft) {
    const AccountClasses none{false, false, false};
    // The account's flags open, in order, the retail ground classes, the critical mail classes and
    // Parcel Select. A closed class is left unpriced, and Priority Mail is rated with all three
    // off. Consolidator classes go by weight: at 0 lb 2 oz "Parcels" is accepted and "Parcel Plus"
    // refused, and at 1 lb 2 oz it is the other way round.
    const struct {
        const char* mailClass;
        int pounds;
        AccountClasses account;
        ClassRowAction expected;
    } cases[] = {
        {"Priority Mail", 0, {}, ClassRowAction::Rate},
        {"Priority Mail", 0, none, ClassRowAction::Rate},
        {"Mail Innovations", 3, {}, ClassRowAction::Consolidator},
        {"Consolidator Parcel Select", 3, {}, ClassRowAction::Consolidator},
        {"DHLGM SM BPM Ground", 0, {}, ClassRowAction::Consolidator},
        {"DHLGM SM Parcel Plus Ground", 0, {}, ClassRowAction::Refused},
        {"DHLGM SM Parcel Plus Expedited", 1, {}, ClassRowAction::Consolidator},
        {"DHLGM SM Parcels Expedited", 1, {}, ClassRowAction::Refused},
        {"DHLGM SM Parcels Ground", 0, {}, ClassRowAction::Consolidator},
        {"Retail Ground", 1, {}, ClassRowAction::Rate},
        {"Retail Ground", 1, {false, true, true}, ClassRowAction::Unpriced},
        {"Standard Post", 1, {false, true, true}, ClassRowAction::Unpriced},
        {"Critical Mail Flats", 1, {true, false, true}, ClassRowAction::Unpriced},
        {"Critical Mail Letter", 1, {true, true, false}, ClassRowAction::Rate},
        {"Parcel Select", 1, {true, true, false}, ClassRowAction::Unpriced},
        {"Parcel Select", 1, {false, false, true}, ClassRowAction::Rate},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, DomesticActionOf(c.mailClass, c.pounds, c.account)) << c.mailClass << ", " << c.pounds
                                                                                    << " lb";
}

TEST(DomesticRatingPlan, ClassesPricedBySizeGetTheCubeWhenADimensionIsMissing) {
    ShipmentInputs in = Shipment(2);
    // One side out of three is typed. The medium box then gets 12 for its sides, and even the
    // typed 8 is replaced, so that sizes are not mixed. First Class Parcel is not priced by size
    // and keeps what was typed.
    in.length = "8";
    const RatingPlan plan = PlanDomesticRating(in, {"Priority Flat Rate Medium Box", "First Class Parcel"}, {}, false);
    EXPECT_EQ("12", plan.rows[0].priced.length);
    EXPECT_EQ("12", plan.rows[0].priced.height);
    EXPECT_EQ("8", plan.rows[1].priced.length);
    EXPECT_EQ("", plan.rows[1].priced.height);
    // A large package is priced with the sides as typed, so the missing height stays empty and no
    // cube hides it.
    in.largePackage = true;
    EXPECT_EQ("", PlanDomesticRating(in, {"Priority Flat Rate Medium Box"}, {}, false).rows[0].priced.height);
}

TEST(DomesticRatingPlan, LowestCostAddsTheTickedServicesInTheirOrderAndAlwaysATrackingFee) {
    // The order of the result is the plan's, not that of the ticks. One entry is reserved for
    // tracking: it names USPS tracking if ticked, else signature confirmation, else it is empty,
    // and tracking wins when both are ticked. Holiday Delivery is priced as "Sunday Delivery". The
    // empty entry comes before the 10:30 and special contents services and stays even when an
    // adult signature is ticked.
    const struct {
        std::vector<std::string> ticked;
        std::vector<std::string> expected;
    } cases[] = {
        {{}, {""}},
        {{"Signature Confirmation"}, {"Signature Confirmation"}},
        {{"Signature Confirmation", "USPS Tracking/eDelCon"}, {"USPS Tracking/eDelCon"}},
        {{"Fragile Items", "Holiday Delivery", "Certified Mail", "Return Receipt"},
         {"Return Receipt", "Certified Mail", "Sunday Delivery", "", "Fragile Items"}},
        {{"Adult Signature Restricted Delivery", "Priority Mail Express 10:30 Delivery", "Sunday Delivery",
          "Perishable Items", "Live Animals, Day Old Poultry", "Restricted Delivery", "Adult Signature Required"},
         {"Restricted Delivery", "Adult Signature Required", "Adult Signature Restricted Delivery", "Sunday Delivery", "",
          "Priority Mail Express 10:30 Delivery", "Live Animals, Day Old Poultry", "Perishable Items"}},
    };
    for (const auto& c : cases) {
        const RatingPlan plan = PlanDomesticRating(Shipment(1, c.ticked), {"Priority Mail"}, {}, true);
        EXPECT_EQ(c.expected, plan.costServices) << ::testing::PrintToString(c.ticked);
        // Without the lowest cost total there is nothing to add up, so even the empty tracking
        // entry is gone.
        EXPECT_TRUE(PlanDomesticRating(Shipment(1, c.ticked), {"Priority Mail"}, {}, false).costServices.empty());
    }
}

TEST(RatingPlan, RegisteredMachinableAndSignatureFollowTheTicks) {
    // No classes are passed: these values belong to the whole plan and are set even when it has no
    // rows.
    const RatingPlan plain = PlanDomesticRating(Shipment(1), {}, {}, true);
    EXPECT_TRUE(plain.machinable);
    EXPECT_FALSE(plain.registered) << "an unticked row";
    EXPECT_EQ(0, plain.signatureConfirmation);
    const std::vector<std::string> ticks = {"Non Machinable", "Registered Mail", "Signature Confirmation"};
    // Registered Mail now has two rows, the ticked one first and the helper's unticked one last,
    // and the ticked one must count.
    const RatingPlan ticked = PlanDomesticRating(Shipment(1, ticks), {}, {}, true);
    EXPECT_FALSE(ticked.machinable);
    EXPECT_TRUE(ticked.registered);
    EXPECT_EQ(1, ticked.signatureConfirmation);
    EXPECT_FALSE(PlanDomesticRating(Shipment(1, ticks), {}, {}, false).registered) << "only for the lowest cost";
    const RatingPlan abroad = PlanInternationalRating(Shipment(1, ticks), {}, true);
    EXPECT_FALSE(abroad.machinable);
    EXPECT_TRUE(abroad.registered);
}

TEST(InternationalRatingPlan, ConsolidatorRowsAndTheTwoCostServices) {
    ShipmentInputs in = Shipment(1, {"Certified Mail", "Restricted Delivery", "Return Receipt"});
    // Width and height are missing, yet the length stays 20: the international plan does not put
    // in the cube.
    in.length = "20";
    const RatingPlan plan = PlanInternationalRating(in, {"Priority Mail Intl", "Consolidator Intl Economy"}, true);
    ASSERT_EQ(2u, plan.rows.size());
    EXPECT_EQ(ClassRowAction::Rate, plan.rows[0].action);
    EXPECT_EQ("20", plan.rows[0].priced.length) << "priced as typed";
    EXPECT_EQ(ClassRowAction::Consolidator, plan.rows[1].action);
    // Certified Mail is ticked but left out, and there is no tracking entry as there is in the
    // domestic plan. Return Receipt comes first although it was ticked last.
    EXPECT_EQ((std::vector<std::string>{"Return Receipt", "Restricted Delivery"}), plan.costServices);
}

TEST(RatedClasses, TheCheapestRowKeepsTheEarlierOnATieAndIgnoresNoTotal) {
    RatedClasses rated;
    // An offer of 1000000.00 counts as no total, so the row stays at -1, which means that no class
    // has been priced yet.
    rated.OfferCheapest(1000000.00, 0);
    EXPECT_EQ(-1, rated.cheapestRow);
    rated.OfferCheapest(12.5, 1);
    // The comparison must be strictly less: row 2 offers the same 12.5 and does not displace row
    // 1.
    rated.OfferCheapest(12.5, 2);
    rated.OfferCheapest(13, 3);
    EXPECT_EQ(1, rated.cheapestRow);
    // A later, lower offer still takes over, so the order of the offers matters for ties alone.
    rated.OfferCheapest(2, 4);
    EXPECT_EQ(4, rated.cheapestRow);
}
