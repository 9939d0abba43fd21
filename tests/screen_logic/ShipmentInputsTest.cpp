// The shipment as read from the screen: the services board found as the
// list finds a name, and which changes call for a new rating.
#include "app/ShipmentInputs.h"

#include <gtest/gtest.h>

#include <functional>

// The same name stands in two rows with opposite ticks, so a true answer shows that the first row
// decides. "Return" is merely the start of a name and finds nothing: the whole name has to match.
TEST(ServiceTicks, AnswersForTheFirstRowOfTheNameWithCaseIgnored) {
    ServiceTicks ticks;
    ticks.rows = {{"Return Receipt", true}, {"Certified Mail", false}, {"return receipt", false}};
    EXPECT_TRUE(ticks.IsTicked("RETURN RECEIPT"));
    EXPECT_FALSE(ticks.IsTicked("Certified Mail"));
    EXPECT_FALSE(ticks.IsTicked("Registered Mail")) << "no row of that name";
    EXPECT_FALSE(ticks.IsTicked("Return"));
}

// An empty text and "abc" count as zero just as "0.0" does, and one such side is enough. "0.5" is
// not zero, so a fraction must not be cut to a whole number before the test.
TEST(ShipmentInputs, AnyDimensionZeroReadsTheTypedTextsAsNumbers) {
    const struct {
        const char *length, *width, *height;
        bool zero;
    } cases[] = {{"10", "8", "4", false}, {"", "8", "4", true}, {"10", "0.0", "4", true},
                 {"10", "8", "abc", true}, {"0.5", "8", "4", false}};
    for (const auto& c : cases) {
        ShipmentInputs in;
        in.length = c.length;
        in.width = c.width;
        in.height = c.height;
        EXPECT_EQ(c.zero, in.AnyDimensionZero()) << c.length << " x " << c.width << " x " << c.height;
    }
}

TEST(SameRatingInputs, EveryPricedInputCountsAndDomesticAlsoTheZipAndBoxes) {
    // Width and height stay empty here, so setting either to "1" in a case below is a real change.
    ShipmentInputs base;
    base.pounds = 2;
    base.ounces = 4;
    base.length = "10";
    base.postalCode = "62701";
    base.rateCountry = "US";
    base.carrierService = "Ground";
    base.insuredValue = 25;
    const struct {
        // Each case alters one field, so a wrong answer points to that field. Ounces going from 4
        // to 4.5 must count, which rules out comparing whole ounces.
        const char* change;
        std::function<void(ShipmentInputs&)> apply;
        bool sameDomestic, sameInternational;
    } cases[] = {
        {"nothing", [](ShipmentInputs&) {}, true, true},
        {"pounds", [](ShipmentInputs& in) { in.pounds = 3; }, false, false},
        {"ounces", [](ShipmentInputs& in) { in.ounces = 4.5; }, false, false},
        {"length", [](ShipmentInputs& in) { in.length = "11"; }, false, false},
        {"width", [](ShipmentInputs& in) { in.width = "1"; }, false, false},
        {"height", [](ShipmentInputs& in) { in.height = "1"; }, false, false},
        {"country", [](ShipmentInputs& in) { in.rateCountry = "CA"; }, false, false},
        {"carrier service", [](ShipmentInputs& in) { in.carrierService = "Air"; }, false, false},
        {"postal code", [](ShipmentInputs& in) { in.postalCode = "62702"; }, false, true},
        {"large package", [](ShipmentInputs& in) { in.largePackage = true; }, false, true},
        {"non-rectangular", [](ShipmentInputs& in) { in.nonRectangular = true; }, false, true},
        // The selection prices insurance; the list does not follow it.
        {"insured value", [](ShipmentInputs& in) { in.insuredValue = 900; }, true, true},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps one change from carrying over into the next.
        ShipmentInputs now = base;
        c.apply(now);
        // The last argument is true for a domestic shipment; ZIP code, large package and
        // non-rectangular matter with it and are ignored without it.
        EXPECT_EQ(c.sameDomestic, SameRatingInputs(base, now, true)) << c.change;
        EXPECT_EQ(c.sameInternational, SameRatingInputs(base, now, false)) << c.change;
    }
}
