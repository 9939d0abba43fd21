// Ship Manager 2433 to 2699: fixed paths of the main panel, one package
// layout among several recognised by its "Number of packages:" label, and the
// reference entries partly found by the labels beside them.
#include "connectors/CFedEx.h"

#include "connectors/FedExText.h"
#include "framework/Format.h"

#include <array>

namespace {

const char kPackagesLabel[] = "Number of packages:";
const char kDepartmentNotes[] = "Department notes:";
const char kCustomerReference[] = "Customer reference:";
const char kPONumber[] = "P.O. number:";
const char kInvoiceNumber[] = "Invoice number:";
const char kShipmentID[] = "Shipment ID:";
const char kRecipient[] = "Recipient:";
const char kExt[] = "Ext:";

// The prefixes end in ";" because At puts the index directly behind them.
const char kPanel2433[] = "1;1;1;1;";
const FedExPanels kPanels2446 = {"1;1;1;1;1;", "1;1;1;2;1;1;2;", "1;1;1;2;1;1;1;", "1;1;1;3;1;1;1;"};
// The panels differ from those of 2446 only in the third position, 2 instead of 1, so the same
// layout code serves both.
const FedExPanels kPanels2500 = {"1;1;2;1;1;", "1;1;2;2;1;1;2;", "1;1;2;2;1;1;1;", "1;1;2;3;1;1;1;"};

// "Edit#1;1;1;1;1;21" from ("Edit", "1;1;1;1;1;", 21); "" as kind gives a bare path.
std::string At(const char* kind, const char* prefix, int index) {
    return *kind ? fw::Format("%s#%s%d", kind, prefix, index) : fw::Format("%s%d", prefix, index);
}
// The same with a panel in between: ("Combo", "1;1;1;1;1;", 33, 2) gives "Combo#1;1;1;1;1;33;2".
std::string At(const char* kind, const char* prefix, int panel, int index) {
    return *kind ? fw::Format("%s#%s%d;%d", kind, prefix, panel, index) : fw::Format("%s%d;%d", prefix, panel, index);
}

// Where the ten address fields of a 2446 to 2699 panel stand.
struct AddressIndexes {
    // The callers fill this by position in braces, so changing the order of the members means
    // changing each of those lists too.
    int country, name, company, address1, address2, rawZip, state, city, phone, residential;
};

// The panel's address fields in reading order, each index moved by `shift`.
std::array<FedExAddressField, 10> PanelAddressFields(const AddressIndexes& at, int shift) {
    using Field = FedExAddressField;
    // With a shift of -1, a country index of 6 becomes 5 and a name index of 10 becomes 9. The
    // array is returned by value, and the caller must keep it alive while a FedExAddressLayout
    // points into it.
    return {{
        {Field::Record, &ShipmentRecord::Country, "Combo", at.country + shift},
        {Field::Record, &ShipmentRecord::Name, "Edit", at.name + shift},
        {Field::Record, &ShipmentRecord::Company, "Edit", at.company + shift},
        {Field::Record, &ShipmentRecord::Address1, "Edit", at.address1 + shift},
        {Field::Record, &ShipmentRecord::Address2, "Edit", at.address2 + shift},
        {Field::RawZip, nullptr, "Edit", at.rawZip + shift},
        {Field::Record, &ShipmentRecord::State, "Combo", at.state + shift},
        {Field::Record, &ShipmentRecord::City, "Combo", at.city + shift},
        {Field::Record, &ShipmentRecord::Phone, "Edit", at.phone + shift},
        {Field::Residential, nullptr, "", at.residential + shift},
    }};
}

}  // namespace

std::string CFedEx::Pick(const std::string& probe, const char* label, const std::string& then,
                         const std::string& otherwise) {
    // The probe's text decides which of the two places is read; the other is not touched. A
    // missing control gives an empty string.
    return Text(Text(probe) == label ? then : otherwise);
}

