// Ship Manager 2433 to 2699: fixed paths of the main panel, one package
// layout among several recognised by its "Number of packages:" label, and the
// reference entries partly found by the labels beside them.
#include "connectors/CFedEx.h"

#include "connectors/FedExText.h"
#include "framework/Format.h"

namespace {

const char kPackagesLabel[] = "Number of packages:";
const char kDepartmentNotes[] = "Department notes:";
const char kCustomerReference[] = "Customer reference:";
const char kPONumber[] = "P.O. number:";
const char kInvoiceNumber[] = "Invoice number:";
const char kShipmentID[] = "Shipment ID:";
const char kRecipient[] = "Recipient:";
const char kExt[] = "Ext:";

const char kQ[] = "1;1;1;1;";
const FedExPanels kPanels2446 = {"1;1;1;1;1;", "1;1;1;2;1;1;2;", "1;1;1;2;1;1;1;", "1;1;1;3;1;1;1;"};
const FedExPanels kPanels2500 = {"1;1;2;1;1;", "1;1;2;2;1;1;2;", "1;1;2;2;1;1;1;", "1;1;2;3;1;1;1;"};

// "Edit#1;1;1;1;1;21" from ("Edit", P, 21); "" as kind gives a bare path.
std::string At(const char* kind, const char* prefix, int index) {
    return *kind ? fw::Format("%s#%s%d", kind, prefix, index) : fw::Format("%s%d", prefix, index);
}
std::string At(const char* kind, const char* prefix, int panel, int index) {
    return *kind ? fw::Format("%s#%s%d;%d", kind, prefix, panel, index) : fw::Format("%s%d;%d", prefix, panel, index);
}

}  // namespace

std::string CFedEx::Pick(const std::string& probe, const char* label, const std::string& then, const std::string& otherwise) {
    return Text(Text(probe) == label ? then : otherwise);
}

void CFedEx::ReadAddressAt(const char* prefix, int panel, const FedExAddressLayout& layout) {
    ShipmentRecord& r = m_current;
    for (int i = 0; i < layout.count; ++i) {
        const FedExAddressField& f = layout.fields[i];
        if (f.place == FedExAddressField::Residential)
            r.Residential = CheckState(At("", prefix, panel, f.n));
        else if (f.place == FedExAddressField::RawZip)
            Read(m_rawZip, At(f.kind, prefix, panel, f.n));
        else
            Read(r.*f.field, At(f.kind, prefix, panel, f.n));
    }
    r.State = CleanFedExState(r.State);
    r.Country = CleanCountryName(r.Country);
}

void CFedEx::ReadEmailByProbe(const std::string& probe, const std::string& same, const std::string& other) {
    m_current.Email = Text(probe);
    const bool here = m_current.Email == kRecipient;
    m_current.Email.clear();
    Read(m_current.Email, here ? same : other);
}

void CFedEx::StoreReferences(const std::string (&values)[5]) {
    const FedExReference order[5] = {FedExReference::DepartmentNotes, FedExReference::CustomerReference,
                                     FedExReference::PONumber, FedExReference::Invoice, FedExReference::ShipmentID};
    for (int i = 0; i < 5; ++i) StoreReference(values[i], order[i]);
}

// ---- 2433 to 2445 ----

