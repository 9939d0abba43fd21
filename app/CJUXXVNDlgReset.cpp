// The reset for the next shipment and the package types.
#include "app/CJUXXVNDlg.h"
#include "framework/Format.h"
#include "framework/StageClock.h"
#include "resources/MainDialogIds.h"

namespace {

const char* const kAccountableServices[] = {"Registered Mail", "Return Receipt", "Certified Mail",
                                            "Restricted Delivery", "Non Machinable"};

const char* const kServicesMadeAvailable[] = {
    "USPS Tracking/eDelCon",
    "Signature Confirmation",
    "Registered Mail",
    "Return Receipt",
    "Certified Mail",
    "Restricted Delivery",
    "Non Machinable",
    "Signature Required",
    "Saturday Delivery",
    "Sunday Delivery",
    "Holiday Delivery",
    "Adult Signature Required",
    "Adult Signature Restricted Delivery",
    "Priority Mail Express 10:30 Delivery",
    "Live Animals",
    "Live Animals, Day Old Poultry",
    "HazMat",
    "Cremated Remains",
    "Fragile Items",
    "Perishable Items",
};

const int kEntryFields[] = {IDC_POUNDS, IDC_OUNCES, IDC_LENGTH, IDC_WIDTH, IDC_HEIGHT, IDC_INSURED_VALUE,
                            IDC_MAIL_CLASSES};

}  // namespace

void CJUXXVNDlg::ResetShipment() {
    fw::StageTimer stage("reset");
    m_zarvel.Reset();
    m_multiPackage = 0;
    m_customs.LoadDefaults();
    m_listIsInternational = 0;
    m_rememberedClassRow = -1;
    m_carrierService.clear();
    m_carrierCharge.clear();
    m_connectorNumber = 0;
    m_snapshot = ShipmentInputs();
    m_address.ClearAddress();

    SetItemText(IDC_SHIP_TO, "");
    SetItemText(IDC_ORDER_NUMBER, "");
    ShowStatusBitmap(IDB_STATUS_NONE);
    for (int id : {IDC_ADDRESS_STATUS, IDC_ADDRESS_MESSAGE, IDC_RESIDENTIAL, IDC_RURAL}) SetItemText(id, "");

    SetItemText(IDC_POUNDS, fw::Format("%d", m_settings.GetDefaultPounds()));
    SetItemText(IDC_OUNCES, fw::Format("%d", m_settings.GetDefaultOunces()));
    for (int id : {IDC_LENGTH, IDC_WIDTH, IDC_HEIGHT, IDC_ZONE}) SetItemText(id, "");
    CheckItem(IDC_LARGE_PACKAGE, false);
    CheckItem(IDC_NON_RECTANGULAR, false);

    FillMailClassList();
    FillServicesList();
    FillPackageTypes();

    const std::string option = m_settings.GetDefaultOption();
    if (option == "USPS Tracking/eDelCon") {
        SetServiceCheck("USPS Tracking/eDelCon", true);
        SetServiceCheck("Signature Confirmation", false);
    } else if (option == "Signature Confirmation") {
        SetServiceCheck("Signature Confirmation", true);
        SetServiceCheck("USPS Tracking/eDelCon", false);
    } else {
        SetServiceCheck("USPS Tracking/eDelCon", false);
        SetServiceCheck("Signature Confirmation", false);
    }

    if (m_extraShipFrom) {
        m_shipFrom.DeleteString(m_shipFrom.GetCount() - 1);
        m_extraShipFrom = 0;
    }
    int shipFrom = m_shipFrom.FindStringExact(m_settings.GetShipFrom());
    m_shipFrom.SetCurSel(shipFrom == CB_ERR ? 0 : shipFrom);

    SetItemText(IDC_INSURED_VALUE, "0");
    SetItemText(IDC_OPTIONS_TOTAL, "0.00");
    ShowTotals(0, false);

    for (const char* service : kAccountableServices) SetServiceCheck(service, false);

    EnableCommand(ID_TOOLS_PRINT, false);
    EnableCommand(ID_TOOLS_CUSTOMS, false);
    EnableItem(IDC_PROCESS_SHIPMENT, false);

    for (const char* service : kServicesMadeAvailable) EnableServiceRow(service, true);

    EnableCommand(ID_TOOLS_EDIT_ADDRESS, true);
    EnableCommand(ID_TOOLS_SET_DATE, true);
    for (int id : kEntryFields) EnableItem(id, true);

    if (!m_rememberDate) {
        m_daysAdvance = 0;
        ShowPostmarkDate();
    }
}

void CJUXXVNDlg::FillPackageTypes() {
    m_packageTypes.ResetContent();
    m_packageTypes.AddString("(None)");
    for (int n = 1, count = m_settings.GetPackagingTypeCount(); n <= count; ++n)
        m_packageTypes.AddString(m_settings.GetPackagingType(n).Name);
}

void CJUXXVNDlg::OnPackageTypeChange() {
    int selected = m_packageTypes.GetCurSel();
    std::string name = selected == CB_ERR ? std::string() : m_packageTypes.GetItemText(selected);
    PackagingType type = {};
    if (name != "(None)") type = m_settings.FindPackagingType(name);
    SetItemText(IDC_LENGTH, fw::Format("%.2f", type.Length));
    SetItemText(IDC_WIDTH, fw::Format("%.2f", type.Width));
    SetItemText(IDC_HEIGHT, fw::Format("%.2f", type.Height));
}
