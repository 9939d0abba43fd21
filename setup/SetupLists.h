#pragma once
// The fixed item lists of the setup dialogs, in the order they are shown.
// Mail classes and services are their display names, which are also their
// keys in the settings file and the rule stores.
#include "foundation/MailClassVocabulary.h"

#include <string>
#include <vector>

using TextList = std::vector<std::string>;

// "Setup Rating"
const TextList& DomesticServiceChoices();  // "Auto Select", "Lowest cost" and 22 classes
const TextList& GlobalServiceChoices();    // "Auto Select", "Lowest cost" and 14 classes
const TextList& ServiceOptionChoices();
const TextList& InsuranceTypeChoices();
const TextList& RubberStampChoices();  // "Rubber Stamp 1" to "Rubber Stamp 100"

// The classes whose rules the domestic and international setup edit.
const TextList& DomesticRuleClasses();  // 21
const TextList& GlobalRuleClasses();    // 13

// The other carrier's services a rule may name.
const TextList& DomesticRuleServices();  // 17
const TextList& GlobalRuleServices();    // 6

// "Select Services to Display", without the pay-on-use row.
const TextList& DisplayedSpecialServices();  // 20
constexpr const char* kPayOnUseReturnsLabel = vocabulary::kPayOnUseReturnLabel;
