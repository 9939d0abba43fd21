#pragma once
// The exchange file "jux_input.xml" as a connector writes it: its text only,
// built from a record whose fields are already UTF-8. Every line ends with
// CR LF exactly once; every field text is escaped as XML character data.
#include "connectors/ShipmentRecord.h"

#include <string>

// "&", "<" and ">" as entity references; every other byte unchanged.
std::string EscapeXmlText(const std::string& text);

// The decimal number that the text begins with (after leading white space):
// sign, digits, decimal point, exponent. 0 when it begins with none.
double ReadLeadingDecimal(const std::string& text);

// The Rate request: declaration, root with VERSION="2", 39 elements, root end.
std::string BuildRateRequestText(const ShipmentRecord& utf8Record, int connectorNumber);

// The Clear request: declaration, root without attribute, COMMAND "Clear".
std::string BuildClearRequestText();
