// The multi-package job: one job file for every package of an exchange
// document that arrived with several packages.
#include "labelbridge/CZarvel.h"

#include "foundation/CSettings.h"
#include "framework/Format.h"
#include "labelbridge/CCustomsInfo.h"
#include "labelbridge/ZarvelJobFile.h"
#include "labelbridge/ZarvelJobText.h"
#include "labelbridge/ZarvelOutputVocabulary.h"
#include "labelbridge/ZarvelMailClassMap.h"

#include <cstdlib>
#include <strings.h>

namespace {

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>";

bool IsTrue(const std::string& text) { return strcasecmp(text.c_str(), "TRUE") == 0; }

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// One package of the input, read by its upper-case tags. A package whose
// text is not an XML fragment reads empty: its text must never be taken for
// the name of a file to load.
class PackageReader {
public:
    explicit PackageReader(const std::string& text) {
        size_t first = text.find_first_not_of(" \t\r\n");
        m_loaded = first != std::string::npos && text[first] == '<' && m_document.Load(text);
    }
    std::string Tag(const std::string& name) { return m_loaded ? m_document.GetTagText(name, 1) : std::string(); }

private:
    CWYVxml m_document;
    bool m_loaded = false;
};

}  // namespace

bool CZarvel::PrintPackages(CCustomsInfo& customs, const CSettings& settings, CWYVxml& input,
                            const RecipientFiller& fillAddress) {
    ZarvelJobFile file;
    if (!file.Open(m_jobPath)) return false;
    m_outputPath = settings.GetOutputXmlPath();
    if (!RemoveStaleOutputFile(m_outputPath)) return false;
    m_builderFailed = false;

    std::string job = kDeclaration;
    SetMailClass(ReplaceAll(input.GetTagText("SERVICE", 1), "International", "Intl"), settings,
                 IsTrue(input.GetTagText("NONRECTANGULAR", 1)));

    job += MakePrintingJobTag({{"Quenloft", "TRUE"}, {"Prompt", "NO"}, {"AbortOnError", "NO"}}, settings) + "\n";

    // The count never adds packages the document does not hold.
    int count = std::atoi(input.GetTagText("PACKAGECOUNT", 1).c_str());
    int present = input.CountNodes("//PACKAGE");
    if (count > present) count = present;

    const std::string insuranceType = settings.GetInsuranceType();
    for (int n = 1; n <= count; ++n) {
        PackageReader package(input.GetTagText("PACKAGE", n));
        job += fw::Format("<Package ID=\"%d\">\n", n);
        job += MakeElement("MailClass", m_mailClass) + "\n";
        if (m_consolidatorLabel) job += MakeElement("IsConsolidatorLabel", "TRUE") + "\n";
        job += MakeElement("DateAdvance", package.Tag("DATEADVANCE")) + "\n";
        job += MakeElement("PackageType", m_packageType) + "\n";
        job += MakeElement("ReplyPostage", IsTrue(package.Tag("REPLYPOSTAGE")) ? "TRUE" : "FALSE") + "\n";
        double ounces = std::atof(package.Tag("WEIGHT").c_str()) * 16.0;
        job += MakeElement("WeightOz", ZarvelWeightText(ounces)) + "\n";
        job += MakeElement("Width", package.Tag("WIDTH")) + "\n";
        job += MakeElement("Length", package.Tag("LENGTH")) + "\n";
        job += MakeElement("Depth", package.Tag("HEIGHT")) + "\n";
        job += MakeElement("NonMachinable", package.Tag("NONMACHINABLE")) + "\n";

        ZarvelRecipient recipient;
        recipient.name = package.Tag("TONAME");
        recipient.company = package.Tag("TOCOMPANY");
        recipient.address1 = package.Tag("TOADDRESS1");
        recipient.address2 = package.Tag("TOADDRESS2");
        recipient.address3 = package.Tag("TOADDRESS3");
        recipient.city = package.Tag("TOCITY");
        recipient.state = package.Tag("TOSTATE");
        recipient.postalCode = package.Tag("TOPOSTALCODE");
        recipient.zip4 = package.Tag("TOZIP4");
        recipient.country = package.Tag("TOCOUNTRY");
        ZarvelShipTo to = fillAddress(recipient);
        m_toTitle = package.Tag("TOTITLE");

        std::string value = ZarvelDeclaredNumber(package.Tag("VALUE"));
        bool insured = !insuranceType.empty() && std::atof(value.c_str()) > 0.0;
        if (to.international && settings.GetInternationalRateClass() != 0 && !(insured && insuranceType == "USPS"))
            job += MakeElement("Stealth", "TRUE") + "\n";

        std::string option = package.Tag("OPTION");
        bool tracking = option == "Delivery Confirmation" || option == "USPS Tracking/eDelCon";
        bool signature = option == "Signature Confirmation";
        job += MakeOpenTag("Services",
                           {"RegisteredMail", "ReturnReceipt", "USPSTracking", "SignatureConfirmation", "InsuredMail"},
                           {IsTrue(package.Tag("REGISTEREDMAIL")) ? "ON" : "OFF",
                            IsTrue(package.Tag("RETURNRECEIPT")) ? "ON" : "OFF", tracking ? "ON" : "OFF",
                            signature ? "ON" : "OFF", !insured ? "OFF" : insuranceType == "USPS" ? "ON" : insuranceType}) +
               "\n</Services>\n";

        bool militaryWithCustoms = to.military && settings.GetPrintAPOFPOCustomsForms();
        if (!to.international && !militaryWithCustoms) {
            job += MakeElement("Value", value) + "\n";
        } else {
            customs.LoadDefaults();
            double total = 0.0;
            for (int item = 1; item <= CCustomsInfo::MaxItems; ++item) {
                customs.SetValue(item, package.Tag(fw::Format("CUSTOMSVALUE%d", item)));
                total += std::atof(customs.GetValue(item).c_str());
            }
            job += MakeElement("Value", fw::Format("%.2f", total)) + "\n";
        }

        std::string countryKey = ZarvelUpper(to.rateCountry);
        WriteRecipientHead(job, to);
        job += MakeElement("ToCity", to.city) + "\n";
        bool territory = countryKey == "UNITED STATES" && to.rateCountry != to.subRegion;
        job += MakeElement("ToState", territory ? to.subRegion : recipient.state) + "\n";
        job += MakeElement("ToPostalCode", recipient.postalCode) + "\n";
        WriteElement(job, "ToZIP4", recipient.zip4);
        if (!countryKey.empty() && countryKey != "UNITED STATES") job += MakeElement("ToCountry", to.subRegion) + "\n";

        if (to.international || militaryWithCustoms) {
            customs.LoadDefaults();
            customs.SetForm(ZarvelUpper(package.Tag("CUSTOMSFORMTYPE")));
            customs.SetContents(ZarvelUpper(package.Tag("CONTENTSTYPE")));
            for (int item = 1; item <= CCustomsInfo::MaxItems; ++item) {
                customs.SetQuantity(item, package.Tag(fw::Format("CUSTOMSQUANTITY%d", item)));
                customs.SetWeight(item, package.Tag(fw::Format("CUSTOMSWEIGHT%d", item)));
                customs.SetDescription(item, package.Tag(fw::Format("CUSTOMSDESCRIPTION%d", item)));
                customs.SetValue(item, package.Tag(fw::Format("CUSTOMSVALUE%d", item)));
                customs.SetCountryCode(item, package.Tag(fw::Format("CUSTOMSCOUNTRY%d", item)));
            }
            customs.SetCertify(IsTrue(package.Tag("CUSTOMSCERTIFY")));
            customs.SetSigner(package.Tag("CUSTOMSSIGNER"));

            WriteElement(job, "OriginCountry", customs.GetCountryCode(1));
            WriteElement(job, "CustomsFormType", customs.GetForm());
            WriteCustomsItems(job, customs);
        }

        WriteElement(job, "CostCenter", package.Tag("COSTCENTER"));
        WriteElement(job, "Description", package.Tag("DESCRIPTION"));
        WriteElement(job, "ReferenceID", package.Tag("REFERENCEID"));
        WriteElement(job, "ToEMail", package.Tag("TOEMAIL"));
        WriteElement(job, "ToPhone", package.Tag("TOPHONE"));
        for (int stamp = 1; stamp <= RubberStampCount; ++stamp)
            WriteElement(job, fw::Format("RubberStamp%d", stamp), package.Tag(fw::Format("RUBBERSTAMP%d", stamp)));
        for (int line = 1; line <= ReturnAddressLines; ++line)
            WriteElement(job, fw::Format("ReturnAddress%d", line), package.Tag(fw::Format("RETURNADDRESS%d", line)));
        job += "</Package>\n";
    }
    job += "</Zarvel>\n";

    if (!file.Write(job) || !file.Close() || m_builderFailed) return false;
    return Launch();
}
