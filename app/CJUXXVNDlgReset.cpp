// The reset for the next shipment and the package types.
#include "app/CJUXXVNDlg.h"
#include "app/ResetPlan.h"
#include "framework/Format.h"
#include "framework/StageClock.h"
#include "resources/MainDialogIds.h"

#include <vector>

namespace {

// Clears the main screen for the next shipment: the defaults are read from the settings, PlanReset
// turns them into a plan, and ApplyResetPlan carries the plan out. Remembered shipment state is
// cleared before any field is written, so a rating started by those writes finds nothing of the
// last shipment. Lists are refilled before service rows are ticked, unticked and enabled. The
// package type code fills its list from the settings and copies a chosen type's sizes into the
// dimension fields.
const int kEntryFields[] = {IDC_POUNDS, IDC_OUNCES, IDC_LENGTH, IDC_WIDTH, IDC_HEIGHT, IDC_INSURED_VALUE,
                            IDC_MAIL_CLASSES};

}  // namespace

void CJUXXVNDlg::ResetShipment(ResetRating rating) {
    fw::StageTimer stage("reset");
    ResetInputs in;
    in.defaultPounds = m_settings.GetDefaultPounds();
    in.defaultOunces = m_settings.GetDefaultOunces();
    in.defaultOption = m_settings.GetDefaultOption();
    in.shipFrom = m_settings.GetShipFrom();
    in.rememberDate = m_rememberDate != 0;
    ApplyResetPlan(PlanReset(in), rating);
}

void CJUXXVNDlg::ApplyResetPlan(const ResetPlan& plan, ResetRating rating) {
    m_zarvel.Reset();
    m_multiPackage = 0;
    m_customs.LoadDefaults();
    m_listIsInternational = 0;
    // Row 0 is a real row, so -1 stands for none.
    m_rememberedClassRow = -1;
    m_carrierService.clear();
    m_carrierCharge.clear();
    m_connectorNumber = 0;
    m_snapshot = ShipmentInputs();
    m_address.ClearAddress();

    // Nothing listens to these: held with the event's other writes.
    ShowItemText(IDC_SHIP_TO, "");
    ShowItemText(IDC_ORDER_NUMBER, "");
    ShowStatusBitmap(IDB_STATUS_NONE);
    for (int id : {IDC_ADDRESS_STATUS, IDC_ADDRESS_MESSAGE, IDC_RESIDENTIAL, IDC_RURAL}) ShowItemText(id, "");

    // The import that follows writes every entry field itself.
    const bool writeEntries = rating == ResetRating::Rate;
    if (writeEntries) {
        // Each write reports a change; the shipment is rated once, when all are made.
        m_ratingHeld = true;
        m_heldChanges = 0;
        SetItemText(IDC_POUNDS, plan.pounds);
        SetItemText(IDC_OUNCES, plan.ounces);
        for (int id : {IDC_LENGTH, IDC_WIDTH, IDC_HEIGHT}) SetItemText(id, "");
        m_ratingHeld = false;
        // Only changes reported during the hold count: if no write reported one, nothing is rated
        // here.
        if (m_heldChanges > 0) RateAllClasses();
    }
    ShowItemText(IDC_ZONE, "");
    CheckItem(IDC_LARGE_PACKAGE, false);
    CheckItem(IDC_NON_RECTANGULAR, false);

    FillMailClassList();
    FillServicesList();
    FillPackageTypes();
    // Must follow FillServicesList, which clears or remakes the rows and would lose ticks set
    // earlier.
    for (const auto& tick : plan.optionTicks) SetServiceCheck(tick.first, tick.second);

    // The extra entry is the last in the list. It goes before the lookup below so that it cannot
    // be matched, and clearing the flag keeps the next reset from deleting a regular entry.
    if (m_extraShipFrom) {
        m_shipFrom.DeleteString(m_shipFrom.GetCount() - 1);
        m_extraShipFrom = 0;
    }
    int shipFrom = m_shipFrom.FindStringExact(plan.shipFrom);
    // A name the list does not hold falls back to the first entry.
    if (shipFrom == CB_ERR) shipFrom = 0;
    if (m_shipFrom.GetCurSel() != shipFrom) m_shipFrom.SetCurSel(shipFrom);

    if (writeEntries) SetItemText(IDC_INSURED_VALUE, plan.insuredValue);
    ShowItemText(IDC_OPTIONS_TOTAL, "0.00");
    ShowTotals(0, false);

    // Runs after the planned ticks, so a service named in both ends unticked.
    for (const std::string& service : plan.untickedServices) SetServiceCheck(service, false);

    ShowPrintAllowed(false);
    EnableCommand(ID_TOOLS_CUSTOMS, false);

    for (const std::string& service : plan.availableServices) EnableServiceRow(service, true);

    EnableCommand(ID_TOOLS_EDIT_ADDRESS, true);
    EnableCommand(ID_TOOLS_SET_DATE, true);
    for (int id : kEntryFields) EnableItem(id, true);

    if (plan.resetDate) {
        m_daysAdvance = 0;
        ShowPostmarkDate();
    }
}

// A list that already holds these names only loses its selection, as it would
// by being filled anew.
void CJUXXVNDlg::FillPackageTypes() {
    std::vector<std::string> names = {"(None)"};
    for (int n = 1, count = m_settings.GetPackagingTypeCount(); n <= count; ++n)
        names.push_back(m_settings.GetPackagingType(n).Name);
    // The count is compared first, "(None)" included: with two types in the settings the list must
    // hold three entries. The names are then compared in order, up to the first difference.
    bool same = m_packageTypes.GetCount() == static_cast<int>(names.size());
    for (size_t n = 0; same && n < names.size(); ++n) same = m_packageTypes.GetItemText(static_cast<int>(n)) == names[n];
    if (same) {
        if (m_packageTypes.GetCurSel() != CB_ERR) m_packageTypes.SetCurSel(-1);
        return;
    }
    m_packageTypes.ResetContent();
    for (const std::string& name : names) m_packageTypes.AddString(name);
}

// "(None)" skips the lookup and keeps the zeroed type, so the three fields show 0.00. With no
// selection the name is empty and is still looked up.
void CJUXXVNDlg::OnPackageTypeChange() {
    int selected = m_packageTypes.GetCurSel();
    std::string name = selected == CB_ERR ? std::string() : m_packageTypes.GetItemText(selected);
    PackagingType type = {};
    if (name != "(None)") type = m_settings.FindPackagingType(name);
    SetItemText(IDC_LENGTH, fw::Format("%.2f", type.Length));
    SetItemText(IDC_WIDTH, fw::Format("%.2f", type.Width));
    SetItemText(IDC_HEIGHT, fw::Format("%.2f", type.Height));
}
