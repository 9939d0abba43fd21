#pragma once
// The ship-to address as the class-display dialogs hand it to the raters.
#include "rating/RatingShipTo.h"

#include <string>

using MailClassShipTo = RatingShipTo;
inline std::string PostalCodeOf(const MailClassShipTo& shipTo) { return shipTo.postalCode; }
