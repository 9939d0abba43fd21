/*
 * Holds one constant table from mail-class display names to label program codes and answers
 * questions from it. FindZarvelMailClass scans it from the top, and MapDemoMailClass builds on
 * that search to pick the demo codes. The layout key and the military, consolidator and
 * heavy-parcel flags are only carried for the caller; no function here acts on them.
 * TakesNonRectangularType and ZarvelWeightText do not use the table, so a new row changes neither.
 * Rows are filled by position, so their values must follow the field order of ZarvelMailClassRow.
 */
#include "labelbridge/ZarvelMailClassMap.h"

#include "foundation/MailClassVocabulary.h"
#include "foundation/RoundUpToStep.h"
#include "foundation/TextCase.h"
#include "framework/Format.h"
#include "rating/CDomesticRate.h"

using namespace vocabulary;

namespace {

// name, MailClass, PackageType, layout, military layout, consolidator, heavy parcel, demo MailClass
const ZarvelMailClassRow kRows[] = {
    {kPriorityMailExpress, "PRIORITYEXPRESS", nullptr, CSettings::LayoutPriorityMailExpress, true, false, false, "PRIORITYEXPRESS"},
    {kPriorityMailExpressFlatRateEnv, "PRIORITYEXPRESS", "FLATRATEENVELOPE", CSettings::LayoutPriorityMailExpress, true, false, false, "PRIORITYEXPRESS"},
    {kPriorityMailExpressFlatRateLegalEnv, "PRIORITYEXPRESS", "FLATRATELEGALENVELOPE", CSettings::LayoutPriorityMailExpress, true, false, false, "PRIORITYEXPRESS"},
    {kPriorityMailExpressFlatRatePaddedEnv, "PRIORITYEXPRESS", "FLATRATEPADDEDENVELOPE", CSettings::LayoutPriorityMailExpress, true, false, false, "PRIORITYEXPRESS"},
    {"Priority Mail Express Flat Rate Box", "PRIORITYEXPRESS", "FLATRATEBOX", CSettings::LayoutPriorityMailExpress, true, false, false, "PRIORITYEXPRESS"},
    {kPriorityMail, "PRIORITY", nullptr, CSettings::LayoutPriorityMail, true, false, false, "PRIORITY"},
    {kPriorityFlatRateLargeBox, "PRIORITY", "FLATRATELARGEBOX", CSettings::LayoutPriorityMail, true, false, false, "PRIORITY"},
    {kPriorityFlatRateMediumBox, "PRIORITY", "FLATRATEBOX", CSettings::LayoutPriorityMail, true, false, false, "PRIORITY"},
    {kPriorityFlatRateSmallBox, "PRIORITY", "FLATRATESMALLBOX", CSettings::LayoutPriorityMail, true, false, false, "PRIORITY"},
    {kPriorityFlatRateEnv, "PRIORITY", "FLATRATEENVELOPE", CSettings::LayoutPriorityMail, true, false, false, "PRIORITY"},
    {kPriorityFlatRateLegalEnv, "PRIORITY", "FLATRATELEGALENVELOPE", CSettings::LayoutPriorityMail, true, false, false, "PRIORITY"},
    {kPriorityFlatRatePaddedEnv, "PRIORITY", "FLATRATEPADDEDENVELOPE", CSettings::LayoutPriorityMail, true, false, false, "PRIORITY"},
    {kPriorityFlatRateGameBoardBox, "PRIORITY", "FLATRATELARGEBOARDGAMEBOX", CSettings::LayoutPriorityMail, true, false, false, "PRIORITY"},
    {kPriorityRegionalBoxA, "PRIORITY", "REGIONALRATEBOXA", CSettings::LayoutPriorityMail, true, false, false, "PRIORITY"},
    {kPriorityRegionalBoxB, "PRIORITY", "REGIONALRATEBOXB", CSettings::LayoutPriorityMail, true, false, false, "PRIORITY"},
    {"Priority Regional Box C", "PRIORITY", "REGIONALRATEBOXC", CSettings::LayoutPriorityMail, true, false, false, "PRIORITY"},
    {"Critical Mail Letter", "CRITICALMAIL", "ENVELOPE", CSettings::LayoutCriticalMailLetter, true, false, false, nullptr},
    {"Critical Mail Flats", "CRITICALMAIL", "FLAT", CSettings::LayoutCriticalMailFlats, true, false, false, nullptr},
    {kFirstClassLetter, "FIRST", "ENVELOPE", CSettings::LayoutFirstClassLetter, true, false, false, "FIRST"},
    {kFirstClassFlats, "FIRST", "FLAT", CSettings::LayoutFirstClassFlats, true, false, false, "FIRST"},
    {kFirstClassParcel, "FIRST", nullptr, CSettings::LayoutFirstClassParcel, true, false, false, "FIRST"},
    {"Standard Post", "STANDARDPOST", nullptr, CSettings::LayoutRetailGround, true, false, true, "STANDARDPOST"},
    {kRetailGround, "RETAILGROUND", nullptr, CSettings::LayoutRetailGround, true, false, true, "RETAILGROUND"},
    {kParcelSelect, "PARCELSELECT", nullptr, CSettings::LayoutParcelSelect, true, false, false, "PARCELSELECT"},
    {kMediaMail, "MEDIAMAIL", nullptr, CSettings::LayoutMediaMail, true, false, false, "MEDIAMAIL"},
    {kLibraryMail, "LIBRARYMAIL", nullptr, CSettings::LayoutLibraryMail, false, false, false, "LIBRARYMAIL"},
    {kMailInnovations, "PARCELSELECT", nullptr, CSettings::LayoutMailInnovations, false, true, true, "PARCELPOST"},
    {kPriorityMailIntl, "INTLPRIORITY", nullptr, CSettings::LayoutGlobalPriorityVar, false, false, false, "INTLPRIORITY"},
    {kPriorityMailIntlLargeBox, "INTLPRIORITY", "FLATRATELARGEBOX", CSettings::LayoutGlobalPriorityLargeBox, false, false, false, "INTLPRIORITY"},
    {kPriorityMailIntlSmallBox, "INTLPRIORITY", "FLATRATESMALLBOX", CSettings::LayoutGlobalPrioritySmallBox, false, false, false, "INTLPRIORITY"},
    {kPriorityMailIntlMediumBox, "INTLPRIORITY", "FLATRATEBOX", CSettings::LayoutGlobalPriorityLarge, false, false, false, "INTLPRIORITY"},
    {kPriorityMailIntlDvdBox, "INTLPRIORITY", "FLATRATEDVDBOX", CSettings::LayoutGlobalPrioritySmallBox, false, false, false, "INTLPRIORITY"},
    {kPriorityMailIntlLargeVideoBox, "INTLPRIORITY", "FLATRATELARGEVIDEOBOX", CSettings::LayoutGlobalPrioritySmallBox, false, false, false, "INTLPRIORITY"},
    {kPriorityMailIntlEnv, "INTLPRIORITY", "FLATRATEENVELOPE", CSettings::LayoutGlobalPrioritySmall, false, false, false, "INTLPRIORITY"},
    {kPriorityMailIntlPaddedEnv, "INTLPRIORITY", "FLATRATEPADDEDENVELOPE", CSettings::LayoutGlobalPrioritySmall, false, false, false, "INTLPRIORITY"},
    {kPriorityMailExpressIntl, "INTLEXPRESS", nullptr, CSettings::LayoutGlobalPriorityMailExpress, false, false, false, "INTLEXPRESS"},
    {kPriorityMailExpressIntlEnv, "INTLEXPRESS", "FLATRATEENVELOPE", CSettings::LayoutGlobalPriorityMailExpressEnvelope, false, false, false, "INTLEXPRESS"},
    {"Priority Mail Express Intl Flat Rate Box", "INTLEXPRESS", "FLATRATEBOX", CSettings::LayoutGlobalPriorityMailExpressEnvelope, false, false, false, "INTLEXPRESS"},
    {kPriorityMailExpressIntlFlatRatePaddedEnv, "INTLEXPRESS", "FLATRATEPADDEDENVELOPE", CSettings::LayoutGlobalPriorityMailExpressEnvelope, false, false, false, "INTLEXPRESS"},
    {kFirstClassMailIntl, "INTLFIRST", nullptr, CSettings::LayoutGlobalFirstClass, false, false, false, "INTLFIRST"},
    {kFirstClassMailIntlFlats, "INTLFIRST", "FLAT", CSettings::LayoutGlobalFirstClass, false, false, false, nullptr},
    {kMailInnovationsIntl, "PARCELSELECT", nullptr, CSettings::LayoutGlobalMailInnovations, false, true, false, "NONE"},
    {kDhlgmSmBpmGround, "DHLGMSMBPMGROUND", nullptr, CSettings::LayoutDhlBpmGround, false, true, false, nullptr},
    {kDhlgmSmBpmExpedited, "DHLGMSMBPMEXPEDITED", nullptr, CSettings::LayoutDhlBpmExpedited, false, true, false, nullptr},
    {kDhlgmSmCatalogBpmGround, "DHLGMSMCATALOGBPMGROUND", nullptr, CSettings::LayoutDhlCatalogBpmGround, false, true, false, nullptr},
    {kDhlgmSmCatalogBpmExpedited, "DHLGMSMCATALOGBPMEXPEDITED", nullptr, CSettings::LayoutDhlCatalogBpmExpedited, false, true, false, nullptr},
    {kDhlgmSmMarketingParcelGround, "DHLGMSMMARKETINGPARCELGROUND", nullptr, CSettings::LayoutDhlMarketingParcelGround, false, true, false, nullptr},
    {kDhlgmSmMarketingParcelExpedited, "DHLGMSMMARKETINGPARCELEXPEDITED", nullptr, CSettings::LayoutDhlMarketingParcelExpedited, false, true, false, nullptr},
    {kDhlgmSmMediaMailGround, "DHLGMSMMEDIAMAILGROUND", nullptr, CSettings::LayoutDhlMediaMail, false, true, false, nullptr},
    {kDhlgmSmParcelsGround, "DHLGMSMPARCELSGROUND", nullptr, CSettings::LayoutDhlParcelsGround, false, true, false, nullptr},
    {kDhlgmSmParcelsExpedited, "DHLGMSMPARCELSEXPEDITED", nullptr, CSettings::LayoutDhlParcelsExpedited, false, true, false, nullptr},
    {kDhlgmSmParcelPlusGround, "DHLGMSMPARCELPLUSGROUND", nullptr, CSettings::LayoutDhlParcelPlusGround, false, true, false, nullptr},
    {kDhlgmSmParcelPlusExpedited, "DHLGMSMPARCELPLUSEXPEDITED", nullptr, CSettings::LayoutDhlParcelPlusExpedited, false, true, false, nullptr},
    {kDhlgmSmPriorityMail, "DHLGMSMPRIORITYMAIL", nullptr, CSettings::LayoutDhlPriority, false, true, false, nullptr},
    {kDhlgmSmFirstClassProduct, "DHLGMSMFIRSTCLASSPRODUCT", nullptr, CSettings::LayoutDhlFirstClassProduct, false, true, false, nullptr},
    {kDhlgmSmFirstClassParcels, "DHLGMSMFIRSTCLASSPARCELS", nullptr, CSettings::LayoutDhlFirstClassParcels, false, true, false, nullptr},
    {kConsolidatorIntlPriorityAirmail, "IPA", nullptr, CSettings::LayoutConsolidatedIntlPriorityAirmail, false, true, false, nullptr},
    {kConsolidatorIntlSurfaceAirLift, "ISAL", nullptr, CSettings::LayoutConsolidatedIntlSurfaceAirLift, false, true, false, nullptr},
    {kConsolidatorIntlGenericCn22, "CONSINTL", nullptr, CSettings::LayoutConsolidatedIntlCN22, false, true, false, nullptr},
    {kConsolidatorParcelSelect, "PARCELSELECT", nullptr, CSettings::LayoutConsolidatedParcelSelect, false, true, false, nullptr},
};

}  // namespace

