/*
 * Decides whether a print may start and supplies the text for a refusal. The checks run in a fixed
 * order and the first that applies is the answer, so one reason is reported even when several
 * hold.
 */
#include "app/PrintPermission.h"

#include "foundation/MailClassVocabulary.h"
#include "foundation/TextCase.h"
#include "rating/CDomesticRate.h"

namespace {

// Classes whose price follows the box, so a large one needs all three sides.
bool PricedBySize(const std::string& mailClass) {
    return CDomesticRate::IsExpressClass(mailClass) || CDomesticRate::IsPriorityClass(mailClass) ||
           EqualsNoCase(mailClass, vocabulary::kParcelSelect) || EqualsNoCase(mailClass, vocabulary::kRetailGround);
}

}  // namespace

PrintRefusal DecidePrint(const PrintPermissionInputs& in) {
    if (in.printing) return PrintRefusal::Printing;
    // A lone "-" or "*" counts as no price, like an empty rate.
    if (in.rate.empty() || in.rate == "-" || in.rate == "*") return PrintRefusal::NoPricedClass;
    // International shipments skip both the address and the dimension checks.
    if (in.international) return PrintRefusal::None;
    // An empty result counts as unconfirmed, like "X", unless results are ignored.
    if (in.validateAddress && (in.addressResult == "X" || in.addressResult.empty()) && !in.ignoreAddressResults)
        return PrintRefusal::AddressNotConfirmed;
    if (in.largePackage && PricedBySize(in.mailClass) && in.anyDimensionZero) return PrintRefusal::DimensionsMissing;
    return PrintRefusal::None;
}

std::string PrintRefusalText(PrintRefusal refusal) {
    switch (refusal) {
    case PrintRefusal::NoPricedClass:
        return "The selected mail class has no postage for this shipment. Please select a priced mail class.";
    case PrintRefusal::AddressNotConfirmed:
        return "The ship-to address could not be validated. Please correct the address before printing.";
    case PrintRefusal::DimensionsMissing:
        return "A Large Package needs its length, width and height. Please enter all three before printing.";
    // Both give an empty text, so a print already running is refused without words.
    case PrintRefusal::None:
    case PrintRefusal::Printing:
        break;
    }
    return std::string();
}
