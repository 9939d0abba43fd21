/*
 * Answers questions about one reading of the screen, without going back to its controls.
 */
#include "app/ShipmentInputs.h"
#include "foundation/TextCase.h"

#include <cstdlib>

bool ServiceTicks::IsTicked(const std::string& name) const {
    for (const Row& row : rows)
        if (EqualsNoCase(row.name, name)) return row.ticked;
    return false;
}

bool ShipmentInputs::AnyDimensionZero() const {
    // atof turns empty or non-numeric text into 0, so an untyped dimension counts as zero.
    for (const std::string* typed : {&length, &width, &height})
        if (std::atof(typed->c_str()) == 0) return true;
    return false;
}

bool SameRatingInputs(const ShipmentInputs& last, const ShipmentInputs& now, bool domestic) {
    // Dimensions are compared as text, so "10" and "10.0" count as a change. For an international
    // shipment a new postal code alone does not.
    const bool same = last.pounds == now.pounds && last.ounces == now.ounces && last.rateCountry == now.rateCountry &&
                      last.carrierService == now.carrierService && last.length == now.length &&
                      last.width == now.width && last.height == now.height;
    if (!same || !domestic) return same;
    return last.postalCode == now.postalCode && last.largePackage == now.largePackage &&
           last.nonRectangular == now.nonRectangular;
}