// The result points into the constant table: it stays valid for the whole run and must not be
// freed. An unknown name gives null, so callers have to test for that before reading a field.
// Because the first match ends the scan, a second row with an equal name, even in other letter
// case, would never be reached.
const ZarvelMailClassRow* FindZarvelMailClass(const std::string& displayName) {
    for (const ZarvelMailClassRow& row : kRows)
        if (EqualsNoCase(row.displayName, displayName)) return &row;
    return nullptr;
}

// Judges the class alone; whether the parcel at hand is rectangular is for the caller to know. The
// rule is a condition here and not a column of the table, so a further class that needs the
// non-rectangular code has to be added to this condition as well as to the rows.
bool TakesNonRectangularType(const std::string& displayName) {
    return CDomesticRate::IsExpressClass(displayName) || CDomesticRate::IsPriorityClass(displayName) ||
           EqualsNoCase(displayName, kParcelSelect);
}

// Both outputs are overwritten on each call, whatever they held before.
void MapDemoMailClass(const std::string& displayName, std::string& mailClass, std::string& packageType) {
    const ZarvelMailClassRow* row = FindZarvelMailClass(displayName);
    // A missing row and a row with a null demo class are treated alike. The row test has to come
    // first, since row may be null.
    bool hasDemoRow = row && row->demoMailClass;
    // The empty text stands in for null, which must not be assigned to a std::string. The demo
    // code can differ from the job's own: the kMailInnovations row has PARCELSELECT for the job
    // and PARCELPOST for the demo.
    mailClass = hasDemoRow ? row->demoMailClass : "";
    // The row's package type counts only together with a demo class. The
    // kPriorityFlatRateMediumBox row gives FLATRATEBOX; kPriorityMail names no type and gives
    // RECTPARCEL; "Critical Mail Letter" has ENVELOPE but no demo class, so it gives RECTPARCEL
    // too.
    packageType = hasDemoRow && row->packageType ? row->packageType : kRectangularParcel;
}

// The weight comes in by reference because the clamp below must reach the caller as well as the
// text. Only the clamp is stored back, not the rounding: 15.23 gives the text 15.3 while the
// caller's weight stays 15.23.
std::string ZarvelWeightText(double& ounces) {
    // Exactly 15 ounces takes the whole-ounce branch and gives 15, while 16 ounces comes through
    // here and gives 16.0.
    if (ounces > 15.0) {
        // Must come before the rounding: 15.95 would otherwise round up to 16.0 and pass for a
        // full pound. Clamped to 15.9, it stays below 16 ounces in both the text and the number.
        // The upper limit is exclusive, so 16 itself is left alone.
        if (ounces > 15.9 && ounces < 16.0) ounces = 15.9;
        return fw::Format("%.1f", RoundUpToStep(ounces, 0.1));
    }
    // A part of an ounce counts as a whole one: 3.2 gives 4 and 0.5 gives 1. The rounding has to
    // come before the cast, which alone would cut 3.2 down to 3.
    return fw::Format("%d", static_cast<int>(RoundUpToStep(ounces, 1.0)));
}
