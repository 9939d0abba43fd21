#include "labelbridge/ZarvelMailClassMap.h"

#include "foundation/RoundUpToStep.h"
#include "foundation/TextCase.h"
#include "framework/Format.h"
#include "rating/CDomesticRate.h"

namespace {

// name, MailClass, PackageType, layout, military layout, consolidator, heavy parcel, demo MailClass
const ZarvelMailClassRow kRows[] = {
    {"Priority Mail Express", "PRIORITYEXPRESS", nullptr, CSettings::LayoutPriorityMailExpress, true, false, false, "PRIORITYEXPRESS"},
    {"Priority Mail Express Flat Rate Env", "PRIORITYEXPRESS", "FLATRATEENVELOPE", CSettings::LayoutPriorityMailExpress, true, false, false, "PRIORITYEXPRESS"},
    {"Priority Mail Express Flat Rate Legal Env", "PRIORITYEXPRESS", "FLATRATELEGALENVELOPE", CSettings::LayoutPriorityMailExpress, true, false, false, "PRIORITYEXPRESS"},
    {"Priority Mail Express Flat Rate Padded Env", "PRIORITYEXPRESS", "FLATRATEPADDEDENVELOPE", CSettings::LayoutPriorityMailExpress, true, false, false, "PRIORITYEXPRESS"},
    {"Priority Mail Express Flat Rate Box", "PRIORITYEXPRESS", "FLATRATEBOX", CSettings::LayoutPriorityMailExpress, true, false, false, "PRIORITYEXPRESS"},
    {"Priority Mail", "PRIORITY", nullptr, CSettings::LayoutPriorityMail, true, false, false, "PRIORITY"},
    {"Priority Flat Rate Large Box", "PRIORITY", "FLATRATELARGEBOX", CSettings::LayoutPriorityMail, true, false, false, "PRIORITY"},
    {"Priority Flat Rate Medium Box", "PRIORITY", "FLATRATEBOX", CSettings::LayoutPriorityMail, true, false, false, "PRIORITY"},
    {"Priority Flat Rate Small Box", "PRIORITY", "FLATRATESMALLBOX", CSettings::LayoutPriorityMail, true, false, false, "PRIORITY"},
    {"Priority Flat Rate Env", "PRIORITY", "FLATRATEENVELOPE", CSettings::LayoutPriorityMail, true, false, false, "PRIORITY"},
    {"Priority Flat Rate Legal Env", "PRIORITY", "FLATRATELEGALENVELOPE", CSettings::LayoutPriorityMail, true, false, false, "PRIORITY"},
    {"Priority Flat Rate Padded Env", "PRIORITY", "FLATRATEPADDEDENVELOPE", CSettings::LayoutPriorityMail, true, false, false, "PRIORITY"},
    {"Priority Flat Rate Game Board Box", "PRIORITY", "FLATRATELARGEBOARDGAMEBOX", CSettings::LayoutPriorityMail, true, false, false, "PRIORITY"},
    {"Priority Regional Box A", "PRIORITY", "REGIONALRATEBOXA", CSettings::LayoutPriorityMail, true, false, false, "PRIORITY"},
    {"Priority Regional Box B", "PRIORITY", "REGIONALRATEBOXB", CSettings::LayoutPriorityMail, true, false, false, "PRIORITY"},
    {"Priority Regional Box C", "PRIORITY", "REGIONALRATEBOXC", CSettings::LayoutPriorityMail, true, false, false, "PRIORITY"},
    {"Critical Mail Letter", "CRITICALMAIL", "ENVELOPE", CSettings::LayoutCriticalMailLetter, true, false, false, nullptr},
    {"Critical Mail Flats", "CRITICALMAIL", "FLAT", CSettings::LayoutCriticalMailFlats, true, false, false, nullptr},
    {"First Class Letter", "FIRST", "ENVELOPE", CSettings::LayoutFirstClassLetter, true, false, false, "FIRST"},
    {"First Class Flats", "FIRST", "FLAT", CSettings::LayoutFirstClassFlats, true, false, false, "FIRST"},
    {"First Class Parcel", "FIRST", nullptr, CSettings::LayoutFirstClassParcel, true, false, false, "FIRST"},
    {"Standard Post", "STANDARDPOST", nullptr, CSettings::LayoutRetailGround, true, false, true, "STANDARDPOST"},
    {"Retail Ground", "RETAILGROUND", nullptr, CSettings::LayoutRetailGround, true, false, true, "RETAILGROUND"},
    {"Parcel Select", "PARCELSELECT", nullptr, CSettings::LayoutParcelSelect, true, false, false, "PARCELSELECT"},
    {"Media Mail", "MEDIAMAIL", nullptr, CSettings::LayoutMediaMail, true, false, false, "MEDIAMAIL"},
    {"Library Mail", "LIBRARYMAIL", nullptr, CSettings::LayoutLibraryMail, false, false, false, "LIBRARYMAIL"},
    {"Mail Innovations", "PARCELSELECT", nullptr, CSettings::LayoutMailInnovations, false, true, true, "PARCELPOST"},
    {"Priority Mail Intl", "INTLPRIORITY", nullptr, CSettings::LayoutGlobalPriorityVar, false, false, false, "INTLPRIORITY"},
    {"Priority Mail Intl Large Box", "INTLPRIORITY", "FLATRATELARGEBOX", CSettings::LayoutGlobalPriorityLargeBox, false, false, false, "INTLPRIORITY"},
    {"Priority Mail Intl Small Box", "INTLPRIORITY", "FLATRATESMALLBOX", CSettings::LayoutGlobalPrioritySmallBox, false, false, false, "INTLPRIORITY"},
    {"Priority Mail Intl Medium Box", "INTLPRIORITY", "FLATRATEBOX", CSettings::LayoutGlobalPriorityLarge, false, false, false, "INTLPRIORITY"},
    {"Priority Mail Intl DVD Box", "INTLPRIORITY", "FLATRATEDVDBOX", CSettings::LayoutGlobalPrioritySmallBox, false, false, false, "INTLPRIORITY"},
    {"Priority Mail Intl Large Video Box", "INTLPRIORITY", "FLATRATELARGEVIDEOBOX", CSettings::LayoutGlobalPrioritySmallBox, false, false, false, "INTLPRIORITY"},
    {"Priority Mail Intl Env", "INTLPRIORITY", "FLATRATEENVELOPE", CSettings::LayoutGlobalPrioritySmall, false, false, false, "INTLPRIORITY"},
    {"Priority Mail Intl Padded Env", "INTLPRIORITY", "FLATRATEPADDEDENVELOPE", CSettings::LayoutGlobalPrioritySmall, false, false, false, "INTLPRIORITY"},
    {"Priority Mail Express Intl", "INTLEXPRESS", nullptr, CSettings::LayoutGlobalPriorityMailExpress, false, false, false, "INTLEXPRESS"},
    {"Priority Mail Express Intl Env", "INTLEXPRESS", "FLATRATEENVELOPE", CSettings::LayoutGlobalPriorityMailExpressEnvelope, false, false, false, "INTLEXPRESS"},
    {"Priority Mail Express Intl Flat Rate Box", "INTLEXPRESS", "FLATRATEBOX", CSettings::LayoutGlobalPriorityMailExpressEnvelope, false, false, false, "INTLEXPRESS"},
    {"Priority Mail Express Intl Flat Rate Padded Env", "INTLEXPRESS", "FLATRATEPADDEDENVELOPE", CSettings::LayoutGlobalPriorityMailExpressEnvelope, false, false, false, "INTLEXPRESS"},
    {"First Class Mail Intl", "INTLFIRST", nullptr, CSettings::LayoutGlobalFirstClass, false, false, false, "INTLFIRST"},
    {"First Class Mail Intl Flats", "INTLFIRST", "FLAT", CSettings::LayoutGlobalFirstClass, false, false, false, nullptr},
    {"Mail Innovations Intl", "PARCELSELECT", nullptr, CSettings::LayoutGlobalMailInnovations, false, true, false, "NONE"},
    {"DHLGM SM BPM Ground", "DHLGMSMBPMGROUND", nullptr, CSettings::LayoutDhlBpmGround, false, true, false, nullptr},
    {"DHLGM SM BPM Expedited", "DHLGMSMBPMEXPEDITED", nullptr, CSettings::LayoutDhlBpmExpedited, false, true, false, nullptr},
    {"DHLGM SM Catalog BPM Ground", "DHLGMSMCATALOGBPMGROUND", nullptr, CSettings::LayoutDhlCatalogBpmGround, false, true, false, nullptr},
    {"DHLGM SM Catalog BPM Expedited", "DHLGMSMCATALOGBPMEXPEDITED", nullptr, CSettings::LayoutDhlCatalogBpmExpedited, false, true, false, nullptr},
    {"DHLGM SM Marketing Parcel Ground", "DHLGMSMMARKETINGPARCELGROUND", nullptr, CSettings::LayoutDhlMarketingParcelGround, false, true, false, nullptr},
    {"DHLGM SM Marketing Parcel Expedited", "DHLGMSMMARKETINGPARCELEXPEDITED", nullptr, CSettings::LayoutDhlMarketingParcelExpedited, false, true, false, nullptr},
    {"DHLGM SM Media Mail Ground", "DHLGMSMMEDIAMAILGROUND", nullptr, CSettings::LayoutDhlMediaMail, false, true, false, nullptr},
    {"DHLGM SM Parcels Ground", "DHLGMSMPARCELSGROUND", nullptr, CSettings::LayoutDhlParcelsGround, false, true, false, nullptr},
    {"DHLGM SM Parcels Expedited", "DHLGMSMPARCELSEXPEDITED", nullptr, CSettings::LayoutDhlParcelsExpedited, false, true, false, nullptr},
    {"DHLGM SM Parcel Plus Ground", "DHLGMSMPARCELPLUSGROUND", nullptr, CSettings::LayoutDhlParcelPlusGround, false, true, false, nullptr},
    {"DHLGM SM Parcel Plus Expedited", "DHLGMSMPARCELPLUSEXPEDITED", nullptr, CSettings::LayoutDhlParcelPlusExpedited, false, true, false, nullptr},
    {"DHLGM SM Priority Mail", "DHLGMSMPRIORITYMAIL", nullptr, CSettings::LayoutDhlPriority, false, true, false, nullptr},
    {"DHLGM SM First Class Product", "DHLGMSMFIRSTCLASSPRODUCT", nullptr, CSettings::LayoutDhlFirstClassProduct, false, true, false, nullptr},
    {"DHLGM SM First Class Parcels", "DHLGMSMFIRSTCLASSPARCELS", nullptr, CSettings::LayoutDhlFirstClassParcels, false, true, false, nullptr},
    {"Consolidator Intl Priority Airmail", "IPA", nullptr, CSettings::LayoutConsolidatedIntlPriorityAirmail, false, true, false, nullptr},
    {"Consolidator Intl Surface Air Lift", "ISAL", nullptr, CSettings::LayoutConsolidatedIntlSurfaceAirLift, false, true, false, nullptr},
    {"Consolidator Intl Generic CN22", "CONSINTL", nullptr, CSettings::LayoutConsolidatedIntlCN22, false, true, false, nullptr},
    {"Consolidator Parcel Select", "PARCELSELECT", nullptr, CSettings::LayoutConsolidatedParcelSelect, false, true, false, nullptr},
};

}  // namespace

const ZarvelMailClassRow* FindZarvelMailClass(const std::string& displayName) {
    for (const ZarvelMailClassRow& row : kRows)
        if (EqualsNoCase(row.displayName, displayName)) return &row;
    return nullptr;
}

bool TakesNonRectangularType(const std::string& displayName) {
    return CDomesticRate::IsExpressClass(displayName) || CDomesticRate::IsPriorityClass(displayName) ||
           EqualsNoCase(displayName, "Parcel Select");
}

void MapDemoMailClass(const std::string& displayName, std::string& mailClass, std::string& packageType) {
    const ZarvelMailClassRow* row = FindZarvelMailClass(displayName);
    bool hasDemoRow = row && row->demoMailClass;
    mailClass = hasDemoRow ? row->demoMailClass : "";
    packageType = hasDemoRow && row->packageType ? row->packageType : kRectangularParcel;
}

std::string ZarvelWeightText(double& ounces) {
    if (ounces > 15.0) {
        if (ounces > 15.9 && ounces < 16.0) ounces = 15.9;
        return fw::Format("%.1f", RoundUpToStep(ounces, 0.1));
    }
    return fw::Format("%d", static_cast<int>(RoundUpToStep(ounces, 1.0)));
}
