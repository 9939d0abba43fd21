// Mail class and weight of the label job: display name to the label
// program's codes and layout, weight to the job's weight text.
#include "labelbridge/CZarvel.h"

#include "foundation/CSettings.h"
#include "labelbridge/ZarvelMailClassMap.h"

// Sets the defaults first, then lets the table row for the display name replace them. The heavy
// parcel rule uses the weight known at this point; SetWeight applies a rule of its own by mail
// class code, so a weight that comes later is still tested.
void CZarvel::SetMailClass(const std::string& displayName, const CSettings& settings, int nonRectangular) {
    m_takesMilitaryLayout = 0;
    m_layout.clear();
    m_packageType = kRectangularParcel;
    m_nonMachinable = m_nonMachinableChosen;
    m_consolidatorLabel = 0;

    if (const ZarvelMailClassRow* row = FindZarvelMailClass(displayName)) {
        m_mailClass = row->mailClass;
        if (row->packageType) m_packageType = row->packageType;
        m_layout = settings.GetLayout(row->layout);
        m_takesMilitaryLayout = row->takesMilitaryLayout;
        m_consolidatorLabel = row->consolidator;
        if (row->heavyParcelRule && m_weight > kHeavyParcelOunces) m_nonMachinable = "TRUE";
    }
    // Must follow the row, because it overrides the package type the row has just set.
    if (nonRectangular && TakesNonRectangularType(displayName)) m_packageType = kNonRectangularParcel;
}

void CZarvel::SetWeight(int pounds, double ounces) {
    // 2 pounds and 3.5 ounces give 2 * 16 + 3.5 = 35.5 ounces.
    m_weight = pounds * 16 + ounces;
    m_weightText = ZarvelWeightText(m_weight);
    // Goes back to the operator's choice first, so a lighter weight undoes a "TRUE" that a heavier
    // one forced.
    m_nonMachinable = m_nonMachinableChosen;
    if ((m_mailClass == "STANDARDPOST" || m_mailClass == "RETAILGROUND") && m_weight > kHeavyParcelOunces)
        m_nonMachinable = "TRUE";
}
