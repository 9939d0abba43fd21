// The multi-package job: one job file for every package of an exchange
// document that arrived with several packages.
#include "labelbridge/CZarvel.h"

#include "foundation/CSettings.h"
#include "foundation/MailClassVocabulary.h"
#include "foundation/TextCase.h"
#include "foundation/TextFlag.h"
#include "foundation/TextReplace.h"
#include "framework/Format.h"
#include "labelbridge/CCustomsInfo.h"
#include "labelbridge/ZarvelJobFile.h"
#include "labelbridge/ZarvelJobText.h"
#include "labelbridge/ZarvelMailClassMap.h"
#include "labelbridge/ZarvelOutputVocabulary.h"

#include <cstdlib>

namespace {

// One package of the input, read by its upper-case tags. A package whose
// text is not an XML fragment reads empty: its text must never be taken for
// the name of a file to load.
class PackageReader {
public:
    explicit PackageReader(const std::string& text) {
        // Text such as "\n <PACKAGE>" passes, since its first character after the blanks is '<'.
        // Text starting with a letter, or blank text, ends the && chain before Load is called.
        size_t first = text.find_first_not_of(" \t\r\n");
        m_loaded = first != std::string::npos && text[first] == '<' && m_document.Load(text);
    }
    std::string Tag(const std::string& name) { return m_loaded ? m_document.GetTagText(name, 1) : std::string(); }

private:
    CWYVxml m_document;
    bool m_loaded = false;
};

}  // namespace

// Mail class, layout and insurance type hold for the whole document, while weight, size,
// recipient, services and customs are read anew for each package. The job text takes those from
// the package's tags and not from what the setters stored. All packages go into one string, so the
// file is written and Zarvel started once.
bool CZarvel::PrintFromXml(CShipToAddress& shipTo, CCustomsInfo& customs, const CSettings& settings,
                          CWYVxml& input) {
    ZarvelJobFile file;
    if (!OpenJobFile(file)) return false;
    m_outputPath = settings.GetOutputXmlPath();
    if (!RemoveOutputFileOfLastLabel()) return false;
    // Reset once, before the loop: a failed element in any package keeps the whole job from being
    // launched.
    m_builderFailed = false;

    std::string job = kZarvelJobDeclaration;
    // The lookup goes by display name with the short form, so "Priority Mail International" is
    // looked up as "Priority Mail Intl".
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
        // WEIGHT is in pounds: "1.5" gives 24 ounces. A missing or unreadable weight gives 0.
        double ounces = std::atof(package.Tag("WEIGHT").c_str()) * 16.0;
        // The values fill PackageHead in the order of its fields, so HEIGHT lands in depth.
        // Reordering the fields would move values to the wrong elements without a compile error
        // where the types match.
        WritePackageHead(job, {package.Tag("DATEADVANCE"), IsTrue(package.Tag("REPLYPOSTAGE")),
                               ZarvelWeightText(ounces), package.Tag("WIDTH"), package.Tag("LENGTH"),
                               package.Tag("HEIGHT"), package.Tag("NONMACHINABLE")});

        // The recipient is held twice on purpose: this copy keeps the texts as they came, for
        // WriteAddressLines, while the address object answers whether the package is international
        // or military.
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
        CShipToAddress& to = shipTo;
        // Cleared first, so nothing of the package before, including fields not set below, stays
        // in the address.
        to.ClearAddress();
        to.SetName(recipient.name);
        to.SetCompany(recipient.company);
        to.SetAddress1(recipient.address1);
        to.SetAddress2(recipient.address2);
        to.SetAddress3(recipient.address3);
        to.SetCity(recipient.city);
        to.SetState(recipient.state);
        to.SetPostalCode(recipient.postalCode);
        to.SetZip4(recipient.zip4);
        to.SetCountry(recipient.country);
        // ZarvelRecipient has no title, so it goes through the member, which each package
        // overwrites. It has to be set before the address lines are written.
        m_toTitle = package.Tag("TOTITLE");

        // The type comes from the settings and the value from the package, so one document can
        // hold insured and uninsured packages.
        std::string value = ZarvelDeclaredNumber(package.Tag("VALUE"));
        bool insured = IsInsured(insuranceType, value);
        if (TakesStealth(to, settings, insured, insuranceType)) job += MakeElement("Stealth", "TRUE") + "\n";

        // OPTION holds a single choice, compared exactly, case included. At most one of the two
        // services is ON, and any other text leaves both OFF.
        std::string option = package.Tag("OPTION");
        bool tracking = option == "Delivery Confirmation" || option == vocabulary::kUspsTracking;
        bool signature = option == vocabulary::kSignatureConfirmation;
        job += MakeOpenTag("Services",
                           {"RegisteredMail", "ReturnReceipt", "USPSTracking", "SignatureConfirmation", "InsuredMail"},
                           {IsTrue(package.Tag("REGISTEREDMAIL")) ? "ON" : "OFF",
                            IsTrue(package.Tag("RETURNRECEIPT")) ? "ON" : "OFF", tracking ? "ON" : "OFF",
                            signature ? "ON" : "OFF", InsuredMail(insured, insuranceType)}) +
               "\n</Services>\n";

        bool militaryWithCustoms = to.IsMilitary() && settings.GetPrintAPOFPOCustomsForms();
        bool valueAsDeclared = !to.IsInternational() && !militaryWithCustoms;
        // The item values must be in the declaration before WriteValue, which totals them for such
        // a package. Each item is set, a missing tag as "", so no value of the package before
        // enters the total.
        if (!valueAsDeclared) {
            customs.LoadDefaults();
            for (int item = 1; item <= CCustomsInfo::MaxItems; ++item)
                customs.SetValue(item, package.Tag(fw::Format("CUSTOMSVALUE%d", item)));
        }
        WriteValue(job, valueAsDeclared, value, customs);

        WriteAddressLines(job, to, false, &recipient);

        // The same condition as !valueAsDeclared above: a package whose value is a customs total
        // also gets the customs block.
        if (to.IsInternational() || militaryWithCustoms) {
            // The declaration starts from its defaults again, so the values set for the total are
            // set once more in the loop below.
            customs.LoadDefaults();
            // Form and contents types are upper-cased, so the document may give them in any case.
            customs.SetForm(UpperCase(package.Tag("CUSTOMSFORMTYPE")));
            customs.SetContents(UpperCase(package.Tag("CONTENTSTYPE")));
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

        // Filled by position in the order of PackageTail's fields. The two empty lists are filled
        // by the loops below.
        PackageTail tail{package.Tag("COSTCENTER"), package.Tag("DESCRIPTION"), package.Tag("REFERENCEID"),
                         package.Tag("TOEMAIL"), package.Tag("TOPHONE"), {}, {}};
        // A missing stamp is still pushed as "", which keeps stamp n at index n - 1; skipping it
        // would renumber the stamps after it.
        for (int stamp = 1; stamp <= RubberStampCount; ++stamp)
            tail.rubberStamps.push_back(package.Tag(fw::Format("RUBBERSTAMP%d", stamp)));
        for (int line = 1; line <= ReturnAddressLines; ++line)
            tail.returnAddress.push_back(package.Tag(fw::Format("RETURNADDRESS%d", line)));
        WritePackageTail(job, tail);
        job += "</Package>\n";
    }
    job += "</Zarvel>\n";

    return WriteJobAndLaunch(file, job);
}
