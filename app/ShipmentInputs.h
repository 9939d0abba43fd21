#pragma once
// What the shipping screen shows for the shipment, read from its controls
// once per event: the rating, its snapshot and the plans all work from it
// rather than asking the window again.
#include <string>
#include <vector>

// The services list as read once: each row's name and whether it is
// available and ticked, in list order.
struct ServiceTicks {
    struct Row {
        std::string name;
        bool ticked = false;
    };
    std::vector<Row> rows;
    // As the list finds a name: the first row of that name, case ignored.
    bool IsTicked(const std::string& name) const;
};

struct ShipmentInputs {
    int pounds = 0;
    double ounces = 0;
    std::string length, width, height;  // as typed
    std::string postalCode, rateCountry, carrierService;
    bool international = false;
    bool largePackage = false;
    bool nonRectangular = false;
    double insuredValue = 0;
    ServiceTicks services;  // read where a pass first needs them

    bool HasWeight() const { return pounds > 0 || ounces > 0; }
    // True at the first of length, width and height that reads as 0.
    bool AnyDimensionZero() const;
};

// Whether a full rating made from `last` still holds for `now`. A domestic
// price also follows the postal code and the two check boxes.
bool SameRatingInputs(const ShipmentInputs& last, const ShipmentInputs& now, bool domestic);
