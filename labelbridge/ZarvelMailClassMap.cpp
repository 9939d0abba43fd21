#include "labelbridge/ZarvelMailClassMap.h"

#include "foundation/RoundUpToStep.h"
#include "foundation/TextCase.h"
#include "framework/Format.h"
#include "rating/CDomesticRate.h"

namespace {

// name, MailClass, PackageType, Layouts key, military layout, consolidator, heavy parcel, demo MailClass
const ZarvelMailClassRow kRows[] = {
    {"Priority Mail Express", "PRIORITYEXPRESS", nullptr, "Priority Mail Express", true, false, false, "PRIORITYEXPRESS"},
    {"Priority Mail Express Flat Rate Env", "PRIORITYEXPRESS", "FLATRATEENVELOPE", "Priority Mail Express", true, false, false, "PRIORITYEXPRESS"},
    {"Priority Mail Express Flat Rate Legal Env", "PRIORITYEXPRESS", "FLATRATELEGALENVELOPE", "Priority Mail Express", true, false, false, "PRIORITYEXPRESS"},
    {"Priority Mail Express Flat Rate Padded Env", "PRIORITYEXPRESS", "FLATRATEPADDEDENVELOPE", "Priority Mail Express", true, false, false, "PRIORITYEXPRESS"},
    {"Priority Mail Express Flat Rate Box", "PRIORITYEXPRESS", "FLATRATEBOX", "Priority Mail Express", true, false, false, "PRIORITYEXPRESS"},
    {"Priority Mail", "PRIORITY", nullptr, "PriorityMail", true, false, false, "PRIORITY"},
    {"Priority Flat Rate Large Box", "PRIORITY", "FLATRATELARGEBOX", "PriorityMail", true, false, false, "PRIORITY"},
    {"Priority Flat Rate Medium Box", "PRIORITY", "FLATRATEBOX", "PriorityMail", true, false, false, "PRIORITY"},
    {"Priority Flat Rate Small Box", "PRIORITY", "FLATRATESMALLBOX", "PriorityMail", true, false, false, "PRIORITY"},
    {"Priority Flat Rate Env", "PRIORITY", "FLATRATEENVELOPE", "PriorityMail", true, false, false, "PRIORITY"},
    {"Priority Flat Rate Legal Env", "PRIORITY", "FLATRATELEGALENVELOPE", "PriorityMail", true, false, false, "PRIORITY"},
    {"Priority Flat Rate Padded Env", "PRIORITY", "FLATRATEPADDEDENVELOPE", "PriorityMail", true, false, false, "PRIORITY"},
    {"Priority Flat Rate Game Board Box", "PRIORITY", "FLATRATELARGEBOARDGAMEBOX", "PriorityMail", true, false, false, "PRIORITY"},
    {"Priority Regional Box A", "PRIORITY", "REGIONALRATEBOXA", "PriorityMail", true, false, false, "PRIORITY"},
    {"Priority Regional Box B", "PRIORITY", "REGIONALRATEBOXB", "PriorityMail", true, false, false, "PRIORITY"},
    {"Priority Regional Box C", "PRIORITY", "REGIONALRATEBOXC", "PriorityMail", true, false, false, "PRIORITY"},
    {"Critical Mail Letter", "CRITICALMAIL", "ENVELOPE", "CriticalMailLetter", true, false, false, nullptr},
    {"Critical Mail Flats", "CRITICALMAIL", "FLAT", "CriticalMailFlats", true, false, false, nullptr},
    {"First Class Letter", "FIRST", "ENVELOPE", "FirstClassLetter", true, false, false, "FIRST"},
    {"First Class Flats", "FIRST", "FLAT", "FirstClassFlats", true, false, false, "FIRST"},
    {"First Class Parcel", "FIRST", nullptr, "FirstClassParcel", true, false, false, "FIRST"},
    {"Standard Post", "STANDARDPOST", nullptr, "Retail Ground", true, false, true, "STANDARDPOST"},
    {"Retail Ground", "RETAILGROUND", nullptr, "Retail Ground", true, false, true, "RETAILGROUND"},
    {"Parcel Select", "PARCELSELECT", nullptr, "Parcel Select", true, false, false, "PARCELSELECT"},
    {"Media Mail", "MEDIAMAIL", nullptr, "MediaMail", true, false, false, "MEDIAMAIL"},
    {"Library Mail", "LIBRARYMAIL", nullptr, "LibraryMail", false, false, false, "LIBRARYMAIL"},
    {"Mail Innovations", "PARCELSELECT", nullptr, "MailInnovations", false, true, true, "PARCELPOST"},
    {"Priority Mail Intl", "INTLPRIORITY", nullptr, "Global Priority - Var.", false, false, false, "INTLPRIORITY"},
    {"Priority Mail Intl Large Box", "INTLPRIORITY", "FLATRATELARGEBOX", "Global Priority - Large Box", false, false, false, "INTLPRIORITY"},
    {"Priority Mail Intl Small Box", "INTLPRIORITY", "FLATRATESMALLBOX", "Global Priority - Small Box", false, false, false, "INTLPRIORITY"},
    {"Priority Mail Intl Medium Box", "INTLPRIORITY", "FLATRATEBOX", "Global Priority - Large", false, false, false, "INTLPRIORITY"},
    {"Priority Mail Intl DVD Box", "INTLPRIORITY", "FLATRATEDVDBOX", "Global Priority - Small Box", false, false, false, "INTLPRIORITY"},
    {"Priority Mail Intl Large Video Box", "INTLPRIORITY", "FLATRATELARGEVIDEOBOX", "Global Priority - Small Box", false, false, false, "INTLPRIORITY"},
    {"Priority Mail Intl Env", "INTLPRIORITY", "FLATRATEENVELOPE", "Global Priority - Small", false, false, false, "INTLPRIORITY"},
    {"Priority Mail Intl Padded Env", "INTLPRIORITY", "FLATRATEPADDEDENVELOPE", "Global Priority - Small", false, false, false, "INTLPRIORITY"},
    {"Priority Mail Express Intl", "INTLEXPRESS", nullptr, "Global Priority Mail Express", false, false, false, "INTLEXPRESS"},
    {"Priority Mail Express Intl Env", "INTLEXPRESS", "FLATRATEENVELOPE", "Global Priority Mail Express Envelope", false, false, false, "INTLEXPRESS"},
    {"Priority Mail Express Intl Flat Rate Box", "INTLEXPRESS", "FLATRATEBOX", "Global Priority Mail Express Envelope", false, false, false, "INTLEXPRESS"},
    {"Priority Mail Express Intl Flat Rate Padded Env", "INTLEXPRESS", "FLATRATEPADDEDENVELOPE", "Global Priority Mail Express Envelope", false, false, false, "INTLEXPRESS"},
    {"First Class Mail Intl", "INTLFIRST", nullptr, "Global First Class", false, false, false, "INTLFIRST"},
    {"First Class Mail Intl Flats", "INTLFIRST", "FLAT", "Global First Class", false, false, false, nullptr},
    {"Mail Innovations Intl", "PARCELSELECT", nullptr, "Global Mail Innovations", false, true, false, "NONE"},
    {"DHLGM SM BPM Ground", "DHLGMSMBPMGROUND", nullptr, "DHL Global Mail Bound Printed Matter Ground", false, true, false, nullptr},
    {"DHLGM SM BPM Expedited", "DHLGMSMBPMEXPEDITED", nullptr, "DHL Global Mail Bound Printed Matter Expedited", false, true, false, nullptr},
    {"DHLGM SM Catalog BPM Ground", "DHLGMSMCATALOGBPMGROUND", nullptr, "DHL Global Mail Catalog Bound Printed Matter Ground", false, true, false, nullptr},
    {"DHLGM SM Catalog BPM Expedited", "DHLGMSMCATALOGBPMEXPEDITED", nullptr, "DHL Global Mail Catalog Bound Printed Matter Expedited", false, true, false, nullptr},
    {"DHLGM SM Marketing Parcel Ground", "DHLGMSMMARKETINGPARCELGROUND", nullptr, "DHL Global Mail Marketing Parcel Ground", false, true, false, nullptr},
    {"DHLGM SM Marketing Parcel Expedited", "DHLGMSMMARKETINGPARCELEXPEDITED", nullptr, "DHL Global Mail Marketing Parcel Expedited", false, true, false, nullptr},
    {"DHLGM SM Media Mail Ground", "DHLGMSMMEDIAMAILGROUND", nullptr, "DHL Global Mail Media Mail", false, true, false, nullptr},
    {"DHLGM SM Parcels Ground", "DHLGMSMPARCELSGROUND", nullptr, "DHL Global Mail Parcels Ground", false, true, false, nullptr},
    {"DHLGM SM Parcels Expedited", "DHLGMSMPARCELSEXPEDITED", nullptr, "DHL Global Mail Parcels Expedited", false, true, false, nullptr},
    {"DHLGM SM Parcel Plus Ground", "DHLGMSMPARCELPLUSGROUND", nullptr, "DHL Global Mail Parcel Plus Ground", false, true, false, nullptr},
    {"DHLGM SM Parcel Plus Expedited", "DHLGMSMPARCELPLUSEXPEDITED", nullptr, "DHL Global Mail Parcel Plus Expedited", false, true, false, nullptr},
    {"DHLGM SM Priority Mail", "DHLGMSMPRIORITYMAIL", nullptr, "DHL Global Mail Priority", false, true, false, nullptr},
    {"DHLGM SM First Class Product", "DHLGMSMFIRSTCLASSPRODUCT", nullptr, "DHL Global Mail First Class Product", false, true, false, nullptr},
    {"DHLGM SM First Class Parcels", "DHLGMSMFIRSTCLASSPARCELS", nullptr, "DHL Global Mail First Class Parcels", false, true, false, nullptr},
    {"Consolidator Intl Priority Airmail", "IPA", nullptr, "Consolidated Intl Priority Airmail M-Bags", false, true, false, nullptr},
    {"Consolidator Intl Surface Air Lift", "ISAL", nullptr, "Consolidated Intl Surface Air Lift M-Bags", false, true, false, nullptr},
    {"Consolidator Intl Generic CN22", "CONSINTL", nullptr, "Consolidated Intl CN22", false, true, false, nullptr},
    {"Consolidator Parcel Select", "PARCELSELECT", nullptr, "Consolidated Parcel Select", false, true, false, nullptr},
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