void CFedEx::ReadAddressAt(const char* prefix, int panel, const FedExAddressLayout& layout) {
    ShipmentRecord& record = m_current;
    // Record fields and the ZIP keep their old value when the control is missing, while the
    // residential flag is always overwritten, with an empty string if the box cannot be read.
    for (int i = 0; i < layout.count; ++i) {
        const FedExAddressField& field = layout.fields[i];
        const std::string path = At(field.kind, prefix, panel, field.index);
        if (field.place == FedExAddressField::Residential)
            record.Residential = CheckState(path);
        else if (field.place == FedExAddressField::RawZip)
            Read(m_rawZip, path);
        else
            Read(record.*field.field, path);
    }
    record.State = CleanFedExState(record.State);
    // TryPackageLayout compares the cleaned name with "United States", so the cleaning has to be
    // done before a package layout is tried.
    record.Country = CleanCountryName(record.Country);
}

void CFedEx::ReadEmailByProbe(const std::string& probe, const std::string& same, const std::string& other) {
    // The e-mail field serves as scratch space for the probe text.
    m_current.Email = Text(probe);
    const bool here = m_current.Email == kRecipient;
    // Read leaves the field alone when the control is missing, so without this the probe text,
    // such as "Recipient:", would remain as the e-mail address.
    m_current.Email.clear();
    Read(m_current.Email, here ? same : other);
}

// Variant 0 of the 2446 to 2699 package layouts: every entry at its fixed place.
FedExReferenceValues CFedEx::FixedReferences(const char* mainPanel, const char* references) {
    // Notes and customer reference share panel 33 and the P.O. number is on panel 34; the higher
    // variants have them on later panels.
    FedExReferenceValues values;
    values.departmentNotes = Text(At("Edit", mainPanel, 33, 3));
    values.customerReference = Text(At("Combo", mainPanel, 33, 2));
    values.poNumber = Text(At("Combo", mainPanel, 34, 1));
    values.invoice = Text(At("Combo", references, 4));
    values.shipmentId = Text(At("Combo", references, 1));
    return values;
}

// Department notes and customer reference on panel 35 when their labels
// stand there, else on `otherPanel`.
void CFedEx::PickNotesAndReference(const char* mainPanel, int otherPanel, FedExReferenceValues& values) {
    // For example, if Edit 6 on panel 35 reads "Department notes:", the notes come from Edit 3 on
    // that panel; otherwise from Edit 3 on the other panel, 34 or 36 depending on the caller.
    values.departmentNotes = Pick(At("Edit", mainPanel, 35, 6), kDepartmentNotes, At("Edit", mainPanel, 35, 3),
                                  At("Edit", mainPanel, otherPanel, 3));
    values.customerReference = Pick(At("Edit", mainPanel, 35, 5), kCustomerReference, At("Combo", mainPanel, 35, 2),
                                    At("Combo", mainPanel, otherPanel, 2));
}

void CFedEx::StoreReferences(const FedExReferenceValues& values) {
    // Entries that a layout did not fill are passed on as empty strings, so all five are stored
    // for each recognised layout.
    StoreReference(values.departmentNotes, FedExReference::DepartmentNotes);
    StoreReference(values.customerReference, FedExReference::CustomerReference);
    StoreReference(values.poNumber, FedExReference::PONumber);
    StoreReference(values.invoice, FedExReference::Invoice);
    StoreReference(values.shipmentId, FedExReference::ShipmentID);
}

// ---- 2433 to 2445 ----

void CFedEx::ReadFrom2433() {
    ShipmentRecord& record = m_current;
    Read(record.Weight, At("Edit", kPanel2433, 6));
    // A field 6 that reads "Man Wt" is a caption and not the weight. The extra entry moves the
    // weight to field 7 and the address panel, service and dimensions on by one as well.
    const bool manual = record.Weight == "Man Wt";
    if (manual) Read(record.Weight, At("Edit", kPanel2433, 7));
    const int addressPanel = manual ? 35 : 34, serviceRow = manual ? 19 : 18, dimensionsRow = manual ? 13 : 12;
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
    // The count must match the rows of the table above, since the layout is only a pointer and a
    // number.
    ReadAddressAt(kPanel2433, addressPanel, {kFields, 10});
    ReadService(At("Combo", kPanel2433, serviceRow));
    ReadDimensions(At("Text", kPanel2433, dimensionsRow));
    // The reference panels are counted from the address panel: with the address on 34, the notes
    // and customer reference are on 36 and the P.O. number on 37; with "Man Wt" each is one
    // higher.
    StoreReference(Text(At("Edit", kPanel2433, addressPanel + 2, 3)), FedExReference::DepartmentNotes);
    StoreReference(Text(At("Combo", kPanel2433, addressPanel + 2, 2)), FedExReference::CustomerReference);
    StoreReference(Text(At("Combo", kPanel2433, addressPanel + 3, 1)), FedExReference::PONumber);
    ReadEmailByProbe("Edit#1;1;3;1;1;1;6", "Edit#1;1;3;1;1;1;5", "Edit#1;1;2;1;1;1;5");
    StoreReference(Text("Combo#1;1;2;1;1;2;4"), FedExReference::Invoice);
    StoreReference(Text("Combo#1;1;2;1;1;2;1"), FedExReference::ShipmentID);
    ReadRateByAccessibility("2");
}

