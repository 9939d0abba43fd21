// One rule decides whether the screen's shipment may print: a priced class,
// an address the validation confirmed (or results ignored), a large box with
// its three sides, and no print running already.
#include "app/PrintPermission.h"

#include <gtest/gtest.h>

namespace {

// The starting point must itself be allowed to print, which the first case checks. Otherwise a
// refusal further down could come from this baseline and not from the change under test.
PrintPermissionInputs Printable() {
    PrintPermissionInputs in;
    in.mailClass = "Priority Mail";
    in.rate = "7.50";
    in.validateAddress = true;
    in.addressResult = "OK";
    return in;
}

// The rate is judged as text, not as an amount: empty, "-" and "*" refuse, while "0.00" passes
// because consolidator rows carry no price of their own. Of the address results, "2" is accepted
// like "OK", and "X" or an empty one refuses.
TEST(PrintPermission, DecidesEveryRefusal) {
    const struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; one that
        // captured would not convert.
        void (*change)(PrintPermissionInputs&);
        PrintRefusal expected;
    } cases[] = {
        {"printable", [](PrintPermissionInputs&) {}, PrintRefusal::None},
        {"a print runs", [](PrintPermissionInputs& in) { in.printing = true; }, PrintRefusal::Printing},
        {"no row marked", [](PrintPermissionInputs& in) { in.rate.clear(); }, PrintRefusal::NoPricedClass},
        {"unpriced", [](PrintPermissionInputs& in) { in.rate = "-"; }, PrintRefusal::NoPricedClass},
        {"refused by the rules", [](PrintPermissionInputs& in) { in.rate = "*"; }, PrintRefusal::NoPricedClass},
        {"consolidator row", [](PrintPermissionInputs& in) { in.rate = "0.00"; }, PrintRefusal::None},
        {"no match", [](PrintPermissionInputs& in) { in.addressResult = "X"; }, PrintRefusal::AddressNotConfirmed},
        {"not validated", [](PrintPermissionInputs& in) { in.addressResult.clear(); },
         PrintRefusal::AddressNotConfirmed},
        {"no match, results ignored",
         [](PrintPermissionInputs& in) {
             in.addressResult = "X";
             // Validation stays on here, so this shows that the ignore switch alone overrides a
             // failed result.
             in.ignoreAddressResults = true;
         },
         PrintRefusal::None},
        {"no match, validation off",
         [](PrintPermissionInputs& in) {
             in.addressResult = "X";
             in.validateAddress = false;
         },
         PrintRefusal::None},
        {"street differs", [](PrintPermissionInputs& in) { in.addressResult = "2"; }, PrintRefusal::None},
        {"international, never validated",
         [](PrintPermissionInputs& in) {
             // validateAddress is still true from the baseline, so it is the international flag
             // that lifts the address check.
             in.international = true;
             in.addressResult.clear();
             in.mailClass = "Priority Mail Intl";
         },
         PrintRefusal::None},
        {"large package, a side missing",
         [](PrintPermissionInputs& in) {
             // A missing side refuses just when two more things hold: the package is marked large
             // and its class is priced by size. The cases below drop one condition at a time.
             in.largePackage = true;
             in.anyDimensionZero = true;
         },
         PrintRefusal::DimensionsMissing},
        {"large package, all sides",
         [](PrintPermissionInputs& in) { in.largePackage = true; }, PrintRefusal::None},
        {"a side missing, not large",
         [](PrintPermissionInputs& in) { in.anyDimensionZero = true; }, PrintRefusal::None},
        {"large, side missing, class not priced by size",
         [](PrintPermissionInputs& in) {
             in.largePackage = true;
             in.anyDimensionZero = true;
             in.mailClass = "Media Mail";
         },
         PrintRefusal::None},
        {"large, side missing, Retail Ground any case",
         [](PrintPermissionInputs& in) {
             in.largePackage = true;
             in.anyDimensionZero = true;
             in.mailClass = "retail ground";
         },
         PrintRefusal::DimensionsMissing},
        {"a running print before anything else",
         [](PrintPermissionInputs& in) {
             // Two refusals apply at once, and the running print must be the one reported, so its
             // check has to come before the rate's.
             in.printing = true;
             in.rate = "-";
         },
         PrintRefusal::Printing},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so changes do not pile up from one case to the next.
        PrintPermissionInputs in = Printable();
        c.change(in);
        EXPECT_EQ(c.expected, DecidePrint(in)) << c.name;
    }
}

TEST(PrintPermission, EveryRefusalTheOperatorCanMeetHasAReason) {
    // Printing is left out of this list, so its text is not tested. A refusal added to the enum
    // has to be added here by hand to be covered.
    for (PrintRefusal refusal :
         {PrintRefusal::NoPricedClass, PrintRefusal::AddressNotConfirmed, PrintRefusal::DimensionsMissing})
        EXPECT_FALSE(PrintRefusalText(refusal).empty());
    EXPECT_TRUE(PrintRefusalText(PrintRefusal::None).empty());
}

}  // namespace
