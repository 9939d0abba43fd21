// The order lookup: by the customer's database straight into the screen, or
// by a request file the XML lookup program answers with an exchange file.
#include "app/CJUXXVNDlg.h"
#include "app/LookupFillPlan.h"
#include "framework/Seams.h"
#include "integration/LookupRequestFile.h"
#include "integration/LookupScreenValues.h"
#include "resources/MainDialogIds.h"

namespace {

// Clears the shipment and fills it again from an order number, or writes a request file and stops
// there when the mode is kXmlLookup. In the direct case the values read from m_lookup are first
// turned into a plan by PlanLookupFill, then go to the screen items, m_address and m_zarvel. The
// order of steps matters: the order number is saved before the reset, and rating comes after the
// fill and before the class row is chosen.
const char kLookupShipFrom[] = "Use lookup address";
const int kXmlLookup = 2;

}  // namespace

void CJUXXVNDlg::OnLookup() {
    // Read before ResetShipment, then put back, so the number survives the reset.
    const std::string order = GetItemText(IDC_ORDER_NUMBER);
    ResetShipment();
    SetItemText(IDC_ORDER_NUMBER, order);

    if (m_settings.GetLookupMode() == kXmlLookup) {
        // The answer comes back later as an exchange file; a file that cannot
        // be written is not reported.
        WriteLookupRequest(m_settings.GetLookupXmlPath(), order);
        return;
    }
    if (!m_lookup.LookupOdbc(order)) {
        fw::ShowMessage(m_hwnd, m_lookup.GetErrorText(), "Lookup", MB_OK | MB_ICONINFORMATION);
        return;
    }

    // Stays 1 for the whole fill and returns to 0 before RateAllClasses. A failed lookup has
    // already returned by here, so it can't leave the flag set.
    m_importing = 1;
    LookupOrderFields fields;
    fields.mailClass = m_lookup.GetMailClass();
    fields.value = m_lookup.GetValue();
    fields.length = m_lookup.GetLength();
    fields.width = m_lookup.GetWidth();
    fields.height = m_lookup.GetHeight();
    fields.weight = m_lookup.GetWeight();
    fields.weightInPounds = m_lookup.GetWeightIsInPounds();
    fields.trackingType = m_lookup.GetTrackingType();
    const LookupFillPlan plan = PlanLookupFill(fields);

    m_zarvel.SetReferenceID(order);
    m_zarvel.SetCostCenter(m_lookup.GetGroupCode());
    // An empty planned value leaves the field as the reset left it; the dimensions below are
    // written even when empty.
    if (!plan.insuredValue.empty()) SetItemText(IDC_INSURED_VALUE, plan.insuredValue);
    m_zarvel.SetDescription(m_lookup.GetDescription());
    SetItemText(IDC_LENGTH, plan.length);
    SetItemText(IDC_WIDTH, plan.width);
    SetItemText(IDC_HEIGHT, plan.height);
    if (plan.setWeight) {
        SetItemText(IDC_POUNDS, plan.pounds);
        SetItemText(IDC_OUNCES, plan.ounces);
    }

    m_address.SetName(lookupscreen::RecipientName(m_lookup.GetToName(), m_lookup.GetToLastName()));
    m_address.SetCompany(m_lookup.GetToCompany());
    m_address.SetAddress1(m_lookup.GetToAddress1());
    m_address.SetAddress2(m_lookup.GetToAddress2());
    m_address.SetAddress3(m_lookup.GetToAddress3());
    m_address.SetAddress4(m_lookup.GetToAddress4());
    m_address.SetCity(m_lookup.GetToCity());
    m_address.SetState(m_lookup.GetToState());
    m_address.SetCountry(m_lookup.GetToCountry());
    m_address.SetEmail(m_lookup.GetToEmail());
    m_address.SetPhone(m_lookup.GetToPhone());
    std::string postalCode, zip4;
    // The one postal code text is split into two parts, which the address keeps separately.
    lookupscreen::SplitPostalCode(m_lookup.GetToPostalCode(), postalCode, zip4);
    m_address.SetPostalCode(postalCode);
    m_address.SetZip4(zip4);

    const std::string returnAddress[6] = {m_lookup.GetReturnAddress1(), m_lookup.GetReturnAddress2(),
                                          m_lookup.GetReturnAddress3(), m_lookup.GetReturnAddress4(),
                                          m_lookup.GetReturnAddress5(), m_lookup.GetReturnAddress6()};
    m_zarvel.SetReturnAddress1(returnAddress[0]);
    m_zarvel.SetReturnAddress2(returnAddress[1]);
    m_zarvel.SetReturnAddress3(returnAddress[2]);
    m_zarvel.SetReturnAddress4(returnAddress[3]);
    m_zarvel.SetReturnAddress5(returnAddress[4]);
    m_zarvel.SetReturnAddress6(returnAddress[5]);
    // One line with text among the six is enough to offer the lookup's own return address.
    bool anyReturnLine = false;
    for (const std::string& line : returnAddress) anyReturnLine = anyReturnLine || !line.empty();
    if (anyReturnLine) {
        // The reset before has removed an earlier lookup's entry.
        m_shipFrom.AddString(kLookupShipFrom);
        // Tells OnSetupShipFrom that the last entry of the list is not from the settings and has
        // to be carried over when the list is rebuilt.
        m_extraShipFrom = 1;
        m_shipFrom.SetCurSel(m_shipFrom.GetCount() - 1);
    }
    const std::string stamps[10] = {m_lookup.GetRubberStamp1(), m_lookup.GetRubberStamp2(), m_lookup.GetRubberStamp3(),
                                    m_lookup.GetRubberStamp4(), m_lookup.GetRubberStamp5(), m_lookup.GetRubberStamp6(),
                                    m_lookup.GetRubberStamp7(), m_lookup.GetRubberStamp8(), m_lookup.GetRubberStamp9(),
                                    m_lookup.GetRubberStamp10()};
    // Stamps are numbered from 1 and the array from 0, so stamp 10 comes from stamps[9].
    for (int n = 1; n <= 10; ++n) m_zarvel.SetRubberStamp(stamps[n - 1], n);

    ApplyServiceSteps(plan.trackingSteps);

    ShowAddressStatus();
    m_importing = 0;
    RateAllClasses();

    if (!plan.classRow.empty()) {
        const int row = FindAndSelectClass(plan.classRow);
        // A class that is not found gives a negative row, and the remembered row then stays as it
        // was.
        if (row >= 0) m_rememberedClassRow = row;
    }
}
