// The print permission on the screen: one rule for the button, the menu
// item, the tool-bar button and Ctrl+P, asked again by the print itself; and
// what a running print holds off.
#include "app/CJUXXVNDlg.h"
#include "foundation/DebugLog.h"
#include "framework/Seams.h"
#include "resources/MainDialogIds.h"

PrintPermissionInputs CJUXXVNDlg::ReadPrintPermission(const ShipmentInputs& in, const std::string& mailClass,
                                                      const std::string& rate) const {
    PrintPermissionInputs permission;
    permission.printing = m_printing;
    permission.mailClass = mailClass;
    permission.rate = rate;
    permission.international = m_address.IsInternational() != 0;
    permission.validateAddress = m_settings.GetValidateAddress() != 0;
    permission.ignoreAddressResults = m_settings.GetIgnoreAddressResults() != 0;
    permission.addressResult = m_address.GetResultCode();
    permission.largePackage = in.largePackage;
    permission.anyDimensionZero = in.AnyDimensionZero();
    return permission;
}

void CJUXXVNDlg::ShowPrintAllowed(bool allowed) {
    EnableCommand(ID_TOOLS_PRINT, allowed);
    EnableItem(IDC_PROCESS_SHIPMENT, allowed);
}

// While a print runs, the boxes on its road are owned by the screen, so only
// a posted command can reach it: every command but the hand-offs (which wait
// for the idle screen themselves) and the fields' own changes is held off.
bool CJUXXVNDlg::IsHeldOffByPrint(void (CJUXXVNDlg::*handler)()) const {
    if (!m_printing) return false;
    return handler != &CJUXXVNDlg::OnInputCommand && handler != &CJUXXVNDlg::OnScaleWeight &&
           handler != &CJUXXVNDlg::OnShipmentFieldChanged && handler != &CJUXXVNDlg::OnInsuredValueChanged &&
           handler != &CJUXXVNDlg::OnPackageTypeChange;
}

std::string CJUXXVNDlg::PrintedOrder() const {
    const std::string& reference = m_zarvel.GetReferenceID();
    return reference.empty() ? GetItemText(IDC_ORDER_NUMBER) : reference;
}