// ---- 2446 to 2465 ----

void CFedEx::ReadFrom2446() {
    const char* mainPanel = kPanels2446.main;
    bool contact = false;
    std::string probes[4];
    for (int variant = 0; variant < 4; ++variant) probes[variant] = Text(At("Edit", mainPanel, 32 + variant, 7));
    // One "Contact name:" label on any of the four candidate panels is enough; the result is then
    // applied to whichever variant matches.
    for (const std::string& probe : probes) contact = contact || probe == "Contact name:";
    // The variants are tried in order and the first that recognises its label ends the search. If
    // none does, only the rate is read.
    for (int variant = 0; variant < 4; ++variant)
        if (TryPackageLayout2446(variant, contact)) break;
    ReadRateByAccessibility("2");
}

bool CFedEx::TryPackageLayout2446(int variant, bool contact) {
    const FedExPanels& panels = kPanels2446;
    const char *mainPanel = panels.main, *references = panels.references;
    // The place of the packages label tells the variants apart: index 19 for variant 0, up to 22
    // for variant 3. This test comes before anything is stored, so a variant that does not match
    // leaves no trace.
    if (Text(At("Edit", mainPanel, 19 + variant)) != kPackagesLabel) return false;
    // The address panel moves with the variant and the indexes on it with the contact label:
    // variant 1 with the label reads the name from panel 33 at 9 instead of 10.
    const int addressPanel = 32 + variant, shift = contact ? -1 : 0;
    // Kept in a local variable because the layout passed on the next line only points to it.
    const auto fields = PanelAddressFields({6, 10, 15, 19, 23, 27, 30, 26, 22, 9}, shift);
    ReadAddressAt(mainPanel, addressPanel, {fields.data(), static_cast<int>(fields.size())});
    Read(m_current.Weight, At("Edit", mainPanel, 5 + variant));
    ReadService(At("Combo", mainPanel, 16 + variant));
    ReadDimensions(At("Text", mainPanel, 10 + variant));
    ReadEmailByProbe(At("Edit", panels.mail2, 6), At("Edit", panels.mail2, 5), At("Edit", panels.mail3, 5));

    FedExReferenceValues values;
    std::string& po = values.poNumber;
    // Tells whether the "P.O. number:" label stands at this index of the reference tab.
    auto labelled = [&](int index) { return Text(At("Edit", references, index)) == kPONumber; };
    switch (variant) {
    case 0:
        values = FixedReferences(mainPanel, references);
        break;
    case 1:
        PickNotesAndReference(mainPanel, 34, values);
        // The reference tab is asked first; the main panel is used only while the number is still
        // empty.
        if (labelled(9)) po = Text(At("Combo", references, 5));
        if (po.empty())
            po = Pick(At("Combo", mainPanel, 36, 2), kPONumber, At("Combo", mainPanel, 36, 1),
                      At("Combo", mainPanel, 35, 1));
        break;
    case 2:
        values.departmentNotes = Text(At("Edit", mainPanel, 36, 3));
        values.customerReference = Text(At("Combo", mainPanel, 36, 2));
        // The label at 9 goes with the value at 5 and the label at 10 with the value at 6. If
        // neither is there, or the value is empty, the number is taken from panel 37.
        if (labelled(9))
            po = Text(At("Combo", references, 5));
        else if (labelled(10))
            po = Text(At("Combo", references, 6));
        if (po.empty()) po = Text(At("Combo", mainPanel, 37, 1));
        break;
    default:
        values.departmentNotes = Text(At("Edit", mainPanel, 37, 3));
        values.customerReference = Text(At("Combo", mainPanel, 37, 2));
        // This variant looks for the label at 10 only, with panel 38 as the fallback.
        if (labelled(10)) po = Text(At("Combo", references, 6));
        if (po.empty()) po = Text(At("Combo", mainPanel, 38, 1));
        values.invoice = Text(At("Combo", references, 5));
        values.shipmentId = Text(At("Combo", references, 2));
        break;
    }
    // Variants 0 and 3 have already taken these two from fixed places. In between, the labels
    // decide: "Invoice number:" at 8 means the value is at 4, otherwise it is at 5.
    if (variant == 1 || variant == 2) {
        values.invoice =
            Pick(At("Edit", references, 8), kInvoiceNumber, At("Combo", references, 4), At("Combo", references, 5));
        values.shipmentId =
            Pick(At("Edit", references, 6), kShipmentID, At("Combo", references, 1), At("Combo", references, 2));
    }
    StoreReferences(values);
    return true;
}

