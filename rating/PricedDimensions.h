#pragma once
// The dimensions a domestic class is priced with, and so the ones its label
// job carries: as typed, or a 12-inch cube for a class priced by size when a
// dimension is missing and Large Package is not ticked. International
// classes are priced as typed.
#include <string>

struct PackageDimensions {
    std::string length;
    std::string width;
    std::string height;
};

PackageDimensions PricedDimensions(const std::string& mailClass, bool international, bool largePackage,
                                   bool dimensionMissing, const PackageDimensions& typed);
