/*
 * Turns a changed charges text on the carrier's screen into one handed-over shipment. Poll reads
 * the text and then leaves it alone, retries a failed write through Hand, or has ReadShipment
 * fetch the recipient from the popup. The captured text moves on only after a successful write or
 * a read that found nothing to send, so unfinished work is taken up again by a later poll.
 */
#include "connectors/CClippership.h"

#include "connectors/DeviceWaits.h"
#include "framework/Seams.h"

namespace {

const char kChargesControl[] = "Text704";
const char kChargesPrefix[] = "Charges:";
const char kPopupTitle[] = "Ship To Name & Address";
const DWORD kBeforeKeyMs = 200;

}  // namespace

CClippership::CClippership() {
    m_connectorNumber = Number;
    m_WindowTitle = "Clippership";
}

CClippership::~CClippership() = default;

int CClippership::Poll(int lastConnector) {
    if (!Start()) return lastConnector;
    ReadControl(m_charges, kChargesControl);
    // The size less one leaves out the terminating null, so exactly the 8 characters of the prefix
    // are compared.
    if (m_charges.compare(0, sizeof kChargesPrefix - 1, kChargesPrefix) != 0) {
        Stop();
        return lastConnector;  // no rated shipment on screen
    }
    // After another connector was active this test fails even for the same text, so the shipment
    // on screen is read afresh.
    if (lastConnector == Number && m_charges == m_capturedCharges) {
        // nothing changed
    } else if (lastConnector == Number && m_writePending && m_charges == m_attemptCharges) {
        Hand();  // the shipment read before still waits to be handed over
    } else {
        if (lastConnector != Number) m_popupAttempts = 0;  // the operator came back: try afresh
        ClearLastSent();
        ClearCurrent();
        ReadShipment();
    }
    Stop();
    return Number;
}

void CClippership::ReadShipment() {
    if (m_charges != m_attemptCharges) {
        m_attemptCharges = m_charges;
        m_popupAttempts = 0;
    }
    // A popup that never comes is not asked for again and again.
    if (m_popupAttempts >= MaxPopupAttempts) return;
    // Counted before the key is sent, so a failed key press or a missing popup uses up an attempt
    // too. A failed write does not, as Poll retries it without the popup.
    ++m_popupAttempts;
    // Until the popup has been read there is no complete record, and a flag left set would make
    // the next poll hand over a blank one.
    m_writePending = false;

    fw::Pause(kBeforeKeyMs);
    if (!SendKeys("{f9}")) return;
    if (!WaitForPopupTitle(kPopupTitle, GetDeviceWaits().popupSeconds)) return;

    std::string cityLine;
    const struct {
        std::string* field;
        const char* name;
    } controls[] = {
        {&m_current.Company, "Edit501"},  {&m_current.Name, "Edit503"},     {&m_current.Address1, "Edit504"},
        {&m_current.Address2, "Edit505"}, {&m_current.Address3, "Edit506"}, {&cityLine, "Edit507"},
        {&m_current.PostalCode, "Edit508"}, {&m_current.Phone, "Edit509"},  {&m_current.Country, "Edit510"},
    };
    for (const auto& control : controls) ReadControl(*control.field, control.name);
    SetControl("Button701");  // closes the popup
    SplitAddress(cityLine, m_current);
    // Poll cleared the last-sent copy just before, so on that path the comparison is with a blank
    // record.
    if (HasChanged())
        Hand();
    else
        m_capturedCharges = m_charges;
}

void CClippership::Hand() {
    // The charges text counts as handled only once its shipment was written.
    m_writePending = !WriteRateRequest();
    if (m_writePending) return;
    RememberSent();
    m_capturedCharges = m_attemptCharges;
}

void CClippership::SplitAddress(const std::string& cityLine, ShipmentRecord& record) {
    record.City = CConnector::CityFromCityState(cityLine);
    record.State = CConnector::StateFromCityState(cityLine);
    // "12345-6789" leaves 12345 as the postal code and 6789 as the extension; without a hyphen
    // neither field is touched.
    const size_t hyphen = record.PostalCode.find('-');
    if (hyphen != std::string::npos) {
        record.Zip4 = record.PostalCode.substr(hyphen + 1);
        record.PostalCode.erase(hyphen);
    }
}
