/*
 * Moves the five reference keys and the legacy flag between the settings and the dialog through
 * m_record. The control ids in the constructor, the keys from LoadRecord and the indexes in
 * SaveRecord share one order, so a change to one needs the same change in the others.
 */
#include "setup/CConfigureFdxDlg.h"

#include "foundation/CSettings.h"
#include "resources/IntegrationSetupDialogIds.h"

CConfigureFdxDlg::CConfigureFdxDlg(CSettings* settings, HWND parent)
    : CarrierReferenceDialog(IDD_CONFIGURE_FDX, settings, parent,
                             {IDC_FDX_DEPARTMENT_NOTES, IDC_FDX_CUSTOMER_REFERENCE, IDC_FDX_PO_NUMBER,
                              IDC_FDX_INVOICE_NUMBER, IDC_FDX_SHIPMENT_ID}) {}

CarrierReferenceDialog::Keys CConfigureFdxDlg::LoadRecord() {
    m_settings->LoadFdxConnector();
    m_record = m_settings->GetFdxConnector();
    return {m_record.DepartmentNotes, m_record.CustomerReference, m_record.PONumber, m_record.InvoiceNumber,
            m_record.ShipmentID};
}

// The flag is a check box rather than a key, so it travels outside Keys; any non-zero value shows
// as ticked.
void CConfigureFdxDlg::ShowMore() { CheckItem(IDC_FDX_LEGACY, m_record.UseLegacyIntegration != 0); }

bool CConfigureFdxDlg::SaveRecord(const Keys& keys) {
    CopyKey(m_record.DepartmentNotes, keys[0]);
    CopyKey(m_record.CustomerReference, keys[1]);
    CopyKey(m_record.PONumber, keys[2]);
    CopyKey(m_record.InvoiceNumber, keys[3]);
    CopyKey(m_record.ShipmentID, keys[4]);
    m_record.UseLegacyIntegration = IsItemChecked(IDC_FDX_LEGACY) ? 1 : 0;
    m_settings->SetFdxConnector(m_record);
    return m_settings->SaveFdxConnector();
}
