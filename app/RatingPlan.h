#pragma once
// What a rating pass does with each listed class, decided from the shipment
// read once, before the engine is asked: rate it (with the box it is priced
// with), show it as a consolidator row, mark it refused, or leave it
// unpriced. Also the services the "Lowest cost" total adds. No window here:
// the screen prices the plan's rows and applies the results.
#include "app/ShipmentInputs.h"
#include "rating/PricedDimensions.h"

#include <string>
#include <vector>

enum class ClassRowAction {
    Rate,
    Consolidator,  // no USPS postage: "0.00", printable, no services
    Refused,       // "*"
    Unpriced,      // left "-": the account may not use the class
};

struct ClassRowPlan {
    std::string mailClass;
    ClassRowAction action = ClassRowAction::Rate;
    PackageDimensions priced;  // domestic: the box the class is rated with
};

// The account's permissions for classes that need one, read once per pass.
struct AccountClasses {
    bool standardPost = true;
    bool criticalMail = true;
    bool parcelSelect = true;
};

struct RatingPlan {
    std::vector<ClassRowPlan> rows;
    bool machinable = true;
    int signatureConfirmation = 0;
    // "Lowest cost" picks the cheapest row by postage plus these.
    bool lowestCost = false;
    bool registered = false;  // Registered Mail replaces insurance in the total
    std::vector<std::string> costServices;
};

// What pricing a plan gave each row, applied to the screen in one go.
struct RatedClasses {
    enum class Cell { Unchanged, Text, Consolidator };
    struct Row {
        Cell cell = Cell::Unchanged;
        std::string text;
    };
    std::vector<Row> rows;
    std::string zoneLine;  // the last rated class's zone
    bool insuranceFeeSet = false;
    double insuranceFee = 0;  // the last "Lowest cost" total's
    int cheapestRow = -1;
    double cheapestTotal = 1000000.00;

    void SetInsuranceFee(double fee) {
        insuranceFeeSet = true;
        insuranceFee = fee;
    }
    // The lowest total so far and its row; ties keep the earlier row.
    void OfferCheapest(double total, int row) {
        if (total < cheapestTotal) {
            cheapestTotal = total;
            cheapestRow = row;
        }
    }
};

RatingPlan PlanDomesticRating(const ShipmentInputs& in, const std::vector<std::string>& classes,
                              const AccountClasses& account, bool lowestCost);
RatingPlan PlanInternationalRating(const ShipmentInputs& in, const std::vector<std::string>& classes,
                                   bool lowestCost);
