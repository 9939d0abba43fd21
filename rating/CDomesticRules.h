#pragma once
// Rules of the 26 domestic mail classes: service, ounces and zone ranges.
#include <string>

#include "rating/CClassRules.h"

class CDomesticRules : public CClassRules {
public:
    static constexpr int kClassCount = 26;
    static const char* const kClassNames[kClassCount];  // load and save order

    CDomesticRules();
    ~CDomesticRules() override = default;

    bool IsAllowed(const std::string& className, const std::string& service, int pounds, int ounces,
                   int zone) const {
        return Allowed(className, service, pounds, ounces, zone);
    }
    bool GetRule(const std::string& className, int index, std::string& service, int& lowOunces,
                 int& highOunces, int& lowZone, int& highZone) const {
        return GetRuleAt(className, index, service, lowOunces, highOunces, lowZone, highZone);
    }
    // A null service keeps the rule's service as it was.
    bool SetRule(const std::string& className, int index, const char* service, int lowOunces, int highOunces,
                 int lowZone, int highZone) {
        return SetRuleAt(className, index, service, lowOunces, highOunces, lowZone, highZone);
    }

protected:
    std::string CanonicalName(const std::string& className) const override;
};
