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
    // (SetValidationResult). False when no answer was had; the result then
    // stays as it was.
    bool Validate();
    // Replaces the typed address by the validated one.
    void UseValidatedAddress();

private:
    AddressServiceClient m_client;
    std::string m_accountId;
    std::string m_passPhrase;
};
