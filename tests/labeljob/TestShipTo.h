/*
 * Keeps an address as plain text fields that the setters overwrite and the getters return as
 * copies. SetCountry is the one setter that derives anything: it fills the rate country, the
 * sub-region and the international flag together. The military and territory answers are worked
 * out from the stored fields on each call, so the setters may run in any order.
 */
#pragma once
// A ship-to address for label-job tests with the getters and setters a job
// uses, and just enough country normalisation for the destinations tested.
#include <cctype>
#include <string>
#include <strings.h>

class TestShipTo {
public:
    std::string GetName() const { return m_name; }
    std::string GetCompany() const { return m_company; }
    std::string GetAddress1() const { return m_address[0]; }
    std::string GetAddress2() const { return m_address[1]; }
    std::string GetAddress3() const { return m_address[2]; }
    std::string GetAddress4() const { return m_address[3]; }
    std::string GetCity() const { return m_city; }
    std::string GetState() const { return m_state; }
    std::string GetPostalCode() const { return m_postalCode; }
    std::string GetZip4() const { return m_zip4; }
    std::string GetRateCountry() const { return m_rateCountry; }
    std::string GetSubRegion() const { return m_subRegion; }
    std::string GetEmail() const { return m_email; }
    std::string GetPhone() const { return m_phone; }
    std::string GetResultCode() const { return m_resultCode; }
    int IsInternational() const { return m_international; }
    // City and state must both match, in any letter case: apo with ae is military, APO with NY is
    // not.
    int IsMilitary() const {
        bool city = Is(m_city, "APO") || Is(m_city, "FPO") || Is(m_city, "DPO");
        bool state = Is(m_state, "AE") || Is(m_state, "AP") || Is(m_state, "AA");
        return city && state;
    }
    // The codes are compared exactly, in upper case. Guam is stored as GU and matches; Puerto Rico
    // is stored as PR, which is not in the list, so it gives 0.
    int IsUsTerritory() const {
        return m_subRegion == "AS" || m_subRegion == "GU" || m_subRegion == "FM" || m_subRegion == "MP" ||
               m_subRegion == "MH";
    }

    // Assigning a fresh object also resets the international flag and covers members added later.
    void ClearAddress() { *this = TestShipTo(); }
    void SetName(const char* text) { m_name = text; }
    void SetCompany(const char* text) { m_company = text; }
    void SetAddress1(const char* text) { m_address[0] = text; }
    void SetAddress2(const char* text) { m_address[1] = text; }
    void SetAddress3(const char* text) { m_address[2] = text; }
    void SetAddress4(const char* text) { m_address[3] = text; }
    void SetCity(const char* text) { m_city = text; }
    void SetState(const char* text) { m_state = text; }
    void SetPostalCode(const char* text) { m_postalCode = text; }
    void SetZip4(const char* text) { m_zip4 = text; }
    void SetEmail(const char* text) { m_email = text; }
    void SetPhone(const char* text) { m_phone = text; }
    void SetResultCode(const char* text) { m_resultCode = text; }
    // Germany gives GERMANY for both fields and is international; Guam gives United States with GU
    // and is not. The text must not be null.
    void SetCountry(const char* text) {
        std::string upper = text;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (upper == "GUAM") {
            m_rateCountry = "United States";
            m_subRegion = "GU";
        } else if (upper == "PUERTO RICO") {
            m_rateCountry = "United States";
            m_subRegion = "PR";
        } else {
            m_rateCountry = upper;
            m_subRegion = upper;
        }
        // An empty country counts as domestic. The rate country is raised to upper case because
        // the branches above store it as United States, while typed text arrives as UNITED STATES.
        m_international = !upper.empty() && Upper(m_rateCountry) != "UNITED STATES";
    }

private:
    static bool Is(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }
    static std::string Upper(std::string text) {
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }
    std::string m_name, m_company, m_address[4], m_city, m_state, m_postalCode, m_zip4;
    std::string m_rateCountry, m_subRegion, m_email, m_phone, m_resultCode;
    int m_international = 0;
};
