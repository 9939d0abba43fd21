#include "labelbridge/CBuyPostage.h"

#include "foundation/ZarvelRegistry.h"
#include "framework/ComboBox.h"
#include "resources/CustomsDialogIds.h"

#include <cstdlib>

namespace {

// Plain Win32 keeps no list in the template: the amounts are filled here.
const char* const kAmounts[] = {"$ 10.00",  "$ 25.00",  "$ 50.00",   "$ 75.00",   "$ 100.00",  "$ 200.00",
                                "$ 300.00", "$ 400.00", "$ 500.00",  "$ 1000.00", "$ 2500.00", "$ 5000.00"};

// "$ 1000.00" is 1000 dollars: the text after its "$ ", as a whole number.
int DollarsOf(const std::string& entry) { return entry.size() > 2 ? std::atoi(entry.c_str() + 2) : 0; }

}  // namespace

CBuyPostage::CBuyPostage(HWND parent) : Dialog(IDD_BUY_POSTAGE, parent) {}

bool CBuyPostage::OnInitDialog() {
    m_amount = 10;
    const fw::ComboBox amounts(GetItem(IDC_BUY_POSTAGE_AMOUNT));
    for (const char* amount : kAmounts) amounts.AddString(amount);
    amounts.SetCurSel(0);
    SetItemText(IDC_BUY_POSTAGE_BALANCE, ReadQrbDescending());
    return true;
}

void CBuyPostage::OnOK() {
    const fw::ComboBox amounts(GetItem(IDC_BUY_POSTAGE_AMOUNT));
    m_amount = DollarsOf(amounts.GetItemText(amounts.GetCurSel()));
    EndDialog(IDOK);
}
