/*
 * Converts and checks short texts between the form the user sees and the form that is stored,
 * without touching a window or a file.
 */
#include "setup/SetupText.h"

#include "foundation/PackagingType.h"
#include "foundation/TextReplace.h"
#include "foundation/TextTrim.h"

std::string TrimBlanks(const std::string& text) {
    return TrimCharacters(text, " \t\r\n\v\f");
}

std::string RubberStampShown(const std::string& stored) {
    return ReplaceAll(stored, "RubberStamp", "Rubber Stamp ");
}

// Drops every space, not just the two RubberStampShown adds: "Rubber Stamp 7" becomes
// "RubberStamp7".
std::string RubberStampStored(const std::string& shown) {
    std::string stored;
    for (char c : shown)
        if (c != ' ') stored += c;
    return stored;
}

std::string InsuranceTypeShown(const std::string& held) { return held == "UPIC" ? "3rd Party Insurance" : held; }

// The strict comparison keeps one byte of the Name buffer for the terminating zero.
bool IsStorablePackageTypeName(const std::string& name) {
    return !name.empty() && name.size() < sizeof(PackagingType{}.Name) && name.find(',') == std::string::npos;
}

bool IsStorableRuleService(const std::string& service) { return service.find(',') == std::string::npos; }
