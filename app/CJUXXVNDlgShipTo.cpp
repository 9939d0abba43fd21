// The ship-to address on screen: its edit dialog and its validation status.
#include "app/CEditAddress.h"
#include "app/CJUXXVNDlg.h"
#include "resources/MainDialogIds.h"

#include <windows.h>

namespace {

// Lets the operator edit the ship-to address and shows the outcome of its validation.
// OnEditAddress runs the dialog on m_address itself, then refreshes the status and rates again.
// ShowAddressStatus either blanks the status fields or validates the address and turns the result
// code into a picture and the message into a short text.
struct StatusPicture {
    const char* code;
    int bitmap;
};

const StatusPicture kStatusPictures[] = {
    {"2", IDB_STATUS_STREET}, {"3", IDB_STATUS_CITY_STATE_ZIP}, {"X", IDB_STATUS_NO_MATCH}, {"OK", IDB_STATUS_MATCH}};

// The match is exact, and a code outside the table gets the same picture as no status.
int StatusBitmapOf(const std::string& code) {
    for (const StatusPicture& picture : kStatusPictures)
        if (code == picture.code) return picture.bitmap;
    return IDB_STATUS_NONE;
}

// The service's own diagnostics are not for the screen: the sentence before
// them is shown alone.
std::string ShortResultMessage(const std::string& message) {
    for (const char* phrase : {"Exception with code", "Error encountered"}) {
        const size_t at = message.find(phrase);
        // Drops the phrase, what follows it and the one character before it: "No match. Error
        // encountered" has the phrase at 10 and leaves the nine characters "No match.". A phrase
        // at 0 leaves nothing.
        if (at != std::string::npos) return at == 0 ? std::string() : message.substr(0, at - 1);
    }
    return message;
}

}  // namespace

void CJUXXVNDlg::OnEditAddress() {
    SetBusy();
    CEditAddress dialog(m_address, m_hwnd);
    dialog.DoModal();
    ShowAddressStatus();
    // Rates however the dialog was closed, as its result is not looked at.
    RateAllClasses();
    SetClear();
}

void CJUXXVNDlg::EditShipToAddress() { OnEditAddress(); }

void CJUXXVNDlg::ShowAddressStatus() {
    const bool validate =
        m_settings.GetValidateAddress() && !m_address.GetPostalCode().empty() && !m_address.IsInternational();
    if (!validate) {
        ShowStatusBitmap(IDB_STATUS_NONE);
        for (int id : {IDC_ADDRESS_STATUS, IDC_ADDRESS_MESSAGE, IDC_RESIDENTIAL, IDC_RURAL}) ShowItemText(id, "");
        ShowItemText(IDC_SHIP_TO, m_address.FormatAddressBlock());
        return;
    }
    // The account and pass phrase are set ahead of Validate on each call, so changed settings take
    // effect at once.
    m_address.SetAccountId(m_settings.GetAddressSerialNumber());
    m_address.SetPassPhrase(m_settings.GetAddressPassphrase());
    m_address.Validate();
    const std::string code = m_address.GetResultCode();
    ShowItemText(IDC_ADDRESS_STATUS, code);
    ShowStatusBitmap(StatusBitmapOf(code));
    ShowItemText(IDC_ADDRESS_MESSAGE, ShortResultMessage(m_address.GetResultMessage()));
    ShowItemText(IDC_RESIDENTIAL, m_address.IsResidential() ? "Residential" : "");
    ShowItemText(IDC_RURAL, m_address.IsRural() ? "Rural" : "");
    ShowItemText(IDC_SHIP_TO, m_address.GetValidatedBlock());
    // Comes last, after the results have been read from the address for the screen.
    if (m_settings.IsAutoUpdateVerifiedAddress()) m_address.UseValidatedAddress();
}
