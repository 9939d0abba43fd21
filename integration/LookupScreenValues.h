#pragma once
// How the shipping screen reads a found order's fields: the postal code with
// its ZIP+4, the recipient's name, the mail class row to select, the
// tracking ticks and the weight in ounces.
#include <string>

namespace lookupscreen {

// "12345-6789" gives 12345 and 6789; without "-" the ZIP+4 is empty.
void SplitPostalCode(const std::string& value, std::string& postalCode, std::string& zip4);

// The name with the last name after one blank when there is one.
std::string RecipientName(const std::string& name, const std::string& lastName);

// The class row's name: every "International" becomes "Intl", the whole
// text "UPS Mail Innovations" becomes "Mail Innovations".
std::string MailClassRowName(const std::string& mailClass);

enum class TrackingTicks { UspsTracking, SignatureConfirmation, None, Unchanged };
// "USPS Tracking/eDelCon", "Signature Confirmation" or "None" (any case);
// any other value changes nothing.
TrackingTicks TrackingTicksFor(const std::string& trackingType);

// The weight in ounces: pounds x 16 rounded up to 0.01 when the lookup's
// weight is in pounds, else the value itself.
double WeightOunces(const std::string& weight, bool inPounds);

}  // namespace lookupscreen
