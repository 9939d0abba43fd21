#pragma once
// "Setup International": international label layouts, the international rules
// switch and the rules of the 13 international classes it lists.
#include "setup/ClassRulesSetup.h"

class CGlobalRules;

class CSetupGlobal : public ClassRulesSetup {
public:
    CSetupGlobal(CSettings* settings, CGlobalRules* rules, HWND parent = nullptr);

protected:
    int RuleCount(const std::string& className) const override;
    bool EditRules(const std::string& className) override;
    bool SaveRules() override;

private:
    CGlobalRules* m_rules;
};
