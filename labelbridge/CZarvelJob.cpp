// The single-package job: the job file Print writes for one shipment.
#include "labelbridge/CZarvel.h"

#include "foundation/CSettings.h"
#include "foundation/DebugLog.h"
#include "framework/Format.h"
#include "framework/Seams.h"
#include "labelbridge/CCustomsInfo.h"
#include "labelbridge/ZarvelJobFile.h"
#include "labelbridge/ZarvelJobText.h"
#include "labelbridge/ZarvelOutputVocabulary.h"

#include <windows.h>

#include <cstdlib>
#include <strings.h>

namespace {

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>";
const char kUnitedStates[] = "UNITED STATES";

const char* OnOff(int on) { return on ? "ON" : "OFF"; }

}  // namespace

// Every value reaches the builder through these two, cleaned of what the
// job could not carry.
std::string CZarvel::MakeElement(const std::string& name, const std::string& text) {
    std::string element = m_xml.MakeElement(name, ZarvelXmlText(text));
    if (element.empty()) m_builderFailed = true;
    return element;
}

std::string CZarvel::MakeOpenTag(const std::string& name, const std::vector<std::string>& names,
                                 const std::vector<std::string>& values) {
    std::vector<std::string> cleaned;
    for (const std::string& value : values) cleaned.push_back(ZarvelXmlText(value));
    std::string tag = m_xml.MakeOpenTag(name, names, cleaned);
    if (tag.empty()) m_builderFailed = true;
    return tag;
}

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

bool CZarvel::WriteElement(std::string& job, const std::string& name, const std::string& text) {
    if (text.empty()) return false;
    job += MakeElement(name, text) + "\n";
    return true;
}

std::string CZarvel::DeclaredValue() const { return ZarvelDeclaredNumber(m_value); }

bool CZarvel::IsInsured() const {
    return !m_insuranceType.empty() && std::atof(DeclaredValue().c_str()) > 0.0;
}

std::string CZarvel::ServicesElement() {
    bool insured = IsInsured();
    bool receiptEndorsed = strcasecmp(m_mailClass.c_str(), "EXPRESS") != 0 &&
                           strcasecmp(m_mailClass.c_str(), "PRIORITYEXPRESS") != 0;
    std::string insuredMail = !insured ? "OFF" : m_insuranceType == "USPS" ? "ON" : m_insuranceType;
    std::vector<std::string> names = {"RegisteredMail", "CertifiedMail", "RestrictedDelivery", "ReturnReceipt",
                                      "ReturnReceiptEndorsement", "USPSTracking", "SignatureConfirmation",
                                      "AdultSignatureRequired", "AdultSignatureRestricted", "InsuredMail"};
    std::vector<std::string> values = {
        OnOff(m_registeredMail),
        OnOff(m_certifiedMail),
        OnOff(m_restrictedDelivery),
        OnOff(m_returnReceipt),
        OnOff(m_returnReceipt && receiptEndorsed),
        OnOff(m_uspsTracking),
        OnOff(!m_uspsTracking && m_signatureConfirmation),
        OnOff(strcasecmp(m_adultSignatureRequired.c_str(), "TRUE") == 0),
        OnOff(strcasecmp(m_adultSignatureRestricted.c_str(), "TRUE") == 0),
        insuredMail,
    };
    return MakeOpenTag("Services", names, values) + "\n</Services>\n";
}

bool CZarvel::ChooseOutputFile(const CSettings& settings) {
    if (!m_scanBasedReturn) {
        m_outputPath = settings.GetOutputXmlPath();
        WriteDebugLog("CZarvel::Print: non sbr output file:");
    } else if (m_outputPath.empty()) {
        m_outputPath = settings.GetOutboundOutputXmlPath();
        WriteDebugLog("CZarvel::Print: Output file empty, getting output outbound for sbr:");
    } else {
        m_outputPath = settings.GetOutputXmlPath();
        WriteDebugLog("CZarvel::Print: Output file not empty, getting output for sbr:");
    }
    WriteDebugLog(("CZarvel::Print: " + m_outputPath).c_str());
    return RemoveStaleOutputFile(m_outputPath);
}

