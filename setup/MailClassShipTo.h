#pragma once
// The ship-to address as the class-display dialogs hand it to the raters.
#include "foundation/CShipToAddress.h"

#include <string>

using MailClassShipTo = CShipToAddress;
inline std::string PostalCodeOf(const MailClassShipTo& shipTo) { return shipTo.GetPostalCode(); }
