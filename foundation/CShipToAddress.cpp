/*
 * Keeps the texts of one ship-to address and answers questions from them. The setters trim what
 * they are given, while TakeLinesAsGiven stores its texts untouched. SetCountry sets the rate
 * country, the sub-region and the international flag together, and IsUsTerritory relies on that
 * sub-region. The validation result lies beside the typed texts, and changing a text does not
 * reset it; GetValidatedBlock chooses between the two.
 */
#include "foundation/CShipToAddress.h"

#include "foundation/NormaliseCountryName.h"
#include "foundation/TextCase.h"
#include "foundation/TextTrim.h"

CShipToAddress::~CShipToAddress() = default;

// Replaces three address lines, city, state and both postal parts. Company, name, the fourth
// address line, country, phone and email keep their values.
void CShipToAddress::TakeLinesAsGiven(const std::string& address1, const std::string& address2,
                                      const std::string& address3, const std::string& city, const std::string& state,
                                      const std::string& postalCode, const std::string& zip4) {
    m_address[0] = address1;
    m_address[1] = address2;
    m_address[2] = address3;
    m_city = city;
    m_state = state;
    m_postalCode = postalCode;
    m_zip4 = zip4;
}

void CShipToAddress::SetCompany(const std::string& text) { m_company = TrimWhiteSpace(text); }
void CShipToAddress::SetName(const std::string& text) { m_name = TrimWhiteSpace(text); }
void CShipToAddress::SetAddress1(const std::string& text) { m_address[0] = TrimWhiteSpace(text); }
void CShipToAddress::SetAddress2(const std::string& text) { m_address[1] = TrimWhiteSpace(text); }
void CShipToAddress::SetAddress3(const std::string& text) { m_address[2] = TrimWhiteSpace(text); }
void CShipToAddress::SetAddress4(const std::string& text) { m_address[3] = TrimWhiteSpace(text); }
void CShipToAddress::SetCity(const std::string& text) { m_city = TrimWhiteSpace(text); }
void CShipToAddress::SetState(const std::string& text) { m_state = TrimWhiteSpace(text); }
void CShipToAddress::SetPostalCode(const std::string& text) { m_postalCode = TrimWhiteSpace(text); }
void CShipToAddress::SetZip4(const std::string& text) { m_zip4 = TrimWhiteSpace(text); }
void CShipToAddress::SetPhone(const std::string& text) { m_phone = TrimWhiteSpace(text); }
void CShipToAddress::SetEmail(const std::string& text) { m_email = TrimWhiteSpace(text); }

void CShipToAddress::SetCountry(const std::string& text) {
    m_countryEntered = TrimWhiteSpace(text);
    // Normalises the trimmed text, so blanks around the entry cannot affect the lookup.
    const NormalisedCountry country = NormaliseCountryName(m_countryEntered);
    m_rateCountry = country.rateCountry;
    m_subRegion = country.subRegion;
    const std::string upper = UpperCase(m_rateCountry);
    // Compared in upper case, so "United States" and "UNITED STATES" both give 0; "Canada" gives 1
    // and an empty rate country 0.
    m_international = !upper.empty() && upper != "UNITED STATES" ? 1 : 0;
}

void CShipToAddress::ClearAddress() {
    for (std::string* text : {&m_company, &m_name, &m_address[0], &m_address[1], &m_address[2], &m_address[3],
                              &m_city, &m_state, &m_postalCode, &m_zip4, &m_rateCountry, &m_subRegion,
                              &m_countryEntered, &m_phone, &m_email})
        text->clear();
    m_international = 0;
    m_rural = 0;
    m_validation = AddressValidationResult();
}

// City and state must both match, as whole texts in either case: "apo" with "AE" gives 1, "APO"
// with "NY" gives 0.
int CShipToAddress::IsMilitary() const {
    const bool city = EqualsNoCase(m_city, "APO") || EqualsNoCase(m_city, "FPO") || EqualsNoCase(m_city, "DPO");
    const bool state = EqualsNoCase(m_state, "AE") || EqualsNoCase(m_state, "AP") || EqualsNoCase(m_state, "AA");
    return city && state ? 1 : 0;
}

// Looks at the sub-region that SetCountry stored, not at the state text, and the comparison is
// case-sensitive.
int CShipToAddress::IsUsTerritory() const {
    for (const char* code : {"AS", "GU", "FM", "MP", "MH"})
        if (m_subRegion == code) return 1;
    return 0;
}

std::string CShipToAddress::FormatAddressBlock() const {
    std::string block;
    for (const std::string* line : {&m_company, &m_name, &m_address[0], &m_address[1], &m_address[2], &m_address[3]})
        if (!line->empty()) block += *line + "\r\n";
    // Each line above brought its own line break and empty ones were skipped, so the city line
    // ends the block without one.
    block += m_city;
    if (!m_state.empty()) block += ", " + m_state;
    if (!m_postalCode.empty()) block += " " + m_postalCode;
    if (!m_zip4.empty()) block += "-" + m_zip4;
    return block;
}

void CShipToAddress::SetValidationResult(const AddressValidationResult& result) {
    m_validation = result;
    // A failed validation has no validated address to offer.
    if (m_validation.ResultCode == "X") m_validation.ValidatedBlock.clear();
}

// The validated block is empty before any validation, after ClearAddress and after result code
// "X"; the typed address then stands in.
std::string CShipToAddress::GetValidatedBlock() const {
    return m_validation.ValidatedBlock.empty() ? FormatAddressBlock() : m_validation.ValidatedBlock;
}
