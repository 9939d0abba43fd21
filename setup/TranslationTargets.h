#pragma once
// What the value-translation tables translate to (or from).
#include <string>
#include <vector>

// The 53 mail-class display names, in the order the lists offer them.
const std::vector<std::string>& TranslationMailClasses();
// "USPS Tracking/eDelCon", "Signature Confirmation".
const std::vector<std::string>& TranslationTrackingTypes();
