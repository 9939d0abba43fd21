#pragma once
// The part of the ship-to address that a rater keeps: what it passes to the
// engines (postal code, state, rating country) and the military flag.
#include <string>

struct RatingShipTo {
    std::string company;
    std::string name;
    std::string address1;
    std::string address2;
    std::string address3;
    std::string city;
    std::string state;
    std::string postalCode;
    std::string zip4;
    std::string rateCountry;  // the country as normalised for rating
    bool military = false;

    // Takes the fields from any address with CAddress's getters.
    template <class Address>
    static RatingShipTo From(const Address& address) {
        RatingShipTo s;
        s.company = address.GetCompany();
        s.name = address.GetName();
        s.address1 = address.GetAddress1();
        s.address2 = address.GetAddress2();
        s.address3 = address.GetAddress3();
        s.city = address.GetCity();
        s.state = address.GetState();
        s.postalCode = address.GetPostalCode();
        s.zip4 = address.GetZip4();
        s.rateCountry = address.GetRateCountry();
        s.military = address.IsMilitary() != 0;
        return s;
    }
};
