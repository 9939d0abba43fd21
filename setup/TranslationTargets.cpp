/*
 * Builds the lists of program values that a translation can name, each on first use, and then
 * hands out the same vector by reference. The function-local statics last until the program ends,
 * so callers may keep a pointer to them, as TranslationDialog's form does.
 */
#include "setup/TranslationTargets.h"

#include "foundation/MailClassVocabulary.h"

#include <algorithm>

using namespace vocabulary;

// Every class the screen can show but Mail Innovations, and the international
// Express flat-rate box, which older orders still name.
const std::vector<std::string>& TranslationMailClasses() {
    static const std::vector<std::string> names = [] {
        // Stopping one short of the end leaves out Mail Innovations, which therefore must stay the
        // last class in this array and in the international one.
        std::vector<std::string> list(kDomesticClasses.begin(), kDomesticClasses.end() - 1);
        list.insert(list.end(), kDomesticConsolidatorClasses.begin(), kDomesticConsolidatorClasses.end());
        // Splits the international classes so the flat-rate box can go just before this envelope.
        // The envelope must be in the array: otherwise the search yields end(), and the second
        // part, up to end() - 1, would be an invalid range.
        const auto flatRatePaddedEnv = std::find(kInternationalClasses.begin(), kInternationalClasses.end(),
                                                 kPriorityMailExpressIntlFlatRatePaddedEnv);
        list.insert(list.end(), kInternationalClasses.begin(), flatRatePaddedEnv);
        list.push_back("Priority Mail Express Intl Flat Rate Box");
        list.insert(list.end(), flatRatePaddedEnv, kInternationalClasses.end() - 1);
        list.insert(list.end(), kInternationalConsolidatorClasses.begin(), kInternationalConsolidatorClasses.end());
        return list;
    }();
    return names;
}

const std::vector<std::string>& TranslationTrackingTypes() {
    static const std::vector<std::string> types = {kUspsTracking, kSignatureConfirmation};
    return types;
}
