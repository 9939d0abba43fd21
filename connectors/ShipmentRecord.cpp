/*
 * Compares and copies shipment records through one table of member pointers, so the two flags of a
 * row decide how a field behaves and the loops need no change for a new field. ShipmentDiffers
 * holds a freshly read record against the last one sent, and CopyRememberedFields brings that
 * last-sent record up to date. FieldForReferenceKey has a smaller table of its own and turns a
 * mapping key into a field the caller can write.
 */
#include "connectors/ShipmentRecord.h"

#include "foundation/TextCase.h"

#include <cctype>

// The text comes from the member's own spelling, so the name in a row cannot differ from the
// member it points to.
#define FIELD(name, compared, remembered) {#name, &ShipmentRecord::name, compared, remembered}

// A new member of ShipmentRecord takes part in comparing and copying only once it has a row here.
const ShipmentField kShipmentFields[] = {
    FIELD(Company, true, true),       FIELD(Name, true, true),          FIELD(Address1, true, true),
    FIELD(Address2, true, true),      FIELD(Address3, true, true),      FIELD(City, true, true),
    FIELD(State, true, true),         FIELD(PostalCode, true, true),    FIELD(Zip4, true, true),
    FIELD(Country, true, true),       FIELD(Residential, true, true),   FIELD(Value, true, true),
    FIELD(CostCenter, true, true),    FIELD(Description, true, true),   FIELD(ReferenceID, true, true),
    FIELD(Email, true, true),         FIELD(Phone, true, true),         FIELD(RubberStamp1, true, true),
    FIELD(RubberStamp2, true, true),  FIELD(RubberStamp3, true, true),  FIELD(RubberStamp4, true, true),
    FIELD(RubberStamp5, true, true),  FIELD(RubberStamp6, true, true),  FIELD(RubberStamp7, true, true),
    FIELD(RubberStamp8, true, true),  FIELD(RubberStamp9, true, true),  FIELD(RubberStamp10, true, true),
    // Each connector decides itself how a weight change leads to a write.
    FIELD(Weight, false, true),       FIELD(Length, true, true),        FIELD(Width, true, true),
    FIELD(Height, true, true),        FIELD(Billing, true, true),       FIELD(CurrentPackage, false, false),
    FIELD(PackageCount, false, false), FIELD(Service, true, true),      FIELD(Rate, true, true),
};
#undef FIELD

// The header declares the array without a bound, so its size is known only here, after the
// initialiser.
const int kShipmentFieldCount = sizeof kShipmentFields / sizeof kShipmentFields[0];

// Texts are compared, not numbers: a Length of "10" against "10.0" is a difference, while a record
// that differs only in Weight gives false.
bool ShipmentDiffers(const ShipmentRecord& current, const ShipmentRecord& lastSent) {
    for (const ShipmentField& field : kShipmentFields)
        if (field.compared && current.*field.member != lastSent.*field.member) return true;
    return false;
}

// CurrentPackage and PackageCount of `lastSent` keep whatever they held.
void CopyRememberedFields(const ShipmentRecord& current, ShipmentRecord& lastSent) {
    for (const ShipmentField& field : kShipmentFields)
        if (field.remembered) lastSent.*field.member = current.*field.member;
}

std::string* FieldForReferenceKey(ShipmentRecord& record, const std::string& key) {
    static const struct {
        const char* key;
        std::string ShipmentRecord::*member;
    } kReferenceKeys[] = {
        {"CostCenter", &ShipmentRecord::CostCenter},       {"Description", &ShipmentRecord::Description},
        {"ReferenceID", &ShipmentRecord::ReferenceID},     {"RubberStamp1", &ShipmentRecord::RubberStamp1},
        {"RubberStamp2", &ShipmentRecord::RubberStamp2},   {"RubberStamp3", &ShipmentRecord::RubberStamp3},
        {"RubberStamp4", &ShipmentRecord::RubberStamp4},   {"RubberStamp5", &ShipmentRecord::RubberStamp5},
        {"RubberStamp6", &ShipmentRecord::RubberStamp6},   {"RubberStamp7", &ShipmentRecord::RubberStamp7},
        {"RubberStamp8", &ShipmentRecord::RubberStamp8},   {"RubberStamp9", &ShipmentRecord::RubberStamp9},
        {"RubberStamp10", &ShipmentRecord::RubberStamp10},
    };
    // The pointer leads into the caller's record and is valid only as long as that record lives.
    for (const auto& entry : kReferenceKeys)
        if (EqualsNoCase(key, entry.key)) return &(record.*entry.member);
    return nullptr;
}
