#include "setup/SetupLists.h"

#include "foundation/MailClassVocabulary.h"

#include <string>

namespace {

// The two modes, then the classes in the screen's order.
template <size_t N>
TextList WithModes(const std::array<const char*, N>& classes) {
    TextList list = {"Auto Select", "Lowest cost"};
    list.insert(list.end(), classes.begin(), classes.end());
    return list;
}

}  // namespace

const TextList& DomesticServiceChoices() {
    static const TextList list = WithModes(vocabulary::kDomesticClasses);
    return list;
}

const TextList& GlobalServiceChoices() {
    static const TextList list = WithModes(vocabulary::kInternationalClasses);
    return list;
}

const TextList& ServiceOptionChoices() {
    static const TextList list = {vocabulary::kUspsTracking, vocabulary::kSignatureConfirmation};
    return list;
}

const TextList& InsuranceTypeChoices() {
    static const TextList list = {"USPS", "Corvana", "3rd Party Insurance"};
    return list;
}

const TextList& RubberStampChoices() {
    static const TextList list = [] {
        TextList stamps;
        for (int n = 1; n <= 100; ++n) stamps.push_back("Rubber Stamp " + std::to_string(n));
        return stamps;
    }();
    return list;
}

// The classes of the default-service lists, without the two modes and the
// Mail Innovations class, whose rules these dialogs do not edit.
const TextList& DomesticRuleClasses() {
    static const TextList list(DomesticServiceChoices().begin() + 2, DomesticServiceChoices().end() - 1);
    return list;
}

const TextList& GlobalRuleClasses() {
    static const TextList list(GlobalServiceChoices().begin() + 2, GlobalServiceChoices().end() - 1);
    return list;
}

const TextList& DomesticRuleServices() {
    static const TextList list = {
        "All", "None", "Next Day Air Early AM", "Next Day Air", "Next Day Air Saver", "2nd Day Air AM",
        "2nd Day Air", "3 Day Select", "Ground", "FedEx Priority Overnight", "FedEx Standard Overnight",
        "FedEx 2Day", "FedEx 1Day Freight", "FedEx 2Day Freight", "FedEx Express Saver", "FedEx 3Day Freight",
        "FedEx Ground Service"};
    return list;
}

const TextList& GlobalRuleServices() {
    static const TextList list = {"All", "None", "Worldwide Express", "Worldwide Expedited",
                                  "FedEx International Priority", "FedEx International Economy"};
    return list;
}

const TextList& DisplayedSpecialServices() {
    static const TextList list(vocabulary::kSpecialServices.begin(), vocabulary::kSpecialServices.end());
    return list;
}
