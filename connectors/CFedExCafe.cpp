// The shipment read through Ship Manager's running automation object.
#include "connectors/CFedEx.h"

#include "connectors/FedExText.h"
#include "foundation/DebugLog.h"

#include <ole2.h>

namespace {

// Where a value ends up: straight into a record field, into the raw ZIP that is normalised later,
// through the residential conversion, or to the key set for a reference entry.
enum class Goes { Field, RawZip, Residential, Reference };

// Only some members count for each row: the field pointer is used for Goes::Field alone, and the
// reference for Goes::Reference alone.
struct CafeField {
    const char* number;  // FedEx field number
    Goes goes;
    std::string ShipmentRecord::*field;
    FedExReference reference;
};

// In the order they are asked for.
const CafeField kCafeFields[] = {
    {"12", Goes::Field, &ShipmentRecord::Name, {}},
    {"11", Goes::Field, &ShipmentRecord::Company, {}},
    {"13", Goes::Field, &ShipmentRecord::Address1, {}},
    {"14", Goes::Field, &ShipmentRecord::Address2, {}},
    {"15", Goes::Field, &ShipmentRecord::City, {}},
    {"16", Goes::Field, &ShipmentRecord::State, {}},
    {"17", Goes::RawZip, nullptr, {}},
    {"18", Goes::Field, &ShipmentRecord::Phone, {}},
    {"440", Goes::Residential, &ShipmentRecord::Residential, {}},
    {"21", Goes::Field, &ShipmentRecord::Weight, {}},
    {"1274", Goes::Field, &ShipmentRecord::Service, {}},
    {"59", Goes::Field, &ShipmentRecord::Length, {}},
    {"58", Goes::Field, &ShipmentRecord::Width, {}},
    {"57", Goes::Field, &ShipmentRecord::Height, {}},
    {"1202", Goes::Field, &ShipmentRecord::Email, {}},
    {"2006", Goes::Reference, nullptr, FedExReference::DepartmentNotes},
    {"3003", Goes::Reference, nullptr, FedExReference::CustomerReference},
    {"3001", Goes::Reference, nullptr, FedExReference::PONumber},
    {"3002", Goes::Reference, nullptr, FedExReference::Invoice},
    {"3059", Goes::Reference, nullptr, FedExReference::ShipmentID},
};

const char kCafeErrorCaption[] = "Quenloft Shipper Error";

}  // namespace

// GetActiveObject only finds an object that is already running; it does not start Ship Manager.
bool GetActiveCafeObject(CFedEx& fedex, CafeDispatch& screen) {
    IUnknown* unknown = nullptr;
    if (FAILED(GetActiveObject(kCafeObjectClassId, nullptr, &unknown)) || !unknown) return false;
    IDispatch* dispatch = nullptr;
    const HRESULT hr = unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
    // The IDispatch pointer holds its own reference, so the first one is released whether or not
    // the query succeeded.
    unknown->Release();
    if (FAILED(hr) || !dispatch) return false;
    CafeDispatch application;
    application.AttachDispatch(dispatch);
    const CafeCallResult result = application.GetScreenObject(screen);
    if (result.Failed()) {
        // On failure the caller's screen object is emptied, so no half-obtained object is left in
        // it.
        screen.ReleaseDispatch();
        fedex.SetErrorText(CFedEx::CafeErrorText(result));
        return false;
    }
    return true;
}

// Only a COM error carries a message of its own; other kinds of failure get the general text.
std::string CFedEx::CafeErrorText(const CafeCallResult& failure) {
    if (failure.kind == CafeCallResult::ComError)
        return "COM error trying to get active Cafe object.\n" + failure.message;
    return "General error trying to get active Cafe object.";
}

bool CFedEx::ReadCafeFields(CafeDispatch& screen, CafeCallResult& failure) {
    for (const CafeField& field : kCafeFields) {
        std::string value;
        failure = screen.GetFieldValue(field.number, 1, value);
        // Stops at the first failing call. The values stored before it stay in the record, which
        // is why FinishCafeRead marks the read incomplete.
        if (failure.Failed()) return false;
        switch (field.goes) {
        case Goes::Field: m_current.*field.field = value; break;
        case Goes::RawZip: m_rawZip = value; break;
        case Goes::Residential: m_current.Residential = FedExResidentialFlag(value); break;
        case Goes::Reference: StoreReference(value, field.reference); break;
        }
    }
    // Needs the service code from field 1274, so it runs after the loop.
    ServiceCodeToName();
    return true;
}

void CFedEx::FinishCafeRead(CafeDispatch& screen, bool reportErrors) {
    CafeCallResult failure;
    if (ReadCafeFields(screen, failure)) return;
    // What was read before the failure is no whole shipment.
    m_readIncomplete = true;
    // Without reporting, the error text is left alone and no box is shown, but the read still
    // counts as incomplete and ReadShipment hands nothing over.
    if (!reportErrors) return;
    m_errorText = CafeErrorText(failure);
    ShowReadError(m_errorText, kCafeErrorCaption);
}

// True means that this route was taken, not that it succeeded: a failed field call shows in
// m_readIncomplete only. The country is looked up on the screen because the field table has no
// entry for it.
bool CFedEx::ReadUsingCafeObject() {
    CafeDispatch screen;
    if (!UseCafe() || !GetActiveCafeObject(*this, screen)) return false;
    // The country sits 17 places before its label up to 3406 and 6 from 3407
    // on, as on the screens that the label readers read.
    m_current.Country = CleanCountryName(FindControlByLabel("Country:", "Combo", m_version >= 3407 ? -6 : -17));
    // Has to follow the screen lookup, as the configured country is meant to win over the one
    // found there.
    ApplyDefaultCountry();
    FinishCafeRead(screen, true);
    return true;
}
