// Mail class and weight of the label job: display name to the label
// program's codes and layout, weight to the job's weight text.
#include "labelbridge/CZarvel.h"

#include "foundation/CSettings.h"
#include "labelbridge/ZarvelMailClassMap.h"

#include <cstring>

namespace {

using LayoutGetter = std::string (CSettings::*)() const;

struct LayoutKey {
    const char* key;
    LayoutGetter getter;
};

const LayoutKey kLayoutKeys[] = {
    {"Priority Mail Express", &CSettings::GetLayoutPriorityMailExpress},
    {"PriorityMail", &CSettings::GetLayoutPriorityMail},
    {"CriticalMailLetter", &CSettings::GetLayoutCriticalMailLetter},
    {"CriticalMailFlats", &CSettings::GetLayoutCriticalMailFlats},
    {"FirstClassLetter", &CSettings::GetLayoutFirstClassLetter},
    {"FirstClassFlats", &CSettings::GetLayoutFirstClassFlats},
    {"FirstClassParcel", &CSettings::GetLayoutFirstClassParcel},
    {"Retail Ground", &CSettings::GetLayoutRetailGround},
    {"Parcel Select", &CSettings::GetLayoutParcelSelect},
    {"MediaMail", &CSettings::GetLayoutMediaMail},
    {"LibraryMail", &CSettings::GetLayoutLibraryMail},
    {"MailInnovations", &CSettings::GetLayoutMailInnovations},
    {"Global Priority - Var.", &CSettings::GetLayoutGlobalPriorityVar},
    {"Global Priority - Large Box", &CSettings::GetLayoutGlobalPriorityLargeBox},
    {"Global Priority - Small Box", &CSettings::GetLayoutGlobalPrioritySmallBox},
    {"Global Priority - Large", &CSettings::GetLayoutGlobalPriorityLarge},
    {"Global Priority - Small", &CSettings::GetLayoutGlobalPrioritySmall},
    {"Global Priority Mail Express", &CSettings::GetLayoutGlobalPriorityMailExpress},
    {"Global Priority Mail Express Envelope", &CSettings::GetLayoutGlobalPriorityMailExpressEnvelope},
    {"Global First Class", &CSettings::GetLayoutGlobalFirstClass},
    {"Global Mail Innovations", &CSettings::GetLayoutGlobalMailInnovations},
    {"DHL Global Mail Bound Printed Matter Ground", &CSettings::GetLayoutDhlBpmGround},
    {"DHL Global Mail Bound Printed Matter Expedited", &CSettings::GetLayoutDhlBpmExpedited},
    {"DHL Global Mail Catalog Bound Printed Matter Ground", &CSettings::GetLayoutDhlCatalogBpmGround},
    {"DHL Global Mail Catalog Bound Printed Matter Expedited", &CSettings::GetLayoutDhlCatalogBpmExpedited},
    {"DHL Global Mail Marketing Parcel Ground", &CSettings::GetLayoutDhlMarketingParcelGround},
    {"DHL Global Mail Marketing Parcel Expedited", &CSettings::GetLayoutDhlMarketingParcelExpedited},
    {"DHL Global Mail Media Mail", &CSettings::GetLayoutDhlMediaMail},
    {"DHL Global Mail Parcels Ground", &CSettings::GetLayoutDhlParcelsGround},
    {"DHL Global Mail Parcels Expedited", &CSettings::GetLayoutDhlParcelsExpedited},
    {"DHL Global Mail Parcel Plus Ground", &CSettings::GetLayoutDhlParcelPlusGround},
    {"DHL Global Mail Parcel Plus Expedited", &CSettings::GetLayoutDhlParcelPlusExpedited},
    {"DHL Global Mail Priority", &CSettings::GetLayoutDhlPriority},
    {"DHL Global Mail First Class Product", &CSettings::GetLayoutDhlFirstClassProduct},
    {"DHL Global Mail First Class Parcels", &CSettings::GetLayoutDhlFirstClassParcels},
    {"Consolidated Intl Priority Airmail M-Bags", &CSettings::GetLayoutConsolidatedIntlPriorityAirmail},
    {"Consolidated Intl Surface Air Lift M-Bags", &CSettings::GetLayoutConsolidatedIntlSurfaceAirLift},
    {"Consolidated Intl CN22", &CSettings::GetLayoutConsolidatedIntlCN22},
    {"Consolidated Parcel Select", &CSettings::GetLayoutConsolidatedParcelSelect},
};

std::string LayoutFor(const CSettings& settings, const char* key) {
    for (const LayoutKey& entry : kLayoutKeys)
        if (std::strcmp(entry.key, key) == 0) return (settings.*entry.getter)();
    return std::string();
}

}  // namespace

void CZarvel::SetMailClass(const std::string& displayName, const CSettings& settings, int nonRectangular) {
    m_takesMilitaryLayout = 0;
    m_layout.clear();
    m_packageType = kRectangularParcel;
    m_nonMachinable = m_nonMachinableChosen;
    m_consolidatorLabel = 0;

    if (const ZarvelMailClassRow* row = FindZarvelMailClass(displayName)) {
        m_mailClass = row->mailClass;
        if (row->packageType) m_packageType = row->packageType;
        m_layout = LayoutFor(settings, row->layoutKey);
        m_takesMilitaryLayout = row->takesMilitaryLayout;
        m_consolidatorLabel = row->consolidator;
        if (row->heavyParcelRule && m_weight > kHeavyParcelOunces) m_nonMachinable = "TRUE";
    }
    if (nonRectangular && TakesNonRectangularType(displayName)) m_packageType = kNonRectangularParcel;
}

void CZarvel::SetWeight(int pounds, double ounces) {
    m_weight = pounds * 16 + ounces;
    m_weightText = ZarvelWeightText(m_weight);
    m_nonMachinable = m_nonMachinableChosen;
    if ((m_mailClass == "STANDARDPOST" || m_mailClass == "RETAILGROUND") && m_weight > kHeavyParcelOunces)
        m_nonMachinable = "TRUE";
}
