#pragma once
// The customs declaration of the shipment on screen: 30 item rows and the
// form fields, with defaults kept in section CustomsInformation of the
// settings file, and the country list of the label program's data folder.
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace StampedSections {
struct Section;
}

class CCustomsInfo {
public:
    enum { MaxItems = 30 };  // items are numbered 1 to MaxItems

    CCustomsInfo();
    virtual ~CCustomsInfo() = default;

    void LoadCountries();
    void LoadDefaults();
    void SaveDefaults() const;

    // A code (at most 3 characters) unchanged; else the code of the first
    // country whose name equals the text in upper case; else the text.
    std::string LookupCountryCode(const std::string& country) const;
    // "2" recipient pays, "1" prepaid duties, "0" anything else.
    static std::string GetDDPCode(const std::string& selection);

    bool IsModified() const { return m_modified; }
    void SetPackageWeight(int ounces);
    std::string GetPackageWeight() const { return m_packageWeight; }

    // Items 1 to 30; other indexes read empty and are not stored.
    std::string GetQuantity(int item) const { return Item(m_quantity, item); }
    std::string GetDescription(int item) const { return Item(m_description, item); }
    std::string GetWeight(int item) const { return Item(m_weight, item); }
    std::string GetValue(int item) const { return Item(m_value, item); }
    std::string GetCountry(int item) const { return Item(m_country, item); }
    std::string GetCountryCode(int item) const { return Item(m_countryCode, item); }
    void SetQuantity(int item, const std::string& text) { SetItem(m_quantity, item, text); }
    void SetDescription(int item, const std::string& text) { SetItem(m_description, item, text); }
    void SetWeight(int item, const std::string& text) { SetItem(m_weight, item, text); }
    void SetValue(int item, const std::string& text);  // keeps digits and "." only
    void SetCountry(int item, const std::string& text) { SetItem(m_country, item, text); }
    void SetCountryCode(int item, const std::string& country) { SetItem(m_countryCode, item, LookupCountryCode(country)); }

    // Signer, Form, Contents and Certify count as changes; the rest do not.
    std::string GetSigner() const { return m_signer; }
    void SetSigner(const std::string& text) { m_signer = text; m_modified = true; }
    std::string GetForm() const { return m_form; }
    void SetForm(const std::string& text) { m_form = text; m_modified = true; }
    std::string GetContents() const { return m_contents; }
    void SetContents(const std::string& text) { m_contents = text; m_modified = true; }
    bool GetCertify() const { return m_certify; }
    void SetCertify(bool on) { m_certify = on; m_modified = true; }

    std::string GetLicenseNumber() const { return m_licenseNumber; }
    void SetLicenseNumber(const std::string& text) { m_licenseNumber = text; }
    std::string GetCertificateNumber() const { return m_certificateNumber; }
    void SetCertificateNumber(const std::string& text) { m_certificateNumber = text; }
    std::string GetInvoiceNumber() const { return m_invoiceNumber; }
    void SetInvoiceNumber(const std::string& text) { m_invoiceNumber = text; }
    std::string GetSendersReference() const { return m_sendersReference; }
    void SetSendersReference(const std::string& text) { m_sendersReference = text; }
    std::string GetImportersReference() const { return m_importersReference; }
    void SetImportersReference(const std::string& text) { m_importersReference = text; }
    std::string GetComments() const { return m_comments; }
    void SetComments(const std::string& text) { m_comments = text; }
    std::string GetExemption() const { return m_exemption; }
    void SetExemption(const std::string& text) { m_exemption = text; }
    bool GetAutoPrint() const { return m_autoPrint; }
    void SetAutoPrint(bool on) { m_autoPrint = on; }
    bool GetHidePostage() const { return m_hidePostage; }
    void SetHidePostage(bool on) { m_hidePostage = on; }
    bool GetPrintSendersCopy() const { return m_printSendersCopy; }
    void SetPrintSendersCopy(bool on) { m_printSendersCopy = on; }
    std::string GetDDPSelection() const { return m_ddpSelection; }
    void SetDDPSelection(const std::string& text) { m_ddpSelection = text; }
    std::string GetVATNo() const { return m_vatNo; }
    void SetVATNo(const std::string& text) { m_vatNo = text; }

    // Upper-case names and codes, parallel, in file order, "UNITED STATES" last.
    const std::vector<std::string>& GetCountryNames() const { return m_countryNames; }
    const std::vector<std::string>& GetCountryCodes() const { return m_countryCodes; }

private:
    using Items = std::array<std::string, MaxItems>;
    // The fields the settings give defaults for, as last read from them: a
    // reset loads them again, and the section is read anew only when the
    // settings file changed.
    struct Defaults {
        Items quantity, description, weight, value, country, countryCode;
        std::string form, contents, signer, licenseNumber, certificateNumber, invoiceNumber, sendersReference,
            importersReference, comments, exemption, ddpSelection, vatNo;
        bool certify, autoPrint, printSendersCopy, hidePostage;
    };
    static Defaults ReadDefaults(const StampedSections::Section& section);
    std::shared_ptr<const StampedSections::Section> m_defaultsSection;
    std::shared_ptr<const Defaults> m_defaults;
    static bool IsItem(int item) { return item >= 1 && item <= MaxItems; }
    static std::string Item(const Items& items, int item) { return IsItem(item) ? items[item - 1] : std::string(); }
    void SetItem(Items& items, int item, const std::string& text);

    Items m_quantity;
    Items m_description;
    Items m_weight;
    Items m_value;
    Items m_country;
    Items m_countryCode;
    std::string m_signer;
    std::string m_form;
    std::string m_contents;
    std::string m_licenseNumber;
    std::string m_certificateNumber;
    std::string m_invoiceNumber;
    std::string m_sendersReference;
    std::string m_importersReference;
    std::string m_comments;
    std::string m_exemption;
    bool m_autoPrint = true;
    bool m_modified = false;
    bool m_certify = false;
    bool m_hidePostage = true;
    bool m_printSendersCopy = false;
    std::string m_packageWeight;
    std::string m_ddpSelection;
    std::string m_vatNo;
    std::vector<std::string> m_countryNames;
    std::vector<std::string> m_countryCodes;
};