void CZarvel::WriteRecipientHead(std::string& job, const ZarvelShipTo& to) {
    job += MakeElement("ToName", to.name) + "\n";
    WriteElement(job, "ToTitle", m_toTitle);
    WriteElement(job, "ToCompany", to.company);
    job += MakeElement("ToAddress1", to.address1) + "\n";
    WriteElement(job, "ToAddress2", to.address2);
    WriteElement(job, "ToAddress3", to.address3);
}

bool CZarvel::BuildAddressBlock(std::string& job, const ZarvelShipTo& to, const CSettings& settings) {
    if (settings.GetSkipZarvelAddressValidation() && !to.international && !to.resultCode.empty() &&
        to.resultCode != "X") {
        // The address would come from a validation record that is never
        // held, so there is nothing to load: the job is refused.
        CWYVxml validated;
        validated.Load("");
        fw::ShowMessage(nullptr,
                        fw::Format("Unable to load the address validation XML.\n%s", validated.GetErrorText().c_str()),
                        "Print Postage", MB_OK | MB_ICONERROR);
        return false;
    }
    std::string countryKey = ZarvelUpper(to.rateCountry);
    WriteRecipientHead(job, to);
    WriteElement(job, "ToAddress4", to.address4);
    job += MakeElement("ToCity", to.city) + "\n";
    bool territory = countryKey == kUnitedStates && to.rateCountry != to.subRegion;
    job += MakeElement("ToState", territory ? to.subRegion : to.state) + "\n";
    std::string postalCode = to.postalCode;
    if (countryKey == "CANADA") {
        std::string compact;
        for (char c : postalCode)
            if (c != ' ' && c != '-') compact += c;
        postalCode = ZarvelUpper(compact);
    }
    job += MakeElement("ToPostalCode", postalCode) + "\n";
    WriteElement(job, "ToZIP4", to.zip4);
    if (!countryKey.empty() && countryKey != kUnitedStates) job += MakeElement("ToCountry", to.subRegion) + "\n";
    return true;
}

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

void CZarvel::BuildCustomsBlock(std::string& job, const CCustomsInfo& customs) {
    WriteElement(job, "OriginCountry", customs.GetCountryCode(1));
    if (customs.GetPrintSendersCopy()) WriteElement(job, "CustomsSendersCopy", "TRUE");
    WriteCustomsItems(job, customs);
    WriteElement(job, "LicenseNo", customs.GetLicenseNumber());
    WriteElement(job, "CertificateNo", customs.GetCertificateNumber());
    WriteElement(job, "InvoiceNo", customs.GetInvoiceNumber());
    WriteElement(job, "Comments", customs.GetComments());
    WriteElement(job, "SendersCustomsReference", customs.GetSendersReference());
    WriteElement(job, "ImportersCustomsReference", customs.GetImportersReference());
    WriteElement(job, "AesItnExemption", customs.GetExemption());
    WriteElement(job, "SendersCustomsReference", customs.GetVATNo());
}

