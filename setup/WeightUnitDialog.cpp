/*
 * Asks for pounds or ounces through two buttons that stand for one flag. The base class reads and
 * sets the flag through callbacks, and the two derived dialogs only bind them to the lookup or the
 * post-back.
 */
#include "setup/WeightUnitDialog.h"

#include "integration/CLookup.h"
#include "integration/CPostBack.h"
#include "resources/IntegrationSetupDialogIds.h"

WeightUnitDialog::WeightUnitDialog(std::function<bool()> getPounds, std::function<void(bool)> setPounds, HWND parent)
    : Dialog(IDD_WEIGHT_UNIT, parent), m_getPounds(std::move(getPounds)), m_setPounds(std::move(setPounds)) {}

bool WeightUnitDialog::OnInitDialog() {
    const bool pounds = m_getPounds();
    CheckItem(IDC_WEIGHT_UNIT_POUNDS, pounds);
    CheckItem(IDC_WEIGHT_UNIT_OUNCES, !pounds);
    return true;
}

void WeightUnitDialog::OnSave() {
    // Only the pounds button is read; unchecked means ounces.
    m_setPounds(IsItemChecked(IDC_WEIGHT_UNIT_POUNDS));
    EndDialog(IDOK);
}

// The callbacks hold the bare pointer and run while the dialog is open, so the lookup must outlive
// it. The same goes for the post-back below.
CSetupLookupWeight::CSetupLookupWeight(CLookup* lookup, HWND parent)
    : WeightUnitDialog([lookup] { return lookup->GetWeightIsInPounds(); },
                       [lookup](bool on) { lookup->SetWeightIsInPounds(on); }, parent) {}

CSetupPostbackWeight::CSetupPostbackWeight(CPostBack* postBack, HWND parent)
    : WeightUnitDialog([postBack] { return postBack->GetUsePounds(); },
                       [postBack](bool on) { postBack->SetUsePounds(on); }, parent) {}
