// The order lookup: by the customer's database straight into the screen, or
// by a request file the XML lookup program answers with an exchange file.
#include "app/CJUXXVNDlg.h"
#include "framework/Format.h"
#include "framework/Seams.h"
#include "integration/LookupRequestFile.h"
#include "integration/LookupScreenValues.h"
#include "resources/MainDialogIds.h"

#include <cmath>

namespace {

const char kLookupShipFrom[] = "Use lookup address";
const int kXmlLookup = 2;

}  // namespace

void CJUXXVNDlg::OnLookup() {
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

    m_importing = 1;
    const std::string mailClass = m_lookup.GetMailClass();
    m_zarvel.SetReferenceID(order);
    m_zarvel.SetCostCenter(m_lookup.GetGroupCode());
    const std::string value = m_lookup.GetValue();
    if (!value.empty()) SetItemText(IDC_INSURED_VALUE, value);
    m_zarvel.SetDescription(m_lookup.GetDescription());
    SetItemText(IDC_LENGTH, m_lookup.GetLength());
    SetItemText(IDC_WIDTH, m_lookup.GetWidth());
    SetItemText(IDC_HEIGHT, m_lookup.GetHeight());

    const std::string weight = m_lookup.GetWeight();
    if (!weight.empty()) {
        const double ounces = lookupscreen::WeightOunces(weight, m_lookup.GetWeightIsInPounds());
        const double rest = std::fmod(ounces, 16.0);
        SetItemText(IDC_POUNDS, fw::Format("%d", static_cast<int>(ounces / 16)));
        SetItemText(IDC_OUNCES, fw::Format("%0.2f", rest < 0 ? 0.0 : rest));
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
    bool anyReturnLine = false;
    for (const std::string& line : returnAddress) anyReturnLine = anyReturnLine || !line.empty();
    if (anyReturnLine) {
        // The reset before has removed an earlier lookup's entry.
        m_shipFrom.AddString(kLookupShipFrom);
        m_extraShipFrom = 1;
        m_shipFrom.SetCurSel(m_shipFrom.GetCount() - 1);
    }
    const std::string stamps[10] = {m_lookup.GetRubberStamp1(), m_lookup.GetRubberStamp2(), m_lookup.GetRubberStamp3(),
                                    m_lookup.GetRubberStamp4(), m_lookup.GetRubberStamp5(), m_lookup.GetRubberStamp6(),
                                    m_lookup.GetRubberStamp7(), m_lookup.GetRubberStamp8(), m_lookup.GetRubberStamp9(),
                                    m_lookup.GetRubberStamp10()};
    for (int n = 1; n <= 10; ++n) m_zarvel.SetRubberStamp(stamps[n - 1], n);

    switch (lookupscreen::TrackingTicksFor(m_lookup.GetTrackingType())) {
    case lookupscreen::TrackingTicks::UspsTracking:
        SetServiceCheck("USPS Tracking/eDelCon", true);
        SetServiceCheck("Signature Confirmation", false);
        OnServiceToggled("USPS Tracking/eDelCon");
        break;
    case lookupscreen::TrackingTicks::SignatureConfirmation:
        SetServiceCheck("USPS Tracking/eDelCon", false);
        SetServiceCheck("Signature Confirmation", true);
        OnServiceToggled("Signature Confirmation");
        break;
    case lookupscreen::TrackingTicks::None:
        SetServiceCheck("USPS Tracking/eDelCon", false);
        SetServiceCheck("Signature Confirmation", false);
        break;
    case lookupscreen::TrackingTicks::Unchanged:
        break;
    }

    ShowAddressStatus();
    m_importing = 0;
    RateAllClasses();

    if (!mailClass.empty()) {
        const int row = FindAndSelectClass(lookupscreen::MailClassRowName(mailClass));
        if (row >= 0) m_rememberedClassRow = row;
    }
}