// ---- 2466 to 2699 ----

bool CFedEx::ReadAddressPage(const char* prefix, int& page, int& shift) {
    // All four probes are read before any is compared.
    const std::string probes[4] = {Text(At("Edit", prefix, 2, 15)), Text(At("Edit", prefix, 2, 14)),
                                   Text(At("Edit", prefix, 3, 15)), Text(At("Edit", prefix, 3, 14))};
    // The "Ext:" label gives both the page and the shift. Probes 0 and 1 stand for page 2, probes
    // 2 and 3 for page 3; the odd ones, found at 14 instead of 15, mean that the fields stand one
    // place earlier. Page 2 wins if both match.
    for (int i = 0; i < 4; ++i)
        if (probes[i] == kExt) {
            page = i < 2 ? 2 : 3;
            shift = i % 2 == 0 ? 0 : -1;
            return true;
        }
    return false;
}

void CFedEx::ReadAddressPanel(const char* prefix) {
    int page = 0, shift = 0;
    // Without the label the page is unknown, so the address fields are left as they were.
    if (!ReadAddressPage(prefix, page, shift)) return;
    const auto fields = PanelAddressFields({5, 8, 12, 14, 17, 19, 20, 18, 16, 7}, shift);
    ReadAddressAt(prefix, page, {fields.data(), static_cast<int>(fields.size())});
}

void CFedEx::ReadFrom2466() {
    // The address has to be read first: the package layouts choose the place of the P.O. number by
    // the country it puts into the record.
    ReadAddressPanel(kPanels2446.main);
    for (int variant = 0; variant < 5; ++variant)
        if (TryPackageLayout2466(variant)) break;
    ReadRateByAccessibility("2");
}

void CFedEx::ReadFrom2469() {
    // The panels are the same as for 2466; only the family passed on by TryPackageLayout2469
    // differs, and it changes how variant 2 finds its entries.
    ReadAddressPanel(kPanels2446.main);
    for (int variant = 0; variant < 5; ++variant)
        if (TryPackageLayout2469(variant)) break;
    ReadRateByAccessibility("2");
}

bool CFedEx::TryPackageLayout2466(int variant) { return TryPackageLayout(kPanels2446, variant, FedExFamily::From2466); }
bool CFedEx::TryPackageLayout2469(int variant) { return TryPackageLayout(kPanels2446, variant, FedExFamily::From2469); }
bool CFedEx::TryPackageLayout2500(int variant) { return TryPackageLayout(kPanels2500, variant, FedExFamily::From2500); }

