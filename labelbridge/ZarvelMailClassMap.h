#pragma once
// Mail-class display names mapped to the label program's mail class and
// package type codes, the layout key of section Layouts, and the rules tied
// to a class (military layout, consolidator label, heavy parcel), plus the
// weight text of a label job. Pure data and rules; no files.
#include <string>

#include "foundation/CSettings.h"

struct ZarvelMailClassRow {
    const char* displayName;
    const char* mailClass;
    const char* packageType;  // null: the default package type
    CSettings::LayoutIndex layout;  // its key of section Layouts
    bool takesMilitaryLayout;
    bool consolidator;
    bool heavyParcelRule;     // over 560 ounces the label is non-machinable
    const char* demoMailClass;  // null: no demo row (empty mail class in demo output)
};

constexpr const char kRectangularParcel[] = "RECTPARCEL";
constexpr const char kNonRectangularParcel[] = "NONRECTPARCEL";
constexpr double kHeavyParcelOunces = 560.0;

// The first row whose display name equals `displayName` without regard to
// letter case; null when there is none.
const ZarvelMailClassRow* FindZarvelMailClass(const std::string& displayName);

// Whether a non-rectangular parcel of this class is coded NONRECTPARCEL:
// the domestic Priority Mail Express and Priority Mail names (exact) and
// "Parcel Select" (any letter case).
bool TakesNonRectangularType(const std::string& displayName);

// Codes of the demo output for a display name (any letter case): an empty
// mail class for a name without a demo row; RECTPARCEL unless the row names
// a package type.
void MapDemoMailClass(const std::string& displayName, std::string& mailClass, std::string& packageType);

// The job's weight text for `ounces`: above 15 ounces one decimal, rounded
// up to 0.1, with a weight strictly between 15.9 and 16 taken as 15.9 (the
// clamped weight is stored back into `ounces`); otherwise whole ounces,
// rounded up.
std::string ZarvelWeightText(double& ounces);
