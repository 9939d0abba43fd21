#pragma once
// The ship-to address of one shipment as every subsystem reads it: the
// fifteen texts, the country normalised for rating, the questions asked of it
// (international, military, territory) and what the last address validation
// said. The shipping screen's CAddress adds the validation client on top;
// the raters and the label job take this part, so they need nothing above
// them. A value: copies are independent.
#include "foundation/AddressValidationResult.h"

#include <string>

class CShipToAddress {
public:
    CShipToAddress() = default;
    virtual ~CShipToAddress();

    // ---- The texts (copies, never references into the object) ----
    std::string GetCompany() const { return m_company; }
    std::string GetName() const { return m_name; }
    std::string GetAddress1() const { return m_address[0]; }
    std::string GetAddress2() const { return m_address[1]; }
    std::string GetAddress3() const { return m_address[2]; }
    std::string GetAddress4() const { return m_address[3]; }
    std::string GetCity() const { return m_city; }
    std::string GetState() const { return m_state; }
    std::string GetPostalCode() const { return m_postalCode; }
    std::string GetZip4() const { return m_zip4; }
    std::string GetPhone() const { return m_phone; }
    std::string GetEmail() const { return m_email; }
    std::string GetCountryEntered() const { return m_countryEntered; }
    std::string GetRateCountry() const { return m_rateCountry; }
    std::string GetSubRegion() const { return m_subRegion; }

    // Each stored trimmed of white space at both ends.
    void SetCompany(const std::string& text);
    void SetName(const std::string& text);
    void SetAddress1(const std::string& text);
    void SetAddress2(const std::string& text);
    void SetAddress3(const std::string& text);
    void SetAddress4(const std::string& text);
    void SetCity(const std::string& text);
    void SetState(const std::string& text);
    void SetPostalCode(const std::string& text);
    void SetZip4(const std::string& text);
    void SetPhone(const std::string& text);
    void SetEmail(const std::string& text);
    // Keeps the text as entered (trimmed), sets rate country and sub-region
    // from it, and decides whether the address is international.
    void SetCountry(const std::string& text);

    // Empties the texts, the flags and the validation result.
    void ClearAddress();

    // ---- Questions ----
    // A rate country other than the United States; an empty one is domestic.
    int IsInternational() const { return m_international; }
    // APO, FPO or DPO with AE, AP or AA.
    int IsMilitary() const;
    // American Samoa, Guam, Micronesia, the Northern Marianas, Marshall Islands.
    int IsUsTerritory() const;
    // Company, name and address lines each on a line of their own, then
    // "City, ST 12345-6789"; no line break at the end.
    std::string FormatAddressBlock() const;

    // ---- The last validation ----
    void SetValidationResult(const AddressValidationResult& result);
    const AddressValidationResult& GetValidationResult() const { return m_validation; }
    std::string GetResultCode() const { return m_validation.ResultCode; }
    std::string GetResultMessage() const { return m_validation.ResultMessage; }
    // The validated block when there is one, else the typed address's block.
    std::string GetValidatedBlock() const;
    int IsResidential() const { return m_validation.Residential; }
    // Rural delivery: nothing in the system sets it.
    int IsRural() const { return m_rural; }

protected:
    // The validated address's lines as the service wrote them, untrimmed.
    void TakeLinesAsGiven(const std::string& address1, const std::string& address2, const std::string& address3,
                          const std::string& city, const std::string& state, const std::string& postalCode,
                          const std::string& zip4);

private:
    AddressValidationResult m_validation;
    int m_rural = 0;
    int m_international = 0;
    std::string m_company;
    std::string m_name;
    std::string m_address[4];
    std::string m_city;
    std::string m_state;
    std::string m_postalCode;
    std::string m_zip4;
    std::string m_rateCountry;
    std::string m_subRegion;
    std::string m_countryEntered;
    std::string m_phone;
    std::string m_email;
};
