#pragma once
// The XML lookup mode's request: "jux_lookup.xml" in the output folder, one
// line "<CORVANA><LOOKUP>order number</LOOKUP></CORVANA>" without a
// declaration or line end, for the lookup program to answer.
#include <string>

// The request text, the order number escaped as XML text.
std::string BuildLookupRequest(const std::string& orderNumber);
// Replaces the file with the request; false when it cannot be written.
bool WriteLookupRequest(const std::string& path, const std::string& orderNumber);
