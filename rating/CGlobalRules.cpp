/*
 * Names the 15 international mail classes and hands that list to CClassRules, whose shared lookups
 * answer for them.
 */
#include "rating/CGlobalRules.h"

#include "foundation/MailClassVocabulary.h"

// kClassCount fixes the size: a name too many does not compile, while one too few leaves a null
// pointer at the end.
const char* const CGlobalRules::kClassNames[CGlobalRules::kClassCount] = {
    vocabulary::kPriorityMailIntlEnv,
    vocabulary::kPriorityMailIntlMediumBox,
    vocabulary::kPriorityMailIntl,
    vocabulary::kPriorityMailExpressIntl,
    vocabulary::kPriorityMailExpressIntlEnv,
    "Priority Mail Express Intl Flat Rate Box",
    vocabulary::kPriorityMailExpressIntlFlatRatePaddedEnv,
    vocabulary::kFirstClassMailIntl,
    vocabulary::kMailInnovationsIntl,
    vocabulary::kPriorityMailIntlLargeBox,
    vocabulary::kPriorityMailIntlSmallBox,
    vocabulary::kPriorityMailIntlDvdBox,
    vocabulary::kPriorityMailIntlLargeVideoBox,
    vocabulary::kFirstClassMailIntlFlats,
    vocabulary::kPriorityMailIntlPaddedEnv,
};

CGlobalRules::CGlobalRules() : CClassRules(kClassNames, kClassCount, false) {}