bool CFedEx::TryPackageLayout(const FedExPanels& panels, int variant, FedExFamily family) {
    const char *mainPanel = panels.main, *references = panels.references;
    // As in the 2446 layouts, the label's place identifies the variant, and nothing is stored
    // before the test. For variant 2 the label is at 23, the weight at 9, the service at 20 and
    // the dimensions at 14.
    if (Text(At("Edit", mainPanel, 21 + variant)) != kPackagesLabel) return false;
    Read(m_current.Weight, At("Edit", mainPanel, 7 + variant));
    ReadService(At("Combo", mainPanel, 18 + variant));
    ReadDimensions(At("Text", mainPanel, 12 + variant));
    ReadEmailByProbe(At("Edit", panels.mail2, 6), At("Edit", panels.mail2, 5), At("Edit", panels.mail3, 5));

    // The P.O. number is on the main panel only for the United States.
    const bool us = m_current.Country == "United States";
    const bool probes = family == FedExFamily::From2466;  // 2469 on reads variant 2 without them
    FedExReferenceValues values;
    // Variant 0 is at fixed places in every family, and variants 1 and 2 use the labels in every
    // family. Variants 3 and 4 use them only from 2500 on; before that they have fixed places of
    // their own.
    bool invoiceByProbes = variant == 1 || variant == 2 || (family == FedExFamily::From2500 && variant >= 3);
    switch (variant) {
    case 0:
        values = FixedReferences(mainPanel, references);
        break;
    case 1:
        PickNotesAndReference(mainPanel, 34, values);
        // For the United States the label at 2 on panel 35 decides between panels 35 and 36; for
        // other countries the number is on the reference tab.
        values.poNumber = us ? Pick(At("Edit", mainPanel, 35, 2), kPONumber, At("Combo", mainPanel, 35, 1),
                                    At("Combo", mainPanel, 36, 1))
                             : Text(At("Combo", references, 5));
        break;
    case 2:
        if (probes) {
            PickNotesAndReference(mainPanel, 36, values);
        } else {
            values.departmentNotes = Text(At("Edit", mainPanel, 36, 3));
            values.customerReference = Text(At("Combo", mainPanel, 36, 2));
        }
        // Outside the United States the label on the reference tab decides in each family; on the
        // main panel only the 2466 family looks for a label, and the later ones go straight to
        // panel 37.
        if (!us)
            values.poNumber =
                Pick(At("Text", references, 9), kPONumber, At("Combo", references, 5), At("Combo", references, 6));
        else if (probes)
            values.poNumber = Pick(At("Edit", mainPanel, 37, 2), kPONumber, At("Combo", mainPanel, 37, 1),
                                   At("Combo", mainPanel, 36, 1));
        else
            values.poNumber = Text(At("Combo", mainPanel, 37, 1));
        break;
    default: {
        // Variant 3 has the notes and customer reference on panel 37 and a United States P.O.
        // number on 38; variant 4 has them on 38 and 39.
        const int row = variant == 3 ? 37 : 38;
        values.departmentNotes = Text(At("Edit", mainPanel, row, 3));
        values.customerReference = Text(At("Combo", mainPanel, row, 2));
        values.poNumber = us ? Text(At("Combo", mainPanel, row + 1, 1)) : Text(At("Combo", references, 6));
        if (!invoiceByProbes) {
            values.invoice = Text(At("Combo", references, 5));
            values.shipmentId = Text(At("Combo", references, 2));
        }
        break;
    }
    }
    if (invoiceByProbes) {
        // Where neither label is found, the text at the second probe is the value.
        const std::string second = Text(At("Combo", references, 8));
        // The label at 9 means that the value is at 5, the label at 8 that it is at 4.
        values.invoice = Text(At("Combo", references, 9)) == kInvoiceNumber ? Text(At("Combo", references, 5))
                    : second == kInvoiceNumber                ? Text(At("Combo", references, 4))
                                                              : second;
        // Works like the invoice number: the label at 7 leads to the value at 2, the label at 6 to
        // the value at 1, and otherwise the text at 6 is itself the ID.
        const std::string sixth = Text(At("Combo", references, 6));
        values.shipmentId = Text(At("Combo", references, 7)) == kShipmentID ? Text(At("Combo", references, 2))
                    : sixth == kShipmentID                 ? Text(At("Combo", references, 1))
                                                           : sixth;
    }
    StoreReferences(values);
    return true;
}

void CFedEx::ReadFrom2500() {
    const char* mainPanel = kPanels2500.main;
    CafeDispatch screen;
    if (UseCafe() && GetActiveCafeObject(*this, screen)) {
        int page = 0, shift = 0;
        // The Cafe fields include no country, so it is read from the panel, at the same index 5
        // plus shift that ReadAddressPanel uses. If no "Ext:" label is found, the country stays as
        // it was.
        if (ReadAddressPage(mainPanel, page, shift)) Read(m_current.Country, At("Combo", mainPanel, page, 5 + shift));
        m_current.Country = CleanCountryName(m_current.Country);
        FinishCafeRead(screen, false);  // an error ends the route without a word
    } else {
        ReadAddressPanel(mainPanel);
        for (int variant = 0; variant < 5; ++variant)
            if (TryPackageLayout2500(variant)) break;
    }
    // Done on both routes, because the Cafe fields include no rate either.
    ReadRateByAccessibility("1;1;1");
}
