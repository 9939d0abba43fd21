// Ship Manager 2700 and later: the automation object first, where it is
// allowed and running; otherwise the screen, by pages and by the labels
// printed beside the fields.
#include "connectors/CFedEx.h"

#include "connectors/FedExText.h"
#include "connectors/FedExVersions.h"
#include "foundation/DebugLog.h"
#include "foundation/TextCase.h"
#include "framework/Format.h"

#include <cctype>

namespace {

// Page and ReadPackageScan complete these path prefixes with further positions. The 2700 pages use
// kS, the 2800 and 3007 pages kT, and the label readers use kU for the package scan alone.
const char kS[] = "1;1;2;1;1;";
const char kT[] = "1;1;1;1;1;1;";
const char kU[] = "1;1;1;1;1;1;1;";
const char kPackagesLabel[] = "Number of packages:";

struct LabelledReference {
    const char* kind;
    const char* label;
    int offset;
    FedExReference entry;
};

const LabelledReference kReferenceLabels[] = {
    {"Edit", "Department notes:", -3, FedExReference::DepartmentNotes},
    {"Combo", "Customer reference:", -3, FedExReference::CustomerReference},
    {"Combo", "P.O. number:", -1, FedExReference::PONumber},
    {"Combo", "Invoice number:", -3, FedExReference::Invoice},
    {"Combo", "Shipment ID:", -5, FedExReference::ShipmentID},
};

// Ties a screen label to a record field through a member pointer, so that one loop can fill them.
// The same label lies at two distances from its field: "City:" is looked up with -12 when from3407
// is false and with -6 when it is true.
struct LabelledAddress {
    std::string ShipmentRecord::*field;  // null: the raw ZIP
    const char* kind;
    const char* label;
    int offset3208, offset3407;
};

const LabelledAddress kAddressLabels[] = {
    {&ShipmentRecord::Country, "Combo", "Country:", -17, -6},
    {&ShipmentRecord::Name, "Edit", "Contact name:", -15, -6},
    {&ShipmentRecord::Company, "Edit", "Company name:", -12, -6},
    {&ShipmentRecord::Address1, "Edit", "Address 1:", -12, -6},
    {&ShipmentRecord::Address2, "Edit", "Address 2:", -10, -6},
    {nullptr, "Edit", "Postal code:", -10, -4},
    {&ShipmentRecord::State, "Combo", "State/Province:", -11, -5},
    {&ShipmentRecord::City, "Edit", "City:", -12, -6},
    {&ShipmentRecord::Phone, "Edit", "Telephone:", -12, -5},
};

// Page("Edit", kT, 4, 16) gives Edit#1;1;1;1;1;1;4;16. An empty kind drops the part up to the #,
// leaving the bare path that CheckState is given.
std::string Page(const char* kind, const char* prefix, int page, int index) {
    return *kind ? fw::Format("%s#%s%d;%d", kind, prefix, page, index) : fw::Format("%s%d;%d", prefix, page, index);
}

}  // namespace

void CFedEx::ReadFrom2700() {
    if (!ReadUsingCafeObject()) ReadScreenPages2700();
    ReadRateByAccessibility("1;1;1");
}

// The rate is read whichever way the shipment was read. The second path is tried only while Rate
// is still empty, so a rate found under 1;1;2 is kept.
void CFedEx::ReadFrom2800() {
    if (!ReadUsingCafeObject()) ReadScreenPages2800();
    ReadRateByAccessibility("1;1;2");
    if (m_current.Rate.empty()) ReadRateByAccessibility("1;1;1");
}

void CFedEx::ReadRatesFrom3007() {
    ReadRateByAccessibilityEx("1;1;2");
    WriteDebugLog(fw::Format("rate: %s", m_current.Rate.c_str()));
    if (m_current.Rate.empty()) ReadRateByAccessibilityEx("1;1;1");
}

void CFedEx::ReadFrom3007() {
    if (!ReadUsingCafeObject()) ReadScreenPages3007();
    ReadRatesFrom3007();
}

void CFedEx::ReadFrom3208() {
    if (!ReadUsingCafeObject()) {
        WriteDebugLog("Failed to read using FedEx Screen Object, or using legacy mode integration.");
        ReadByLabels3208();
    }
    ReadRatesFrom3007();
}

void CFedEx::ReadFrom3407() {
    if (!ReadUsingCafeObject()) {
        WriteDebugLog("Failed to read using FedEx Screen Object");
        ReadByLabels3407();
    }
    ReadRatesFrom3007();
}

// Fields are taken by fixed position, so the caller must first have found the page by its "Ext:"
// label at position 16. The ZIP goes to m_rawZip, not into the record.
void CFedEx::ReadAddressOnPage(const char* prefix, int page) {
    ShipmentRecord& r = m_current;
    Read(r.Country, Page("Combo", prefix, page, 6));
    Read(r.Name, Page("Edit", prefix, page, 9));
    Read(r.Company, Page("Edit", prefix, page, 13));
    Read(r.Address1, Page("Edit", prefix, page, 15));
    // 3007 on shows the second address line in a combo box; the word changes nothing.
    Read(r.Address2, Page("Edit", prefix, page, 18));
    Read(m_rawZip, Page("Edit", prefix, page, 20));
    Read(r.State, Page("Combo", prefix, page, 21));
    Read(r.City, Page("Combo", prefix, page, 19));
    Read(r.Phone, Page("Combo", prefix, page, 17));
    r.Residential = CheckState(Page("", prefix, page, 8));
}

