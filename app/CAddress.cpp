/*
 * Checks the ship-to address against the label web service and keeps the outcome in the address's
 * own validation result. Validate runs the steps in order: credentials, request, send, then a
 * branch on the reply's status. The steps share the reply held by m_client and the stored result,
 * which each one reads, hands to a reply function and stores back. UseValidatedAddress later takes
 * its lines from that same reply.
 */
#include "app/CAddress.h"

CAddress::CAddress() { ClearAddress(); }

CAddress::~CAddress() = default;

AddressRecord CAddress::TypedRecord() const {
    AddressRecord typed;
    typed.Name = GetName();
    typed.Company = GetCompany();
    typed.Address1 = GetAddress1();
    typed.Address2 = GetAddress2();
    typed.City = GetCity();
    typed.State = GetState();
    typed.PostalCode = GetPostalCode();
    typed.Zip4 = GetZip4();
    return typed;
}

bool CAddress::EnsureValidationCredentials() { return m_client.EnsureCredentials(m_accountId, m_passPhrase); }

void CAddress::PrepareValidationRequest() { m_client.PrepareRequest(TypedRecord()); }

void CAddress::AcceptValidatedAddress() {
    AddressValidationResult result = GetValidationResult();
    AcceptValidatedReply(m_client.GetServiceReply(), result);
    SetValidationResult(result);
    CompareWithValidated();
}

void CAddress::CompareWithValidated() {
    AddressValidationResult result = GetValidationResult();
    CompareWithValidatedReply(m_client.GetServiceReply(), TypedRecord(), IsMilitary() != 0, result);
    SetValidationResult(result);
}

void CAddress::HandleStreetNotVerified() {
    AddressValidationResult result = GetValidationResult();
    HandleStreetNotVerifiedReply(m_client.GetServiceReply(), IsMilitary() != 0, result);
    SetValidationResult(result);
}

// A result belongs to the address it was asked for: nothing of an earlier
// answer survives a validation that got none.
bool CAddress::Validate() {
    SetValidationResult(AddressValidationResult());
    if (!EnsureValidationCredentials()) return false;
    PrepareValidationRequest();
    if (!m_client.Send()) return false;
    const AddressServiceReply& reply = m_client.GetServiceReply();
    AddressValidationResult result;
    result.StatusCode = reply.Status;
    if (reply.Status == 31 || reply.Status == 32) {
        // Stored before the call because AcceptValidatedAddress starts from the stored result,
        // which would otherwise still be the blank one without this status.
        SetValidationResult(result);
        AcceptValidatedAddress();
        return true;
    }
    // Any other status, 21 included, is still an answer: it gives result X with the service's
    // message, and Validate returns true.
    result.ResultCode = "X";
    result.ResultMessage = reply.StatusMessage;
    SetValidationResult(result);
    if (reply.Status == 21) HandleStreetNotVerified();
    return true;
}

void CAddress::UseValidatedAddress() {
    if (GetValidationResult().AddressMatch != 1) return;
    const AddressServiceReply& reply = m_client.GetServiceReply();
    TakeLinesAsGiven(reply.Address.Address1, reply.Address.Address2, reply.Address.Address3, reply.Address.City,
                     reply.Address.State, reply.Address.PostalCode, reply.Address.Zip4);
}
