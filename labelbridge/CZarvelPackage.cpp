// What the single- and the multi-package job write alike: the builder calls,
// the root tag, and the parts of a package both jobs share.
#include "labelbridge/CZarvel.h"

#include "foundation/CanadianPostalCode.h"
#include "foundation/CSettings.h"
#include "foundation/TextCase.h"
#include "framework/Format.h"
#include "labelbridge/CCustomsInfo.h"
#include "labelbridge/ZarvelJobText.h"
#include "labelbridge/ZarvelOutputVocabulary.h"

#include <cstdlib>

namespace {

// Kept in capitals because WriteAddressLines compares it with the upper-cased rate country.
const char kUnitedStates[] = "UNITED STATES";

}  // namespace

// Every value reaches the builder through these two, cleaned of what the
// job could not carry.
std::string CZarvel::MakeElement(const std::string& name, const std::string& text) {
    std::string element = BuildElement(name, ZarvelXmlText(text));
    // An empty result counts as a builder failure. The writers below append whatever comes back
    // and go on, so this flag is what remembers that something is absent from the job.
    if (element.empty()) m_builderFailed = true;
    return element;
}

// Names and values are parallel lists: values[n] belongs to names[n]. Cleaning keeps length and
// order, and the names go through as given.
std::string CZarvel::MakeOpenTag(const std::string& name, const std::vector<std::string>& names,
                                 const std::vector<std::string>& values) {
    std::vector<std::string> cleaned;
    for (const std::string& value : values) cleaned.push_back(ZarvelXmlText(value));
    std::string tag = BuildOpenTag(name, names, cleaned);
    if (tag.empty()) m_builderFailed = true;
    return tag;
}

// Bare passage to m_xml. Text sent here directly skips both the cleaning and the failure flag, so
// writers use MakeElement instead.
std::string CZarvel::BuildElement(const std::string& name, const std::string& text) {
    return m_xml.MakeElement(name, text);
}

std::string CZarvel::BuildOpenTag(const std::string& name, const std::vector<std::string>& names,
                                  const std::vector<std::string>& values) {
    return m_xml.MakeOpenTag(name, names, values);
}

// The leading attributes come first, in the order given, then the fixed ones. Test and Layout are
// left out altogether when they do not apply, while AutoClose is written either way, as YES or NO.
std::string CZarvel::MakePrintingJobTag(const JobAttributes& leading, const CSettings& settings) {
    std::vector<std::string> names, values;
    auto attribute = [&](const std::string& name, const std::string& value) {
        names.push_back(name);
        values.push_back(value);
    };
    for (const auto& pair : leading) attribute(pair.first, pair.second);
    if (settings.IsTestMode()) attribute(zarvel::kJobTest, "YES");
    if (!m_layout.empty()) attribute("Layout", m_layout);
    attribute(zarvel::kJobStart, zarvel::kJobStartPrinting);
    attribute(zarvel::kJobOutputFile, m_outputPath);
    attribute("SkipUnverified", "NO");
    attribute("AutoClose", settings.GetCloseZarvel() ? "YES" : "NO");
    return MakeOpenTag(zarvel::kJobRoot, names, values);
}

// For optional elements: empty text writes nothing and returns false. An element that must appear
// even when empty goes through MakeElement.
bool CZarvel::WriteElement(std::string& job, const std::string& name, const std::string& text) {
    if (text.empty()) return false;
    job += MakeElement(name, text) + "\n";
    return true;
}

// Expects a plain number such as ZarvelDeclaredNumber gives: atof stops at the first character it
// cannot read, so "$25" would count as 0 and the package as uninsured.
bool CZarvel::IsInsured(const std::string& insuranceType, const std::string& declaredNumber) {
    return !insuranceType.empty() && std::atof(declaredNumber.c_str()) > 0.0;
}

std::string CZarvel::InsuredMail(bool insured, const std::string& insuranceType) {
    if (!insured) return "OFF";
    return insuranceType == "USPS" ? "ON" : insuranceType;
}

bool CZarvel::TakesStealth(const CShipToAddress& to, const CSettings& settings, bool insured,
                           const std::string& insuranceType) {
    return to.IsInternational() && settings.GetInternationalRateClass() != 0 && !(insured && insuranceType == "USPS");
}

// m_mailClass, m_packageType and m_consolidatorLabel must be set for this package before the call.
// Apart from the consolidator line, the elements are written even when their text is empty.
void CZarvel::WritePackageHead(std::string& job, const PackageHead& head) {
    job += MakeElement("MailClass", m_mailClass) + "\n";
    if (m_consolidatorLabel) job += MakeElement("IsConsolidatorLabel", "TRUE") + "\n";
    job += MakeElement("DateAdvance", head.dateAdvance) + "\n";
    job += MakeElement("PackageType", m_packageType) + "\n";
    job += MakeElement("ReplyPostage", head.replyPostage ? "TRUE" : "FALSE") + "\n";
    job += MakeElement("WeightOz", head.weightText) + "\n";
    job += MakeElement("Width", head.width) + "\n";
    job += MakeElement("Length", head.length) + "\n";
    job += MakeElement("Depth", head.depth) + "\n";
    job += MakeElement("NonMachinable", head.nonMachinable) + "\n";
}

