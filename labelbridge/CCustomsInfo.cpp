/*
 * Keeps one customs declaration in memory and moves it between the settings file and the dialog's
 * code. Construction loads the country list, then the defaults. LoadDefaults copies a kept
 * snapshot of the settings section over the fields, and SaveDefaults writes fields back. The item
 * setters meet in SetItem, which checks the index and marks the declaration modified; LoadDefaults
 * clears that mark again. Country names become codes by searching two parallel lists in upper
 * case.
 */
#include "labelbridge/CCustomsInfo.h"

#include "foundation/CSettings.h"
#include "foundation/SettingsFile.h"
#include "foundation/StampedSections.h"
#include "foundation/TextCase.h"
#include "foundation/ZarvelRegistry.h"
#include "framework/Format.h"
#include "framework/StageClock.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

const char kSection[] = "CustomsInformation";
const size_t kTextRoom = 259;  // as the settings' plain texts are read

SettingsFile CustomsSettings() { return SettingsFile(CSettings().GetIniPath()); }

// Only the word TRUE, in any case, reads as on; a stored "1" or "yes" is off.
bool ReadFlag(const ProfileSection& defaults, const char* key, const char* defaultValue) {
    return EqualsNoCase(defaults.Text(key, defaultValue, kTextRoom), "TRUE");
}


void WriteFlag(const SettingsFile& file, const char* key, bool on) {
    file.WriteText(kSection, key, on ? "TRUE" : "FALSE");
}

// Numbers start at 1 and are not padded: "Weight" and 3 give "Weight3". Reading and saving both
// build their keys here, so the two stay in step.
std::string ItemKey(const char* name, int item) { return fw::Format("%s%d", name, item); }

}  // namespace

CCustomsInfo::CCustomsInfo() {
    LoadCountries();
    LoadDefaults();
}

// The modified mark is raised even when the new text equals the old; a refused index leaves it
// alone.
void CCustomsInfo::SetItem(Items& items, int item, const std::string& text) {
    if (!IsItem(item)) return;  // a bad index must not write past the rows
    items[item - 1] = text;
    m_modified = true;
}

// Filters before storing, so "$1,250.50" is kept as "1250.50" and text without digits or points is
// stored empty.
void CCustomsInfo::SetValue(int item, const std::string& text) {
    std::string amount;
    for (char c : text)
        if ((c >= '0' && c <= '9') || c == '.') amount += c;
    SetItem(m_value, item, amount);
}

// Does not count as a change. LoadDefaults clears this weight, so it has to be set after a reset,
// not before.
void CCustomsInfo::SetPackageWeight(int ounces) { m_packageWeight = fw::Format("%d", ounces); }

// The selection must match letter for letter, case included; an empty one gives "0".
std::string CCustomsInfo::GetDDPCode(const std::string& selection) {
    if (selection == "Recipient Pays on Delivery") return "2";
    if (selection == "Prepay Duties and Taxes") return "1";
    return "0";
}

std::string CCustomsInfo::LookupCountryCode(const std::string& country) const {
    // Short text is taken for a code and not checked against the list, nor upper-cased: "ca" comes
    // back as "ca".
    if (country.size() <= 3) return country;
    std::string name = UpperCase(country);
    for (size_t i = 0; i < m_countryNames.size(); ++i)
        if (m_countryNames[i] == name) return m_countryCodes[i];
    return country;
}

// Rebuilds both lists from nothing. When neither file opens, the list still holds the United
// States.
void CCustomsInfo::LoadCountries() {
    m_countryNames.clear();
    m_countryCodes.clear();

    std::string folder = ReadZarvelDataDirectory();
    FILE* file = std::fopen((folder + "country.dat").c_str(), "r");
    if (!file) file = std::fopen((folder + "country2013.dat").c_str(), "r");
    if (file) {
        char line[2048];
        std::string lastName;
        while (std::fgets(line, sizeof line, file)) {
            if (line[0] == '%') continue;  // header or comment
            // Cuts at the first line-end character; with none present this overwrites the
            // terminator with itself.
            line[std::strcspn(line, "\r\n")] = '\0';
            const char* tab = std::strchr(line, '\t');
            if (!tab) continue;
            std::string code(line, static_cast<size_t>(tab - line));
            // The code stands before the first tab and the name runs to the second: "CA", tab,
            // "Canada", tab, more gives CA and CANADA. Without a second tab, find answers npos and
            // substr keeps the rest of the line.
            std::string name(tab + 1);
            name = name.substr(0, name.find('\t'));
            // Drops a name repeated on neighbouring entries, so the first code is the one kept.
            // The comparison comes before upper-casing and is therefore case-sensitive.
            if (name == lastName) continue;
            lastName = name;
            m_countryNames.push_back(UpperCase(name));
            m_countryCodes.push_back(UpperCase(code));
        }
        std::fclose(file);
    }
    // Must stay the last entry: CCustomsScrollForm::FillCountryLists leaves the last name out of
    // its loop and puts the United States at the top itself.
    m_countryNames.push_back("UNITED STATES");
    m_countryCodes.push_back("US");
}

