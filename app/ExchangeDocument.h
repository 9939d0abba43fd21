#pragma once
// Reading the exchange file "QUENLOFTSHIPPERDATA" that other programs hand
// to the shipping screen: its command, the shipment it carries in either
// address vocabulary, its customs block and the screen choices. Pure
// reading: the screen applies what this gives.
#include <array>
#include <string>
#include <vector>

class CWYVxml;

enum class ExchangeCommand { None, Rate, Update, Clear, Ui };

// COMMAND, upper-cased; anything but the four, absent included, is None.
ExchangeCommand ReadExchangeCommand(CWYVxml& document);

struct ExchangeCustoms {
    bool autoPrint = true;
    std::string form, contents, signer;
    bool certify = false;
    int rows = 3;  // 30 for the form "CP72"
    std::array<std::string, 30> quantity, weight, description, value, country;
};

struct ExchangeShipment {
    int vocabulary = 1;  // 2 only for VERSION exactly "2"
    // Address, in either vocabulary's names.
    std::string title, name, company, address1, address2, address3, city, state, postalCode, zip4, country;
    std::string insuredValue;  // VALUE or INSURANCEVALUE
    std::string carrierService, carrierCharge;
    int connector = 0;
    int packageCount = 0;  // vocabulary 2 only
    std::string packageCountText;
    // Common to both vocabularies.
    std::string length, width, height, declaredValue, phone, email;
    int replyPostage = 0;
    std::string signatureRequired, saturdayDelivery, sundayDelivery, holidayDelivery, adultSignatureRequired,
        adultSignatureRestricted;
    std::string costCenter, description, referenceId;
    std::vector<std::string> rubberStamps;  // stamp n at n - 1, 100 of them
    std::array<std::string, 6> returnAddress;
    bool hasDateAdvance = false;
    int dateAdvance = 0;
    bool hasCustoms = false;
    ExchangeCustoms customs;
    double weightPounds = 0;  // WEIGHT, 0 when absent or not a number

    bool IsMultiPackage() const { return vocabulary == 2 && packageCount > 1; }
    bool HasReturnAddress() const;
};

// The whole shipment of a loaded document.
ExchangeShipment ReadExchangeShipment(CWYVxml& document);

// Pounds and ounces of a WEIGHT in pounds; 0 gives the default weight.
struct ImportedWeight {
    int pounds = 0;
    double ounces = 0;
};
ImportedWeight ImportWeight(double weightPounds, int defaultPounds, int defaultOunces);

// SERVICE of the screen elements as the name of a class row.
std::string UiClassName(std::string service, bool international, bool consolidator, double weightPounds);

// Auto Select: the class for another carrier's service.
std::string AutoSelectClassName(const std::string& carrierService, bool international);

// The screen's service rows by their exchange element, in the order they are applied.
struct ExchangeServiceElement {
    const char* element;
    const char* service;
};
extern const ExchangeServiceElement kExchangeServiceElements[18];
