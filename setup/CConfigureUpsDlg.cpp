/*
 * Moves five reference keys between the settings and the dialog through m_record. Position ties
 * the parts together: the third control id, the third key loaded and keys[2] all belong to
 * Reference3.
 */
#include "setup/CConfigureUpsDlg.h"

#include "foundation/CSettings.h"
#include "resources/IntegrationSetupDialogIds.h"

CConfigureUpsDlg::CConfigureUpsDlg(CSettings* settings, HWND parent)
    : CarrierReferenceDialog(IDD_CONFIGURE_UPS, settings, parent,
                             {IDC_UPS_REFERENCE1, IDC_UPS_REFERENCE2, IDC_UPS_REFERENCE3, IDC_UPS_REFERENCE4,
                              IDC_UPS_REFERENCE5}) {}

CarrierReferenceDialog::Keys CConfigureUpsDlg::LoadRecord() {
    m_settings->LoadUpsConnector();
    // The whole record is kept, not just the keys, because SaveRecord hands it back whole and
    // fields without a control must survive.
    m_record = m_settings->GetUpsConnector();
    return {m_record.Reference1, m_record.Reference2, m_record.Reference3, m_record.Reference4,
            m_record.Reference5};
}

bool CConfigureUpsDlg::SaveRecord(const Keys& keys) {
    CopyKey(m_record.Reference1, keys[0]);
    CopyKey(m_record.Reference2, keys[1]);
    CopyKey(m_record.Reference3, keys[2]);
    CopyKey(m_record.Reference4, keys[3]);
    CopyKey(m_record.Reference5, keys[4]);
    m_settings->SetUpsConnector(m_record);
    return m_settings->SaveUpsConnector();
}
