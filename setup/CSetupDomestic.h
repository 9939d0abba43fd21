#pragma once
// "Setup Domestic": domestic label layouts, the domestic rules switch and the
// rules of the 21 domestic classes it lists.
#include "setup/ClassRulesSetup.h"

class CDomesticRules;

class CSetupDomestic : public ClassRulesSetup {
public:
    CSetupDomestic(CSettings* settings, CDomesticRules* rules, HWND parent = nullptr);

protected:
    int RuleCount(const std::string& className) const override;
    bool EditRules(const std::string& className) override;
    bool SaveRules() override;

private:
    CDomesticRules* m_rules;
};
