#pragma once
// What the label job of a print carries from the screen, decided from the
// shipment read once and the settings: the services, the insurance, the
// special contents, the weight and box, and whether the print is refused for
// a missing Restricted Delivery stamp. The screen prices the insurance fee
// and fills the job from the plan.
#include "app/ShipmentInputs.h"
#include "rating/PricedDimensions.h"

#include <array>
#include <string>
#include <vector>

struct LabelJobInputs {
    std::string mailClass;
    std::string insuredValue;  // as the print checks left it
    ShipmentInputs shipment;   // with its services
    std::string restrictedDeliveryStamp;  // "RubberStampN", empty when none chosen
    std::string insuranceType;
    bool military = false;
    bool militaryCustomsForms = false;
    std::array<std::string, 5> customsValues;  // items 1 to 5
    int shipFromIndex = -1;
    std::string shipFromText;
};

struct LabelJobPlan {
    bool tracking = false, signature = false;  // the two boxes as ticked
    bool registered = false, returnReceipt = false, certified = false;
    bool restricted = false;
    int stampNumber = 0;
    bool clearStamp = false;         // the stamp's line blanked when not restricted
    bool refusedForStamp = false;    // Restricted Delivery with no stamp chosen
    // Insured (not Registered Mail): the fee is priced for `insuredFor`.
    bool insured = false;
    std::string insuranceType, value, insuredFor;
    std::vector<bool> textServices;  // in LabelJobTextServices() order: ticked or not
    std::string specialContents;
    bool express1030 = false;
    int pounds = 0;
    double ounces = 0;
    PackageDimensions box;
    enum class ReturnLines { Blank, FromShipFrom, AsImported } returnLines = ReturnLines::Blank;
    std::string shipFrom;  // the ship-from whose lines are printed (FromShipFrom)
    bool scanBasedReturn = false;
};

// The label job's "TRUE"/"FALSE" services, in the job's order.
const std::vector<std::string>& LabelJobTextServices();

LabelJobPlan PlanLabelJob(const LabelJobInputs& in);