// Touches no member, so the result can be kept as a constant snapshot and copied again at each
// reset.
CCustomsInfo::Defaults CCustomsInfo::ReadDefaults(const StampedSections::Section& section) {
    const ProfileSection& values = section.values;
    Defaults d;
    for (int item = 1; item <= MaxItems; ++item) {
        d.quantity[item - 1] = values.Text(ItemKey("Quantity", item), "", kTextRoom);
        d.description[item - 1] = values.Text(ItemKey("Description", item), "", kTextRoom);
        d.weight[item - 1] = values.Text(ItemKey("Weight", item), "", kTextRoom);
        d.value[item - 1] = values.Text(ItemKey("Value", item), "", kTextRoom);
        d.country[item - 1] = values.Text(ItemKey("Country", item), "", kTextRoom);
        d.countryCode[item - 1] = values.Text(ItemKey("CountryCode", item), "", kTextRoom);
    }
    d.form = values.Text("Form", "CN22", kTextRoom);
    d.contents = values.Text("Contents", "SAMPLE", kTextRoom);
    d.signer = values.Text("Signer", "", kTextRoom);
    // The defaults for the four flags agree with the member initialisers in the header: AutoPrint
    // and HidePostage on, the other two off.
    d.certify = ReadFlag(values, "Certify", "FALSE");
    d.autoPrint = ReadFlag(values, "AutoPrint", "TRUE");
    d.printSendersCopy = ReadFlag(values, "PrintSendersCopy", "FALSE");
    d.hidePostage = ReadFlag(values, "HidePostage", "TRUE");
    d.licenseNumber = values.Text("LicenseNumber", "", kTextRoom);
    d.certificateNumber = values.Text("CertificateNumber", "", kTextRoom);
    d.invoiceNumber = values.Text("InvoiceNumber", "", kTextRoom);
    d.sendersReference = values.Text("SendersReference", "", kTextRoom);
    d.importersReference = values.Text("ImportersReference", "", kTextRoom);
    d.comments = values.Text("Comments", "", kTextRoom);
    d.exemption = values.Text("Exemption", "", kTextRoom);
    d.ddpSelection = values.Text("DDPSelection", "", kTextRoom);
    d.vatNo = values.Text("VATNo", "", kTextRoom);
    return d;
}

void CCustomsInfo::LoadDefaults() {
    fw::StageTimer stage("customs defaults");
    // Kept while the settings file is unchanged; this program's own writes drop the kept copy.
    std::shared_ptr<const StampedSections::Section> section = StampedSections::Read(CSettings().GetIniPath(), kSection);
    // Comparing pointers is enough to see a change. Holding m_defaultsSection keeps the old
    // section alive, so a newer one cannot turn up at the same address and pass for it.
    if (!m_defaults || section != m_defaultsSection) {
        m_defaults = std::make_shared<const Defaults>(ReadDefaults(*section));
        m_defaultsSection = section;
    }
    // The fields get copies; later edits never reach the snapshot, and the next reset starts from
    // the settings' values again.
    const Defaults& d = *m_defaults;
    m_quantity = d.quantity;
    m_description = d.description;
    m_weight = d.weight;
    m_value = d.value;
    m_country = d.country;
    m_countryCode = d.countryCode;
    m_form = d.form;
    m_contents = d.contents;
    m_signer = d.signer;
    m_certify = d.certify;
    m_autoPrint = d.autoPrint;
    m_printSendersCopy = d.printSendersCopy;
    m_hidePostage = d.hidePostage;
    m_licenseNumber = d.licenseNumber;
    m_certificateNumber = d.certificateNumber;
    m_invoiceNumber = d.invoiceNumber;
    m_sendersReference = d.sendersReference;
    m_importersReference = d.importersReference;
    m_comments = d.comments;
    m_exemption = d.exemption;
    m_ddpSelection = d.ddpSelection;
    m_vatNo = d.vatNo;
    m_modified = false;
    // The weight belongs to the shipment, not to the defaults, so it must not carry over a reset.
    m_packageWeight.clear();
}

// Leaves the modified mark and the kept snapshot as they are; the next LoadDefaults picks up what
// was written here. Rows without text are written too, so that an emptied row replaces what was
// saved for it before.
void CCustomsInfo::SaveDefaults() const {
    SettingsFile file = CustomsSettings();
    for (int item = 1; item <= MaxItems; ++item) {
        file.WriteText(kSection, ItemKey("Quantity", item), m_quantity[item - 1]);
        file.WriteText(kSection, ItemKey("Description", item), m_description[item - 1]);
        file.WriteText(kSection, ItemKey("Weight", item), m_weight[item - 1]);
        file.WriteText(kSection, ItemKey("Value", item), m_value[item - 1]);
        file.WriteText(kSection, ItemKey("Country", item), m_country[item - 1]);
        file.WriteText(kSection, ItemKey("CountryCode", item), m_countryCode[item - 1]);
    }
    file.WriteText(kSection, "Form", m_form);
    file.WriteText(kSection, "Contents", m_contents);
    file.WriteText(kSection, "Signer", m_signer);
    WriteFlag(file, "Certify", m_certify);
    WriteFlag(file, "AutoPrint", m_autoPrint);
    WriteFlag(file, "PrintSendersCopy", m_printSendersCopy);
    WriteFlag(file, "HidePostage", m_hidePostage);
    file.WriteText(kSection, "LicenseNumber", m_licenseNumber);
    file.WriteText(kSection, "CertificateNumber", m_certificateNumber);
    file.WriteText(kSection, "InvoiceNumber", m_invoiceNumber);
    file.WriteText(kSection, "SendersReference", m_sendersReference);
    file.WriteText(kSection, "ImportersReference", m_importersReference);
    file.WriteText(kSection, "Comments", m_comments);
    file.WriteText(kSection, "Exemption", m_exemption);
}
