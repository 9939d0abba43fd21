/*
 * Supplies CClassRules with the domestic mail classes and tells it that their rules carry zones;
 * loading, saving and matching stay in the base class.
 */
#include "rating/CDomesticRules.h"

#include "foundation/MailClassVocabulary.h"
#include "foundation/TextCase.h"

// The base class is handed this array by pointer together with kClassCount, so the two must agree:
// too many names would not compile, while too few would leave null pointers at the end.
const char* const CDomesticRules::kClassNames[CDomesticRules::kClassCount] = {
    vocabulary::kPriorityMailExpress,
    vocabulary::kPriorityMailExpressFlatRateEnv,
    vocabulary::kPriorityMailExpressFlatRateLegalEnv,
    "Priority Mail Express Flat Rate Box",
    vocabulary::kPriorityMailExpressFlatRatePaddedEnv,
    vocabulary::kPriorityMail,
    vocabulary::kPriorityFlatRateMediumBox,
    vocabulary::kPriorityFlatRateEnv,
    vocabulary::kFirstClassLetter,
    vocabulary::kFirstClassFlats,
    vocabulary::kFirstClassParcel,
    vocabulary::kRetailGround,
    vocabulary::kParcelSelect,
    vocabulary::kMediaMail,
    vocabulary::kLibraryMail,
    vocabulary::kMailInnovations,
    vocabulary::kPriorityFlatRateLargeBox,
    vocabulary::kPriorityFlatRateSmallBox,
    vocabulary::kPriorityRegionalBoxA,
    vocabulary::kPriorityRegionalBoxB,
    "Priority Regional Box C",
    vocabulary::kPriorityFlatRatePaddedEnv,
    vocabulary::kPriorityFlatRateLegalEnv,
    "Critical Mail Letter",
    "Critical Mail Flats",
    vocabulary::kPriorityFlatRateGameBoardBox,
};

CDomesticRules::CDomesticRules() : CClassRules(kClassNames, kClassCount, true) {}

// Letter case is ignored, so "standard post" also becomes Retail Ground. Other names pass through
// unchanged, including those that are not in the list.
std::string CDomesticRules::CanonicalName(const std::string& className) const {
    // Retail Ground's former name still addresses its rules.
    if (EqualsNoCase(className, "Standard Post")) return vocabulary::kRetailGround;
    return className;
}
