#pragma once
// The buy-postage dialog: shows the meter's balance and lets the operator
// choose how much postage to buy. The caller buys it (CZarvel::BuyPostage).
#include "framework/Dialog.h"

class CBuyPostage : public fw::Dialog {
public:
    explicit CBuyPostage(HWND parent = nullptr);

    // Whole dollars: the chosen amount after "Buy Now", else 10.
    int GetAmount() const { return m_amount; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    int m_amount = 10;
};
