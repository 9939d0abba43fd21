#pragma once
// The four mapping pages of "Setup Lookup": the column box on the left, the
// shipment field's label on the right.
#include "setup/MappingPage.h"

class CLookup;

class CSetupLookupPackage : public MappingPage {
public:
    explicit CSetupLookupPackage(CLookup* lookup);
    // The order-number column; "" when not mapped.
    std::string GetOrderNumberColumn() const;

protected:
    bool OnCommand(int id, int notifyCode, HWND control) override;

private:
    void OnMailClassTranslation();
    void OnTrackingTypeTranslation();
    void OnWeightUnit();

    CLookup* m_lookup;
};

class CSetupLookupRecipient : public MappingPage {
public:
    CSetupLookupRecipient();
};

class CSetupLookupReturnAddress : public MappingPage {
public:
    CSetupLookupReturnAddress();
    void SelectStoredMapping(const StoredColumn& stored) const override;
};

class CSetupLookupRubberStamps : public MappingPage {
public:
    CSetupLookupRubberStamps();
};