void CFedEx::ReadFrom2433() {
    ShipmentRecord& r = m_current;
    Read(r.Weight, At("Edit", kQ, 6));
    const bool manual = r.Weight == "Man Wt";
    if (manual) Read(r.Weight, At("Edit", kQ, 7));
    const int k = manual ? 35 : 34, serviceRow = manual ? 19 : 18, dimensionsRow = manual ? 13 : 12;
    static const FedExAddressField kFields[] = {
        {FedExAddressField::Record, &ShipmentRecord::Name, "Edit", 10},
        {FedExAddressField::Record, &ShipmentRecord::Company, "Edit", 15},
        {FedExAddressField::Record, &ShipmentRecord::Address1, "Edit", 19},
        {FedExAddressField::Record, &ShipmentRecord::Address2, "Edit", 23},
        {FedExAddressField::Record, &ShipmentRecord::City, "Combo", 26},
        {FedExAddressField::Record, &ShipmentRecord::State, "Combo", 30},
        {FedExAddressField::Record, &ShipmentRecord::Phone, "Edit", 22},
        {FedExAddressField::Residential, nullptr, "", 9},
        {FedExAddressField::RawZip, nullptr, "Edit", 27},
        {FedExAddressField::Record, &ShipmentRecord::Country, "Combo", 6},
    };
    ReadAddressAt(kQ, k, {kFields, 10});
    ReadService(At("Combo", kQ, serviceRow));
    ReadDimensions(At("Text", kQ, dimensionsRow));
    StoreReference(Text(At("Edit", kQ, k + 2, 3)), FedExReference::DepartmentNotes);
    StoreReference(Text(At("Combo", kQ, k + 2, 2)), FedExReference::CustomerReference);
    StoreReference(Text(At("Combo", kQ, k + 3, 1)), FedExReference::PONumber);
    ReadEmailByProbe("Edit#1;1;3;1;1;1;6", "Edit#1;1;3;1;1;1;5", "Edit#1;1;2;1;1;1;5");
    StoreReference(Text("Combo#1;1;2;1;1;2;4"), FedExReference::Invoice);
    StoreReference(Text("Combo#1;1;2;1;1;2;1"), FedExReference::ShipmentID);
    ReadRateByAccessibility("2");
}

// ---- 2446 to 2465 ----

void CFedEx::ReadFrom2446() {
    const char* P = kPanels2446.main;
    bool contact = false;
    std::string probes[4];
    for (int v = 0; v < 4; ++v) probes[v] = Text(At("Edit", P, 32 + v, 7));
    for (const std::string& probe : probes) contact = contact || probe == "Contact name:";
    for (int v = 0; v < 4; ++v)
        if (TryPackageLayout2446(v, contact)) break;
    ReadRateByAccessibility("2");
}

bool CFedEx::TryPackageLayout2446(int v, bool contact) {
    const FedExPanels& x = kPanels2446;
    const char *P = x.main, *R = x.references;
    if (Text(At("Edit", P, 19 + v)) != kPackagesLabel) return false;
    const int k = 32 + v, s = contact ? -1 : 0;
    const FedExAddressField fields[] = {
        {FedExAddressField::Record, &ShipmentRecord::Country, "Combo", 6 + s},
        {FedExAddressField::Record, &ShipmentRecord::Name, "Edit", 10 + s},
        {FedExAddressField::Record, &ShipmentRecord::Company, "Edit", 15 + s},
        {FedExAddressField::Record, &ShipmentRecord::Address1, "Edit", 19 + s},
        {FedExAddressField::Record, &ShipmentRecord::Address2, "Edit", 23 + s},
        {FedExAddressField::RawZip, nullptr, "Edit", 27 + s},
        {FedExAddressField::Record, &ShipmentRecord::State, "Combo", 30 + s},
        {FedExAddressField::Record, &ShipmentRecord::City, "Combo", 26 + s},
        {FedExAddressField::Record, &ShipmentRecord::Phone, "Edit", 22 + s},
        {FedExAddressField::Residential, nullptr, "", 9 + s},
    };
    ReadAddressAt(P, k, {fields, 10});
    Read(m_current.Weight, At("Edit", P, 5 + v));
    ReadService(At("Combo", P, 16 + v));
    ReadDimensions(At("Text", P, 10 + v));
    ReadEmailByProbe(At("Edit", x.mail2, 6), At("Edit", x.mail2, 5), At("Edit", x.mail3, 5));

    std::string values[5];
    std::string& po = values[2];
    auto labelled = [&](int index) { return Text(At("Edit", R, index)) == kPONumber; };
    switch (v) {
    case 0:
        values[0] = Text(At("Edit", P, 33, 3));
        values[1] = Text(At("Combo", P, 33, 2));
        po = Text(At("Combo", P, 34, 1));
        values[3] = Text(At("Combo", R, 4));
        values[4] = Text(At("Combo", R, 1));
        break;
    case 1:
        values[0] = Pick(At("Edit", P, 35, 6), kDepartmentNotes, At("Edit", P, 35, 3), At("Edit", P, 34, 3));
        values[1] = Pick(At("Edit", P, 35, 5), kCustomerReference, At("Combo", P, 35, 2), At("Combo", P, 34, 2));
        if (labelled(9)) po = Text(At("Combo", R, 5));
        if (po.empty()) po = Pick(At("Combo", P, 36, 2), kPONumber, At("Combo", P, 36, 1), At("Combo", P, 35, 1));
        break;
    case 2:
        values[0] = Text(At("Edit", P, 36, 3));
        values[1] = Text(At("Combo", P, 36, 2));
        if (labelled(9))
            po = Text(At("Combo", R, 5));
        else if (labelled(10))
            po = Text(At("Combo", R, 6));
        if (po.empty()) po = Text(At("Combo", P, 37, 1));
        break;
    default:
        values[0] = Text(At("Edit", P, 37, 3));
        values[1] = Text(At("Combo", P, 37, 2));
        if (labelled(10)) po = Text(At("Combo", R, 6));
        if (po.empty()) po = Text(At("Combo", P, 38, 1));
        values[3] = Text(At("Combo", R, 5));
        values[4] = Text(At("Combo", R, 2));
        break;
    }
    if (v == 1 || v == 2) {
        values[3] = Pick(At("Edit", R, 8), kInvoiceNumber, At("Combo", R, 4), At("Combo", R, 5));
        values[4] = Pick(At("Edit", R, 6), kShipmentID, At("Combo", R, 1), At("Combo", R, 2));
    }
    StoreReferences(values);
    return true;
}

