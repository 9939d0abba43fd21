/*
 * Converts the text fields of a found order into what the shipping screen shows or selects. The
 * functions are independent of each other and keep no state.
 */
#include "integration/LookupScreenValues.h"

#include "foundation/MailClassVocabulary.h"
#include "foundation/RoundUpToStep.h"
#include "foundation/TextReplace.h"

#include <windows.h>

#include <cstdlib>

using namespace vocabulary;

namespace lookupscreen {

// Splits at the first dash only: "12345-6789-1" gives "12345" and "6789-1". The value must not be
// the same string as postalCode, because it is read again after postalCode is assigned.
void SplitPostalCode(const std::string& value, std::string& postalCode, std::string& zip4) {
    size_t dash = value.find('-');
    postalCode = value.substr(0, dash);
    zip4 = dash == std::string::npos ? std::string() : value.substr(dash + 1);
}

std::string RecipientName(const std::string& name, const std::string& lastName) {
    if (lastName.empty()) return name;
    return name.empty() ? lastName : name + " " + lastName;
}

std::string MailClassRowName(const std::string& mailClass) {
    const std::string name = ReplaceAll(mailClass, "International", "Intl");
    return name == "UPS Mail Innovations" ? kMailInnovations : name;
}

TrackingTicks TrackingTicksFor(const std::string& trackingType) {
    if (lstrcmpiA(trackingType.c_str(), kUspsTracking) == 0) return TrackingTicks::UspsTracking;
    if (lstrcmpiA(trackingType.c_str(), kSignatureConfirmation) == 0) return TrackingTicks::SignatureConfirmation;
    if (lstrcmpiA(trackingType.c_str(), "None") == 0) return TrackingTicks::None;
    // An empty or unknown type ends here and leaves the ticks as they are.
    return TrackingTicks::Unchanged;
}

double WeightOunces(const std::string& weight, bool inPounds) {
    // Text that does not start with a number counts as 0. In pounds, "1.5" gives 24 ounces and
    // "0.1001" gives 1.6016, rounded up to 1.61.
    double value = std::atof(weight.c_str());
    return inPounds ? RoundUpToStep(value * 16, 0.01) : value;
}

}  // namespace lookupscreen
