#pragma once
// One address as the label web service's address type holds it: the
// request sent for validation and the validated address of the reply.
#include <string>

struct AddressRecord {
    std::string Name;
    std::string Company;
    std::string Address1;
    std::string Address2;
    std::string Address3;
    std::string City;
    std::string State;
    std::string Zip4;
    std::string DeliveryPoint;
    std::string PostalCode;
    std::string CountryCode;
    std::string Urbanization;
    std::string FullAddress;
};
