#include "setup/CSetupInsuranceDlg.h"

#include "foundation/CSettings.h"
#include "resources/SetupDialogIds.h"
#include "setup/SetupLists.h"
#include "setup/SetupText.h"

SettingsField InsuranceTypeField(int id) {
    // The setter takes "3rd Party Insurance" and holds it as "UPIC".
    return ChoiceField(id, &CSettings::GetInsuranceType, &CSettings::SetInsuranceType, InsuranceTypeChoices,
                       InsuranceTypeShown);
}

namespace {

const SettingsField kFields[] = {InsuranceTypeField(IDC_INSURANCE_TYPE)};

}  // namespace

CSetupInsuranceDlg::CSetupInsuranceDlg(CSettings* settings, HWND parent)
    : SettingsDialog(IDD_SETUP_INSURANCE, settings, parent, "Select your insurance type", kFields,
                     std::size(kFields)) {}

// The screen's settings only: the type reaches the file with the next
// setup dialog that saves them, and the screen prices with it at once.
void CSetupInsuranceDlg::OnOK() {
    StoreFields();
    EndDialog(IDOK);
}
