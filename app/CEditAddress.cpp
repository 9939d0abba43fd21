/*
 * Shows the caller's ship-to address in the dialog and writes the edits back into that same object
 * on OK. Two tables pair each edit control with a getter and a setter; OnInitDialog and OnOK both
 * loop over them, so a row added there is loaded and saved alike. The country stands apart, in a
 * combo box that LoadCountryList fills from a data file. The address is held by reference and must
 * outlive the dialog.
 */
#include "app/CEditAddress.h"

#include "foundation/TextCase.h"
#include "foundation/TextTrim.h"
#include "foundation/ZarvelRegistry.h"
#include "resources/ShipToDialogIds.h"

#include <cstdio>
#include <cstring>

namespace {

const char kUnitedStates[] = "UNITED STATES";
// The first line of the label program's older country files, whose lines
// this dialog cannot read; compared over its first 32 characters.
const char kOlderCountryFileHeader[] = "% Copyright (c) 1992-2002 Tolvane Software";
const size_t kHeaderCompareLength = 32;
const int kLineBuffer = 2048;

// The edits and the address fields they show and set, in the order Save stores them.
struct AddressField {
    int control;
    std::string (CShipToAddress::*get)() const;
    void (CShipToAddress::*set)(const std::string&);
};

const AddressField kFields[] = {
    {IDC_EDIT_COMPANY, &CShipToAddress::GetCompany, &CShipToAddress::SetCompany},
    {IDC_EDIT_NAME, &CShipToAddress::GetName, &CShipToAddress::SetName},
    {IDC_EDIT_ADDRESS1, &CShipToAddress::GetAddress1, &CShipToAddress::SetAddress1},
    {IDC_EDIT_ADDRESS2, &CShipToAddress::GetAddress2, &CShipToAddress::SetAddress2},
    {IDC_EDIT_ADDRESS3, &CShipToAddress::GetAddress3, &CShipToAddress::SetAddress3},
    {IDC_EDIT_ADDRESS4, &CShipToAddress::GetAddress4, &CShipToAddress::SetAddress4},
    {IDC_EDIT_CITY, &CShipToAddress::GetCity, &CShipToAddress::SetCity},
    {IDC_EDIT_STATE, &CShipToAddress::GetState, &CShipToAddress::SetState},
    {IDC_EDIT_POSTAL_CODE, &CShipToAddress::GetPostalCode, &CShipToAddress::SetPostalCode},
    {IDC_EDIT_ZIP4, &CShipToAddress::GetZip4, &CShipToAddress::SetZip4},
};
// Kept apart from kFields because OnOK stores the country between the two groups.
const AddressField kContactFields[] = {
    {IDC_EDIT_PHONE, &CShipToAddress::GetPhone, &CShipToAddress::SetPhone},
    {IDC_EDIT_EMAIL, &CShipToAddress::GetEmail, &CShipToAddress::SetEmail},
};

// The line without its line end.
std::string LineText(const char* line) {
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

}  // namespace

CEditAddress::CEditAddress(CShipToAddress& address, HWND parent)
    : Dialog(IDD_EDIT_ADDRESS, parent), m_address(address) {}

CEditAddress::~CEditAddress() = default;

bool CEditAddress::OnInitDialog() {
    m_countries.Attach(GetItem(IDC_EDIT_COUNTRY));
    m_countries.AddString(kUnitedStates);
    // The second file is tried only when the first cannot be opened or has the older header; a
    // readable file without a single name still counts as loaded.
    if (!LoadCountryList("country.dat")) LoadCountryList("country2013.dat");

    const std::string country = UpperCase(m_address.GetCountryEntered());
    const std::string wanted = country.empty() ? kUnitedStates : country;
    int entry = m_countries.FindStringExact(wanted);
    // A country missing from the list is added, so the address's own country is shown and OK does
    // not replace it with another.
    if (entry == CB_ERR) entry = m_countries.AddString(wanted);
    m_countries.SetCurSel(entry);

    for (const AddressField& field : kFields) SetItemText(field.control, (m_address.*field.get)());
    for (const AddressField& field : kContactFields) SetItemText(field.control, (m_address.*field.get)());
    return true;
}

bool CEditAddress::LoadCountryList(const std::string& fileName) {
    std::FILE* file = std::fopen((ReadZarvelDataDirectory() + fileName).c_str(), "r");
    if (!file) return false;
    char line[kLineBuffer];
    std::string lastAdded;
    bool first = true;
    while (std::fgets(line, sizeof line, file)) {
        if (first) {
            first = false;
            const std::string start = std::string(line).substr(0, kHeaderCompareLength);
            // Tested on the first line, before any name is added, so a refused file leaves nothing
            // in the list for the next one to mix with.
            if (EqualsNoCase(start, std::string(kOlderCountryFileHeader).substr(0, kHeaderCompareLength))) {
                std::fclose(file);
                return false;
            }
        }
        const std::string text = LineText(line);
        if (text.empty() || text[0] == '%') continue;
        const size_t tab = text.find('\t');
        if (tab == std::string::npos) continue;  // no name on this line
        const size_t end = text.find('\t', tab + 1);
        // The name is the second tab-separated field, or the rest of the line when no further tab
        // follows. For "CA", tab, "CANADA", tab, "1" the tabs are at 2 and 9, so 9 - 2 - 1 = 6
        // characters are taken from position 3.
        const std::string name = text.substr(tab + 1, end == std::string::npos ? std::string::npos : end - tab - 1);
        // Drops only repeats that follow one another; the same name further down the file is added
        // again.
        if (name == lastAdded) continue;
        m_countries.AddString(name);
        lastAdded = name;
    }
    std::fclose(file);
    return true;
}

void CEditAddress::OnOK() {
    for (const AddressField& field : kFields) (m_address.*field.set)(GetItemText(field.control));
    m_address.SetCountry(TrimTrailingWhiteSpace(m_countries.GetText()));
    for (const AddressField& field : kContactFields) (m_address.*field.set)(GetItemText(field.control));
    EndDialog(IDOK);
}