// ---- 2466 to 2699 ----

bool CFedEx::ReadAddressPage(const char* prefix, int& page, int& shift) {
    // All four probes are read before any is compared.
    const std::string probes[4] = {Text(At("Edit", prefix, 2, 15)), Text(At("Edit", prefix, 2, 14)),
                                   Text(At("Edit", prefix, 3, 15)), Text(At("Edit", prefix, 3, 14))};
    for (int i = 0; i < 4; ++i)
        if (probes[i] == kExt) {
            page = i < 2 ? 2 : 3;
            shift = i % 2 == 0 ? 0 : -1;
            return true;
        }
    return false;
}

void CFedEx::ReadAddressPanel(const char* prefix) {
    int g = 0, d = 0;
    if (!ReadAddressPage(prefix, g, d)) return;
    const FedExAddressField fields[] = {
        {FedExAddressField::Record, &ShipmentRecord::Country, "Combo", 5 + d},
        {FedExAddressField::Record, &ShipmentRecord::Name, "Edit", 8 + d},
        {FedExAddressField::Record, &ShipmentRecord::Company, "Edit", 12 + d},
        {FedExAddressField::Record, &ShipmentRecord::Address1, "Edit", 14 + d},
        {FedExAddressField::Record, &ShipmentRecord::Address2, "Edit", 17 + d},
        {FedExAddressField::RawZip, nullptr, "Edit", 19 + d},
        {FedExAddressField::Record, &ShipmentRecord::State, "Combo", 20 + d},
        {FedExAddressField::Record, &ShipmentRecord::City, "Combo", 18 + d},
        {FedExAddressField::Record, &ShipmentRecord::Phone, "Edit", 16 + d},
        {FedExAddressField::Residential, nullptr, "", 7 + d},
    };
    ReadAddressAt(prefix, g, {fields, 10});
}

void CFedEx::ReadFrom2466() {
    ReadAddressPanel(kPanels2446.main);
    for (int u = 0; u < 5; ++u)
        if (TryPackageLayout2466(u)) break;
    ReadRateByAccessibility("2");
}

void CFedEx::ReadFrom2469() {
    ReadAddressPanel(kPanels2446.main);
    for (int u = 0; u < 5; ++u)
        if (TryPackageLayout2469(u)) break;
    ReadRateByAccessibility("2");
}

bool CFedEx::TryPackageLayout2466(int u) { return TryPackageLayout(kPanels2446, u, FedExFamily::From2466); }
bool CFedEx::TryPackageLayout2469(int u) { return TryPackageLayout(kPanels2446, u, FedExFamily::From2469); }
bool CFedEx::TryPackageLayout2500(int u) { return TryPackageLayout(kPanels2500, u, FedExFamily::From2500); }