void CFedEx::ReadAfterAddress(const char* prefix) {
    m_current.State = CleanFedExState(m_current.State);
    m_current.Country = CleanCountryName(m_current.Country);
    ApplyDefaultCountry();
    ReadPackageScan(prefix);
    ReadLabelledEmailAndReferences();
}

// The label for the number of packages is the anchor: weight, service and dimensions are taken at
// fixed distances before it. The first exact match ends the scan; without one the three are left
// as they were.
void CFedEx::ReadPackageScan(const char* prefix) {
    for (int i = kFedExPackageScanFirst; i <= kFedExPackageScanLast; ++i) {
        if (Text(fw::Format("Edit#%s%d", prefix, i)) != kPackagesLabel) continue;
        Read(m_current.Weight, fw::Format("Edit#%s%d", prefix, i - kFedExWeightBeforeLabel));
        ReadService(fw::Format("Edit#%s%d", prefix, i - kFedExServiceBeforeLabel));
        ReadDimensions(fw::Format("Edit#%s%d", prefix, i - kFedExDimensionsBeforeLabel));
        return;
    }
}

void CFedEx::ReadLabelledEmailAndReferences() {
    // Assigned directly, so an empty lookup result empties Email. FindLabelPath accepts this one
    // label even when its window is hidden.
    m_current.Email = FindControlByLabel("Recipient:", "Edit", -1);
    for (const LabelledReference& reference : kReferenceLabels)
        StoreReference(FindControlByLabel(reference.label, reference.kind, reference.offset), reference.entry);
}

// There is room for four probes, so count must not exceed 4. The order of pages decides between
// several matches: with 6, 7, 4 a match on 6 wins over one on 4. If no page shows "Ext:", the
// address is left unread, but ReadAfterAddress still runs.
void CFedEx::ReadScreenPages(const char* prefix, const int* pages, int count) {
    std::string probes[4];
    for (int i = 0; i < count; ++i) probes[i] = Text(Page("Edit", prefix, pages[i], 16));
    if (count == 4)
        WriteDebugLog(fw::Format("4 Test values: '%s' '%s' '%s' '%s'", probes[0].c_str(), probes[1].c_str(),
                                 probes[2].c_str(), probes[3].c_str()));
    for (int i = 0; i < count; ++i)
        if (probes[i] == "Ext:") {
            ReadAddressOnPage(prefix, pages[i]);
            break;
        }
    ReadAfterAddress(prefix);
}

void CFedEx::ReadScreenPages2700() {
    static const int kPages[] = {6, 7, 4};
    ReadScreenPages(kS, kPages, 3);
}

void CFedEx::ReadScreenPages2800() {
    static const int kPages[] = {6, 7, 4, 5};
    ReadScreenPages(kT, kPages, 4);
}

void CFedEx::ReadScreenPages3007() {
    int page = 0;
    // The search ends at the first hit, because page is then no longer 0. Unlike the probes in
    // ReadScreenPages, this test ignores case.
    for (int k = 4; k <= 20 && !page; ++k) {
        const std::string path = Page("Edit", kT, k, 16);
        const std::string text = Text(path);
        WriteDebugLog(fw::Format("Read sequence: %s. Value: %s.", path.c_str(), text.c_str()));
        if (EqualsNoCase(text, "Ext:")) page = k;
    }
    // Returning here also skips the packages, email and references; ReadFrom3007 still goes on to
    // the rate.
    if (!page) {
        // Nothing of the shipment can be read: the one handed over last stands.
        m_readIncomplete = true;
        ShowReadError("Error reading data from Ship Manager!", "Corvana Quenloft Shipper");
        return;
    }
    ReadAddressOnPage(kT, page);
    ReadAfterAddress(kT);
}

// Each value is assigned even when the lookup comes back empty, so such a field is emptied rather
// than left with its earlier text. State and country can be cleaned only after the loop has filled
// them.
void CFedEx::ReadByLabels(bool from3407) {
    ShipmentRecord& r = m_current;
    for (const LabelledAddress& a : kAddressLabels) {
        const std::string value = FindControlByLabel(a.label, a.kind, from3407 ? a.offset3407 : a.offset3208);
        if (a.field)
            r.*a.field = value;
        else
            m_rawZip = value;
    }
    r.State = CleanFedExState(r.State);
    r.Country = CleanCountryName(r.Country);
    r.Residential = ReadResidentialFlag();
    ApplyDefaultCountry();
    ReadPackageScan(kU);
    ReadLabelledEmailAndReferences();
}