void CZarvel::WriteValue(std::string& job, bool asDeclared, const std::string& declaredValue,
                         const CCustomsInfo& customs) {
    if (asDeclared) {
        job += MakeElement("Value", declaredValue) + "\n";
        return;
    }
    // Sums the item values as they stand, without multiplying by quantity: items of 5.00 and 2.50
    // give 7.50 whatever their quantities. An empty value adds 0, so a declaration without values
    // gives 0.00.
    double total = 0.0;
    for (int item = 1; item <= CCustomsInfo::MaxItems; ++item) total += std::atof(customs.GetValue(item).c_str());
    job += MakeElement("Value", fw::Format("%.2f", total)) + "\n";
}

// A null package means the address comes wholly from the ship-to address. Otherwise the package
// supplies state, postal code and ZIP+4, and ToAddress4 is left out.
void CZarvel::WriteAddressLines(std::string& job, const CShipToAddress& to, bool canadianPostalCode,
                               const ZarvelRecipient* package) {
    const std::string rateCountry = to.GetRateCountry();
    const std::string subRegion = to.GetSubRegion();
    const std::string countryKey = UpperCase(rateCountry);
    const std::string state = package ? package->state : to.GetState();
    const std::string postalCode = package ? package->postalCode : to.GetPostalCode();
    job += MakeElement("ToName", to.GetName()) + "\n";
    WriteElement(job, "ToTitle", m_toTitle);
    WriteElement(job, "ToCompany", to.GetCompany());
    job += MakeElement("ToAddress1", to.GetAddress1()) + "\n";
    WriteElement(job, "ToAddress2", to.GetAddress2());
    WriteElement(job, "ToAddress3", to.GetAddress3());
    if (!package) WriteElement(job, "ToAddress4", to.GetAddress4());
    job += MakeElement("ToCity", to.GetCity()) + "\n";
    // A rate country of United States with a different sub-region marks a territory, whose name
    // then takes the place of the state: sub-region Puerto Rico gives ToState Puerto Rico.
    const bool territory = countryKey == kUnitedStates && rateCountry != subRegion;
    job += MakeElement("ToState", territory ? subRegion : state) + "\n";
    const bool canada = canadianPostalCode && countryKey == "CANADA";
    job += MakeElement("ToPostalCode", canada ? CanadianPostalCode(postalCode) : postalCode) + "\n";
    WriteElement(job, "ToZIP4", package ? package->zip4 : to.GetZip4());
    // A domestic or empty country gets no ToCountry. The element carries the sub-region, not the
    // rate country used for the test.
    if (!countryKey.empty() && countryKey != kUnitedStates) job += MakeElement("ToCountry", subRegion) + "\n";
}

// The number in each name is the item's own slot and empty fields are skipped one by one, so with
// slot 2 empty the names go from CustomsQuantity1 to CustomsQuantity3.
void CZarvel::WriteCustomsItems(std::string& job, const CCustomsInfo& customs) {
    for (int item = 1; item <= CCustomsInfo::MaxItems; ++item) {
        WriteElement(job, fw::Format("CustomsQuantity%d", item), customs.GetQuantity(item));
        WriteElement(job, fw::Format("CustomsWeight%d", item), customs.GetWeight(item));
        WriteElement(job, fw::Format("CustomsDescription%d", item), customs.GetDescription(item));
        WriteElement(job, fw::Format("CustomsValue%d", item), customs.GetValue(item));
        WriteElement(job, fw::Format("CustomsCountry%d", item), customs.GetCountryCode(item));
    }
    WriteElement(job, "ContentsType", customs.GetContents());
    if (customs.GetCertify()) {
        WriteElement(job, "CustomsSigner", customs.GetSigner());
        WriteElement(job, "CustomsCertify", "TRUE");
    }
}

void CZarvel::WritePackageTail(std::string& job, const PackageTail& tail) {
    WriteElement(job, "CostCenter", tail.costCenter);
    WriteElement(job, "Description", tail.description);
    WriteElement(job, "ReferenceID", tail.referenceId);
    WriteElement(job, "ToEMail", tail.email);
    WriteElement(job, "ToPhone", tail.phone);
    // Names count from 1, the list from 0. An empty stamp is skipped without closing the gap: A,
    // empty, C gives RubberStamp1 and RubberStamp3.
    for (size_t n = 1; n <= tail.rubberStamps.size(); ++n)
        WriteElement(job, fw::Format("RubberStamp%d", static_cast<int>(n)), tail.rubberStamps[n - 1]);
    for (size_t n = 1; n <= tail.returnAddress.size(); ++n)
        WriteElement(job, fw::Format("ReturnAddress%d", static_cast<int>(n)), tail.returnAddress[n - 1]);
}
