/*
 * Holds the ordered lists of class and service names and the prefix tests that tell consolidator
 * classes from the others. The lists point at the text constants of the header, so a spelling
 * changes in one place, while the position in a list is the row order. Each size is written both
 * here and in the extern declaration: a name too many does not compile, and a size raised without
 * a name leaves a null pointer at the end, which a loop comparing texts must not meet.
 */
#include "foundation/MailClassVocabulary.h"

#include <cstring>

namespace vocabulary {

const std::array<const char*, 22> kDomesticClasses = {
    kPriorityMailExpress,
    kPriorityMailExpressFlatRateEnv,
    kPriorityMailExpressFlatRateLegalEnv,
    kPriorityMailExpressFlatRatePaddedEnv,
    kPriorityMail,
    kPriorityFlatRateLargeBox,
    kPriorityFlatRateMediumBox,
    kPriorityFlatRateSmallBox,
    kPriorityFlatRateEnv,
    kPriorityFlatRateLegalEnv,
    kPriorityFlatRatePaddedEnv,
    kPriorityFlatRateGameBoardBox,
    kPriorityRegionalBoxA,
    kPriorityRegionalBoxB,
    kFirstClassLetter,
    kFirstClassFlats,
    kFirstClassParcel,
    kRetailGround,
    kParcelSelect,
    kMediaMail,
    kLibraryMail,
    kMailInnovations,
};

const std::array<const char*, 15> kDomesticConsolidatorClasses = {
    kDhlgmSmBpmGround,
    kDhlgmSmBpmExpedited,
    kDhlgmSmCatalogBpmGround,
    kDhlgmSmCatalogBpmExpedited,
    kDhlgmSmMarketingParcelGround,
    kDhlgmSmMarketingParcelExpedited,
    kDhlgmSmMediaMailGround,
    kDhlgmSmParcelsGround,
    kDhlgmSmParcelsExpedited,
    kDhlgmSmParcelPlusGround,
    kDhlgmSmParcelPlusExpedited,
    kDhlgmSmPriorityMail,
    kDhlgmSmFirstClassProduct,
    kDhlgmSmFirstClassParcels,
    kConsolidatorParcelSelect,
};

const std::array<const char*, 14> kInternationalClasses = {
    kPriorityMailIntl,
    kPriorityMailIntlLargeBox,
    kPriorityMailIntlMediumBox,
    kPriorityMailIntlSmallBox,
    kPriorityMailIntlDvdBox,
    kPriorityMailIntlLargeVideoBox,
    kPriorityMailIntlEnv,
    kPriorityMailIntlPaddedEnv,
    kPriorityMailExpressIntl,
    kPriorityMailExpressIntlEnv,
    kPriorityMailExpressIntlFlatRatePaddedEnv,
    kFirstClassMailIntl,
    kFirstClassMailIntlFlats,
    kMailInnovationsIntl,
};

const std::array<const char*, 3> kInternationalConsolidatorClasses = {
    kConsolidatorIntlPriorityAirmail,
    kConsolidatorIntlSurfaceAirLift,
    kConsolidatorIntlGenericCn22,
};

const std::array<const char*, 20> kSpecialServices = {
    kUspsTracking,
    kSignatureConfirmation,
    kRegisteredMail,
    kReturnReceipt,
    kCertifiedMail,
    kNonMachinable,
    kRestrictedDelivery,
    kAdultSignatureRequired,
    kAdultSignatureRestrictedDelivery,
    kSignatureRequired,
    kSaturdayDelivery,
    kSundayDelivery,
    kHolidayDelivery,
    kPriorityMailExpress1030Delivery,
    kLiveAnimals,
    kLiveAnimalsDayOldPoultry,
    kHazMat,
    kCrematedRemains,
    kPerishableItems,
    kFragileItems,
};

// The range is cut to the name's length, so a name shorter than the prefix simply gives false; an
// empty prefix matches every name.
bool BeginsWith(const std::string& name, const char* prefix) {
    return name.compare(0, std::strlen(prefix), prefix) == 0;
}

// True for all 18 names in the two consolidator lists and for none in the other two class lists:
// "DHLGM SM Priority Mail" is one, "Priority Mail" is not.
bool IsConsolidatorClass(const std::string& name) {
    return BeginsWith(name, "Consolidator") || BeginsWith(name, "DHL");
}

}  // namespace vocabulary
