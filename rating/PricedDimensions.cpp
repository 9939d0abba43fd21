/*
 * Fills in a default box for size-priced domestic classes and passes other dimensions through.
 */
#include "rating/PricedDimensions.h"

#include "rating/CDomesticRate.h"

namespace {

const char kDefaultBoxSide[] = "12";

bool PricedBySize(const std::string& mailClass) {
    return CDomesticRate::IsExpressClass(mailClass) || CDomesticRate::IsPriorityClass(mailClass) ||
           mailClass == "Parcel Select";
}

}  // namespace

PackageDimensions PricedDimensions(const std::string& mailClass, bool international, bool largePackage,
                                   bool dimensionMissing, const PackageDimensions& typed) {
    // One missing side replaces all three: a typed 20 by 10 with no height is priced as 12 by 12
    // by 12.
    if (international || largePackage || !dimensionMissing || !PricedBySize(mailClass)) return typed;
    return {kDefaultBoxSide, kDefaultBoxSide, kDefaultBoxSide};
}
