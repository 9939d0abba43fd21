#include "setup/SetupText.h"

#include "foundation/PackagingType.h"

std::string TrimBlanks(const std::string& text) {
    const char blanks[] = " \t\r\n\v\f";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string RubberStampShown(const std::string& stored) {
    const std::string from = "RubberStamp", to = "Rubber Stamp ";
    std::string shown;
    size_t start = 0;
    for (size_t at = stored.find(from); at != std::string::npos; at = stored.find(from, start)) {
        shown += stored.substr(start, at - start) + to;
        start = at + from.size();
    }
    return shown + stored.substr(start);
}

std::string RubberStampStored(const std::string& shown) {
    std::string stored;
    for (char c : shown)
        if (c != ' ') stored += c;
    return stored;
}

std::string InsuranceTypeShown(const std::string& held) { return held == "UPIC" ? "3rd Party Insurance" : held; }

bool IsStorablePackageTypeName(const std::string& name) {
    return !name.empty() && name.size() < sizeof(PackagingType{}.Name) && name.find(',') == std::string::npos;
}

bool IsStorableRuleService(const std::string& service) { return service.find(',') == std::string::npos; }
