#pragma once
// The shipment a connector reads out of a carrier program: texts in the
// system code page, one per field. The field table says which element of the
// exchange file carries a field, whether a change of it counts as a new
// shipment and whether the last-sent copy keeps it.
#include <string>

struct ShipmentRecord {
    std::string Company, Name, Address1, Address2, Address3, City, State, PostalCode, Zip4, Country,
        Residential, Value, CostCenter, Description, ReferenceID, Email, Phone;
    std::string RubberStamp1, RubberStamp2, RubberStamp3, RubberStamp4, RubberStamp5, RubberStamp6,
        RubberStamp7, RubberStamp8, RubberStamp9, RubberStamp10;
    std::string Weight, Length, Width, Height, Billing, CurrentPackage, PackageCount, Service, Rate;
};

struct ShipmentField {
    const char* name;  // as the record names it ("RubberStamp10")
    std::string ShipmentRecord::*member;
    bool compared;    // a difference makes HasChanged true
    bool remembered;  // kept in the last-sent copy
};

// Every field, in record order.
extern const ShipmentField kShipmentFields[];
extern const int kShipmentFieldCount;

// True when any compared field differs, byte for byte, from `lastSent`.
bool ShipmentDiffers(const ShipmentRecord& current, const ShipmentRecord& lastSent);
// Copies the remembered fields of `current` into `lastSent`.
void CopyRememberedFields(const ShipmentRecord& current, ShipmentRecord& lastSent);

// The field that a reference mapping key names ("CostCenter", "Description",
// "ReferenceID", "RubberStamp1".."RubberStamp10", any case); null for any other key.
std::string* FieldForReferenceKey(ShipmentRecord& record, const std::string& key);
