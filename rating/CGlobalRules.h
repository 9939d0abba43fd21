#pragma once
// Rules of the 15 international mail classes: service and ounces ranges.
#include <string>

#include "rating/CClassRules.h"

class CGlobalRules : public CClassRules {
public:
    static constexpr int kClassCount = 15;
    static const char* const kClassNames[kClassCount];  // load and save order

    CGlobalRules();
    ~CGlobalRules() override = default;

    bool IsAllowed(const std::string& className, const std::string& service, int pounds, int ounces) const {
        return Allowed(className, service, pounds, ounces, 0);
    }
    bool GetRule(const std::string& className, int index, std::string& service, int& lowOunces,
                 int& highOunces) const {
        int lowZone = 0, highZone = 0;
        return GetRuleAt(className, index, service, lowOunces, highOunces, lowZone, highZone);
    }
    // A null service keeps the rule's service as it was.
    bool SetRule(const std::string& className, int index, const char* service, int lowOunces, int highOunces) {
        return SetRuleAt(className, index, service, lowOunces, highOunces, -1, -1);
    }
};
