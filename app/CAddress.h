#pragma once
// The shipping screen's ship-to address: the shared address model plus its
// validation through the label web service. The main dialog owns one for
// the life of its window; raters, the label job and every other reader take
// it as the CShipToAddress it is.
#include "app/AddressServiceClient.h"
#include "foundation/CShipToAddress.h"

#include <string>

class CAddress : public CShipToAddress {
public:
    CAddress();
    ~CAddress() override;

    // The credentials the next validation sends, stored as given.
    void SetAccountId(const std::string& text) { m_accountId = text; }
    void SetPassPhrase(const std::string& text) { m_passPhrase = text; }

    // Asks the label web service about the address and keeps its answer
    // (SetValidationResult). Every call first forgets the last result, so
    // false (no credentials, no usable answer) leaves the address unvalidated.
    bool Validate();
    // Replaces the typed address by the validated one when this address's
    // own result found a match.
    void UseValidatedAddress();

    // The steps of Validate.
    // False when the address has no account id or no pass phrase; the client
    // keeps the first complete pair it was given.
    bool EnsureValidationCredentials();
    // Clears the client and fills its request from the typed address.
    void PrepareValidationRequest();
    // Status 31 or 32: the validated block, lines and flags, then the comparison.
    void AcceptValidatedAddress();
    void CompareWithValidated();
    // Status 21: the service may still have found city, state and ZIP valid.
    void HandleStreetNotVerified();

private:
    AddressRecord TypedRecord() const;

    AddressServiceClient m_client;
    std::string m_accountId;
    std::string m_passPhrase;
};
