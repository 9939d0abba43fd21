#include "app/CAddress.h"

CAddress::CAddress() { ClearAddress(); }

CAddress::~CAddress() = default;

// The request, the reply and their reading belong to the validation client.
bool CAddress::Validate() {
    AddressRecord typed;
    typed.Name = GetName();
    typed.Company = GetCompany();
    typed.Address1 = GetAddress1();
    typed.Address2 = GetAddress2();
    typed.City = GetCity();
    typed.State = GetState();
    typed.PostalCode = GetPostalCode();
    typed.Zip4 = GetZip4();
    AddressValidationResult result;
    if (!m_client.Validate(typed, IsMilitary() != 0, m_accountId, m_passPhrase, result)) return false;
    SetValidationResult(result);
    return true;
}

void CAddress::UseValidatedAddress() {
    const AddressServiceReply& reply = m_client.GetServiceReply();
    if (reply.AddressMatch != 1) return;
    SetAddress1(reply.Address.Address1);
    SetAddress2(reply.Address.Address2);
    SetAddress3(reply.Address.Address3);
    SetCity(reply.Address.City);
    SetState(reply.Address.State);
    SetPostalCode(reply.Address.PostalCode);
    SetZip4(reply.Address.Zip4);
}
