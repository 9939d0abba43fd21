/*
 * Combines plain checkboxes, which go through the shared field table, with controls that need
 * their own handling: the origin ZIP, the mode radios, the ship-from list and two switches that
 * depend on the installed label program. Opening the dialog fills the table's boxes first, then
 * the rest. Save checks the ZIP, updates the settings object, saves it, and only then writes the
 * two switches.
 */
#include "setup/CSetupGeneral.h"

#include "foundation/CSettings.h"
#include "framework/ComboBox.h"
#include "framework/Seams.h"
#include "labelbridge/CZarvel.h"
#include "resources/SetupDialogIds.h"
#include "setup/SetupText.h"

namespace {

const SettingsField kFields[] = {
    CheckField(IDC_GENERAL_CLOSE_ZARVEL, &CSettings::GetCloseZarvel, &CSettings::SetCloseZarvel),
    CheckField(IDC_GENERAL_APOFPO_CUSTOMS, &CSettings::GetPrintAPOFPOCustomsForms,
               &CSettings::SetPrintAPOFPOCustomsForms),
    CheckField(IDC_GENERAL_VALIDATE, &CSettings::GetValidateAddress, &CSettings::SetValidateAddress),
    CheckField(IDC_GENERAL_IGNORE_RESULTS, &CSettings::GetIgnoreAddressResults, &CSettings::SetIgnoreAddressResults),
};

}  // namespace

CSetupGeneral::CSetupGeneral(CSettings* settings, HWND parent)
    : SettingsDialog(IDD_SETUP_GENERAL, settings, parent, "Setup General", kFields, std::size(kFields)) {}

bool CSetupGeneral::OnInitDialog() {
    // Must run first: nothing below sets the validate box, yet its tick is read to enable the
    // ignore-results box.
    SettingsDialog::OnInitDialog();
    SetItemText(IDC_GENERAL_ORIGIN_ZIP, m_settings->GetOriginZip());

    // Demo wins if both flags are set, and production is what remains when neither is, so exactly
    // one radio is ticked.
    const int mode = m_settings->IsDemoMode() ? IDC_GENERAL_DEMO
                     : m_settings->IsTestMode() ? IDC_GENERAL_TEST
                                                : IDC_GENERAL_PRODUCTION;
    for (int radio : {IDC_GENERAL_DEMO, IDC_GENERAL_TEST, IDC_GENERAL_PRODUCTION}) CheckItem(radio, radio == mode);

    // A stored ship-from the list does not hold (an id past what the list can
    // read, or one removed since) stays unselected and is kept on Save.
    fw::ComboBox shipFrom(GetItem(IDC_GENERAL_SHIP_FROM));
    shipFrom.AddString(kUseLabelLayoutAddress);
    const int count = m_settings->GetShipFromCount();
    // Ship-from ids are numbered from 1, so the loop includes count itself.
    for (int n = 1; n <= count; ++n) shipFrom.AddString(m_settings->GetShipFromId(n));
    const std::string stored = m_settings->GetShipFrom();
    if (!SelectItem(*this, IDC_GENERAL_SHIP_FROM, stored) && stored.empty()) shipFrom.SetCurSel(0);

    EnableItem(IDC_GENERAL_IGNORE_RESULTS, IsItemChecked(IDC_GENERAL_VALIDATE));

    CZarvel zarvel;
    if (zarvel.IsInstalled())
        CheckItem(IDC_GENERAL_CONSOLIDATOR, m_settings->IsConsolidatorEnabled() != 0);
    else
        EnableItem(IDC_GENERAL_CONSOLIDATOR, false);
    if (zarvel.SupportsScanBasedReturns())
        CheckItem(IDC_GENERAL_SBR_LABELS, m_settings->IsSbrLabelsEnabled() != 0);
    else
        EnableItem(IDC_GENERAL_SBR_LABELS, false);
    return true;
}

bool CSetupGeneral::OnCommand(int id, int notifyCode, HWND control) {
    if (id == IDC_GENERAL_VALIDATE && notifyCode == BN_CLICKED) {
        OnValidateAddress();
        return true;
    }
    return SettingsDialog::OnCommand(id, notifyCode, control);
}

// Keeps the ignore-results box usable only while validation is ticked. Its tick is left alone
// here; OnOK drops it if validation is off.
void CSetupGeneral::OnValidateAddress() {
    EnableItem(IDC_GENERAL_IGNORE_RESULTS, IsItemChecked(IDC_GENERAL_VALIDATE));
}

void CSetupGeneral::TellOriginZipRequired() {
    fw::ShowMessage(Handle(), "An origin zip code is required to calculate correct rates.",
                    "Corvana Quenloft Shipper", MB_OK | MB_ICONINFORMATION);
    FocusItem(IDC_GENERAL_ORIGIN_ZIP);
}

void CSetupGeneral::OnOK() {
    const std::string zip = TrimBlanks(GetItemText(IDC_GENERAL_ORIGIN_ZIP));
    // Refused before any setting is touched. Blanks don't count: " 12 " trims to two characters
    // and is refused, while "123" passes.
    if (zip.size() <= 2) {
        TellOriginZipRequired();
        return;
    }
    // Copied before the first setter runs, so SaveSettings receives the values as they stood
    // before this Save.
    const CSettings before = *m_settings;
    const bool demo = IsItemChecked(IDC_GENERAL_DEMO);
    m_settings->SetOriginZip(zip);
    m_settings->SetDemoMode(demo);
    m_settings->SetTestMode(IsItemChecked(IDC_GENERAL_TEST) && !demo);
    StoreFields();
    // Must follow StoreFields, which handles the same setting from its table row. With validation
    // off and ignore-results still ticked, this stores false.
    m_settings->SetIgnoreAddressResults(IsItemChecked(IDC_GENERAL_VALIDATE) &&
                                        IsItemChecked(IDC_GENERAL_IGNORE_RESULTS));
    fw::ComboBox shipFrom(GetItem(IDC_GENERAL_SHIP_FROM));
    if (shipFrom.GetCurSel() != CB_ERR) m_settings->SetShipFrom(shipFrom.GetText());

    if (!SaveSettings(before)) return;
    // These two reach the file at once, not through Save: only after a Save
    // that worked, so a failed one leaves them as they were.
    bool written = m_settings->SetConsolidatorEnabled(IsItemChecked(IDC_GENERAL_CONSOLIDATOR));
    written = m_settings->SetSbrLabelsEnabled(IsItemChecked(IDC_GENERAL_SBR_LABELS)) && written;
    if (!written) {
        TellNotSaved();
        return;
    }
    EndDialog(IDOK);
}

// Looks at the stored ZIP, not the box: one typed but never saved does not let the user cancel.
void CSetupGeneral::OnCancel() {
    if (m_settings->GetOriginZip().empty()) {
        TellOriginZipRequired();
        return;
    }
    EndDialog(IDCANCEL);
}
