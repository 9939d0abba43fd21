#pragma once
// The three mapping pages of "Setup Post Back Data": the result field's
// label on the left, the column box on the right.
#include "setup/MappingPage.h"

class CPostBack;

class CSetupPostBackPackage : public MappingPage {
public:
    explicit CSetupPostBackPackage(CPostBack* postBack);
    // The order-number column; "" when not mapped.
    std::string GetOrderNumberColumn() const;

protected:
    bool OnCommand(int id, int notifyCode, HWND control) override;

private:
    void OnMailClassTranslation();
    void OnPostmarkDateFormat();
    void OnTransactionDateFormat();
    void OnWeightUnit();

    CPostBack* m_postBack;
};

class CSetupPostBackRecipient : public MappingPage {
public:
    CSetupPostBackRecipient();
};

class CSetupPostBackRubberStamps : public MappingPage {
public:
    CSetupPostBackRubberStamps();
};