bool CZarvel::PrintShipment(const ZarvelShipTo& to, const CCustomsInfo& customs, const CSettings& settings) {
    ZarvelJobFile file;
    if (!file.Open(m_jobPath)) return false;
    // An output file the last label left must not pass for this one's.
    if (!ChooseOutputFile(settings)) return false;
    m_builderFailed = false;

    std::string job = kDeclaration;

    bool militaryWithCustoms = to.military && settings.GetPrintAPOFPOCustomsForms();
    std::string apoFpoLayout = settings.GetLayoutAPOFPO();
    if (m_takesMilitaryLayout && militaryWithCustoms && !apoFpoLayout.empty()) m_layout = apoFpoLayout;
    if (to.usTerritory && !apoFpoLayout.empty()) m_layout = apoFpoLayout;

    JobAttributes leading;
    if (m_quenloftAccount) leading.push_back({"Quenloft", "TRUE"});
    leading.insert(leading.end(), {{"Prompt", "NO"}, {"AbortOnError", "NO"}, {"PartnerID", "qjux"}});
    job += MakePrintingJobTag(leading, settings) + "\n";

    bool insured = IsInsured();
    job += "<Package ID=\"1\">\n";
    job += MakeElement("MailClass", m_mailClass) + "\n";
    if (m_consolidatorLabel) job += MakeElement("IsConsolidatorLabel", "TRUE") + "\n";
    job += MakeElement("DateAdvance", m_dateAdvance) + "\n";
    job += MakeElement("PackageType", m_packageType) + "\n";
    job += MakeElement("ReplyPostage", m_replyPostage ? "TRUE" : "FALSE") + "\n";
    job += MakeElement("WeightOz", m_weightText) + "\n";
    job += MakeElement("Width", m_width) + "\n";
    job += MakeElement("Length", m_length) + "\n";
    job += MakeElement("Depth", m_depth) + "\n";
    job += MakeElement("NonMachinable", m_nonMachinable) + "\n";
    WriteElement(job, "SpecialContents", m_specialContents);
    if (to.international && settings.GetInternationalRateClass() != 0 && !(insured && m_insuranceType == "USPS") &&
        !settings.GetSkipStealthPostage())
        job += MakeElement("Stealth", "TRUE") + "\n";
    job += MakeOpenTag("PriorityMailExpressDeliveryOptions",
                       {"SignatureRequired", "SaturdayDelivery", "SundayDelivery", "HolidayDelivery",
                        "PriorityMailExpress1030"},
                       {m_signatureRequired, m_saturdayDelivery, m_sundayDelivery, m_holidayDelivery,
                        m_priorityMailExpress1030}) +
           "\n</PriorityMailExpressDeliveryOptions>\n";
    job += ServicesElement();
    if (insured) job += MakeElement("InsuranceFee", m_insuranceFee) + "\n";
    job += MakeElement("DDPSelection", CCustomsInfo::GetDDPCode(customs.GetDDPSelection())) + "\n";
    if (!to.international && !militaryWithCustoms) {
        job += MakeElement("Value", DeclaredValue()) + "\n";
    } else {
        double total = 0.0;
        for (int item = 1; item <= CCustomsInfo::MaxItems; ++item) total += std::atof(customs.GetValue(item).c_str());
        job += MakeElement("Value", fw::Format("%.2f", total)) + "\n";
    }

    if (!BuildAddressBlock(job, to, settings)) {
        file.Write(job);
        file.Close();
        return false;
    }
    if (to.international || militaryWithCustoms || to.usTerritory) BuildCustomsBlock(job, customs);

    WriteElement(job, "CostCenter", m_costCenter);
    WriteElement(job, "Description", m_description);
    WriteElement(job, "ReferenceID", m_referenceId);
    WriteElement(job, "ToEMail", to.email);
    WriteElement(job, "ToPhone", to.phone);
    for (int stamp = 1; stamp <= RubberStampCount; ++stamp)
        WriteElement(job, fw::Format("RubberStamp%d", stamp), m_rubberStamps[stamp - 1]);
    for (int line = 0; line < ReturnAddressLines; ++line)
        WriteElement(job, fw::Format("ReturnAddress%d", line + 1), m_returnAddress[line]);
    if (m_scanBasedReturn && strcasecmp(m_outputPath.c_str(), settings.GetOutputXmlPath().c_str()) == 0)
        job += MakeElement("PrintScanBasedReturnLabel", "TRUE") + "\n";
    job += "</Package>\n</Zarvel>\n";

    // A job that could not be built completely is never handed to Zarvel.
    if (!file.Write(job) || !file.Close() || m_builderFailed) return false;
    return Launch();
}