bool CFedEx::TryPackageLayout(const FedExPanels& x, int u, FedExFamily family) {
    const char *P = x.main, *R = x.references;
    if (Text(At("Edit", P, 21 + u)) != kPackagesLabel) return false;
    Read(m_current.Weight, At("Edit", P, 7 + u));
    ReadService(At("Combo", P, 18 + u));
    ReadDimensions(At("Text", P, 12 + u));
    ReadEmailByProbe(At("Edit", x.mail2, 6), At("Edit", x.mail2, 5), At("Edit", x.mail3, 5));

    // The P.O. number is on the main panel only for the United States.
    const bool us = m_current.Country == "United States";
    const bool probes = family == FedExFamily::From2466;  // 2469 on reads variant 2 without them
    std::string values[5];
    bool invoiceByProbes = u == 1 || u == 2 || (family == FedExFamily::From2500 && u >= 3);
    switch (u) {
    case 0:
        values[0] = Text(At("Edit", P, 33, 3));
        values[1] = Text(At("Combo", P, 33, 2));
        values[2] = Text(At("Combo", P, 34, 1));
        values[3] = Text(At("Combo", R, 4));
        values[4] = Text(At("Combo", R, 1));
        break;
    case 1:
        values[0] = Pick(At("Edit", P, 35, 6), kDepartmentNotes, At("Edit", P, 35, 3), At("Edit", P, 34, 3));
        values[1] = Pick(At("Edit", P, 35, 5), kCustomerReference, At("Combo", P, 35, 2), At("Combo", P, 34, 2));
        values[2] = us ? Pick(At("Edit", P, 35, 2), kPONumber, At("Combo", P, 35, 1), At("Combo", P, 36, 1))
                       : Text(At("Combo", R, 5));
        break;
    case 2:
        if (probes) {
            values[0] = Pick(At("Edit", P, 35, 6), kDepartmentNotes, At("Edit", P, 35, 3), At("Edit", P, 36, 3));
            values[1] = Pick(At("Edit", P, 35, 5), kCustomerReference, At("Combo", P, 35, 2), At("Combo", P, 36, 2));
        } else {
            values[0] = Text(At("Edit", P, 36, 3));
            values[1] = Text(At("Combo", P, 36, 2));
        }
        if (!us)
            values[2] = Pick(At("Text", R, 9), kPONumber, At("Combo", R, 5), At("Combo", R, 6));
        else if (probes)
            values[2] = Pick(At("Edit", P, 37, 2), kPONumber, At("Combo", P, 37, 1), At("Combo", P, 36, 1));
        else
            values[2] = Text(At("Combo", P, 37, 1));
        break;
    default: {
        const int j = u == 3 ? 37 : 38;
        values[0] = Text(At("Edit", P, j, 3));
        values[1] = Text(At("Combo", P, j, 2));
        values[2] = us ? Text(At("Combo", P, j + 1, 1)) : Text(At("Combo", R, 6));
        if (!invoiceByProbes) {
            values[3] = Text(At("Combo", R, 5));
            values[4] = Text(At("Combo", R, 2));
        }
        break;
    }
    }
    if (invoiceByProbes) {
        // Where neither label is found, the text at the second probe is the value.
        const std::string second = Text(At("Combo", R, 8));
        values[3] = Text(At("Combo", R, 9)) == kInvoiceNumber ? Text(At("Combo", R, 5))
                    : second == kInvoiceNumber                ? Text(At("Combo", R, 4))
                                                              : second;
        const std::string sixth = Text(At("Combo", R, 6));
        values[4] = Text(At("Combo", R, 7)) == kShipmentID ? Text(At("Combo", R, 2))
                    : sixth == kShipmentID                 ? Text(At("Combo", R, 1))
                                                           : sixth;
    }
    StoreReferences(values);
    return true;
}

void CFedEx::ReadFrom2500() {
    const char* P = kPanels2500.main;
    CafeDispatch screen;
    if (UseCafe() && GetActiveCafeObject(*this, screen)) {
        int g = 0, d = 0;
        if (ReadAddressPage(P, g, d)) Read(m_current.Country, At("Combo", P, g, 5 + d));
        m_current.Country = CleanCountryName(m_current.Country);
        FinishCafeRead(screen, false);  // an error ends the route without a word
    } else {
        ReadAddressPanel(P);
        for (int u = 0; u < 5; ++u)
            if (TryPackageLayout2500(u)) break;
    }
    ReadRateByAccessibility("1;1;1");
}
