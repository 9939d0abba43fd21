// The single-package job: the job file Print writes for one shipment.
#include "labelbridge/CZarvel.h"

#include "foundation/CSettings.h"
#include "foundation/DebugLog.h"
#include "foundation/TextCase.h"
#include "framework/Format.h"
#include "framework/Seams.h"
#include "labelbridge/CCustomsInfo.h"
#include "labelbridge/ZarvelJobFile.h"
#include "labelbridge/ZarvelJobText.h"

#include <windows.h>

namespace {

const char* OnOff(bool on) { return on ? "ON" : "OFF"; }

}  // namespace

// The text set by SetValue goes through the same number helper PrintFromXml uses for a package's
// VALUE, so both kinds of job test the insurance rule on the same form of value.
std::string CZarvel::DeclaredValue() const { return ZarvelDeclaredNumber(m_value); }

// Names and values are paired by position, so a service added to one list needs its counterpart at
// the same place in the other. Each service is written as an explicit ON or OFF, except
// InsuredMail, which can also carry the insurance type.
std::string CZarvel::ServicesElement(bool insured) {
    // The endorsement is never asked for with the two express codes: with a return receipt set and
    // mail class "EXPRESS", ReturnReceipt is ON and ReturnReceiptEndorsement is OFF.
    bool receiptEndorsed = !EqualsNoCase(m_mailClass, "EXPRESS") && !EqualsNoCase(m_mailClass, "PRIORITYEXPRESS");
    std::vector<std::string> names = {"RegisteredMail", "CertifiedMail", "RestrictedDelivery", "ReturnReceipt",
                                      "ReturnReceiptEndorsement", "USPSTracking", "SignatureConfirmation",
                                      "AdultSignatureRequired", "AdultSignatureRestricted", "InsuredMail"};
    // Tracking wins over signature confirmation: should both flags be set, USPSTracking is ON and
    // SignatureConfirmation is OFF. The adult signature choices are kept as text, so "" counts as
    // OFF.
    std::vector<std::string> values = {
        OnOff(m_registeredMail),
        OnOff(m_certifiedMail),
        OnOff(m_restrictedDelivery),
        OnOff(m_returnReceipt),
        OnOff(m_returnReceipt && receiptEndorsed),
        OnOff(m_uspsTracking),
        OnOff(!m_uspsTracking && m_signatureConfirmation),
        OnOff(EqualsNoCase(m_adultSignatureRequired, "TRUE")),
        OnOff(EqualsNoCase(m_adultSignatureRestricted, "TRUE")),
        InsuredMail(insured, m_insuranceType),
    };
    return MakeOpenTag("Services", names, values) + "\n</Services>\n";
}

// An ordinary job takes the regular output path. A scan-based return depends on the path the job
// before it left in m_outputPath: starting from an empty path, the first return gets the outbound
// file and the next one the regular file. False means the old file at the chosen path could not be
// removed, and the stop reason is then set.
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
    return RemoveOutputFileOfLastLabel();
}

// A job is refused only when four things meet: validation by Zarvel is switched off, the address
// is domestic, a result code is present, and that code is not "X". The operator is told here, so
// the stop reason stays empty and the caller has no second message to show.
bool CZarvel::CanWriteAddress(const CShipToAddress& to, const CSettings& settings) {
    const std::string resultCode = to.GetResultCode();
    if (!settings.GetSkipZarvelAddressValidation() || to.IsInternational() || resultCode.empty() ||
        resultCode == "X")
        return true;
    // The address would come from a validation record that is never held,
    // so there is nothing to load: the job is refused.
    CWYVxml validated;
    validated.Load("");
    fw::TellOperator(
                    fw::Format("Unable to load the address validation XML.\n%s", validated.GetErrorText().c_str()),
                    "Print Postage", MB_OK | MB_ICONERROR);
    return false;
}

// Works by appending to the job in a fixed order. WriteElement leaves out empty texts, so a
// customs form with few fields filled gives a short block. The origin country is that of the first
// item.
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

// Opens the job file and settles the output path before any text is built, so a locked file stops
// the job early. The job then grows in one string and reaches the file in a single write. The
// setters, SetMailClass and SetWeight must have run before, since their members are read here.
bool CZarvel::Print(const CShipToAddress& to, const CCustomsInfo& customs, const CSettings& settings) {
    ZarvelJobFile file;
    if (!OpenJobFile(file)) return false;
    // An output file the last label left must not pass for this one's.
    if (!ChooseOutputFile(settings)) return false;
    // The flag outlives a job. Without this reset, one failed element would make WriteJobAndLaunch
    // refuse every later job too.
    m_builderFailed = false;

    std::string job = kZarvelJobDeclaration;

    bool militaryWithCustoms = to.IsMilitary() && settings.GetPrintAPOFPOCustomsForms();
    std::string apoFpoLayout = settings.GetLayoutAPOFPO();
    // The military layout needs a mail class that takes it, a military address with customs forms
    // switched on, and a layout in the settings. A US territory needs only the layout in the
    // settings. If that setting is empty, the layout from SetMailClass stands.
    if (m_takesMilitaryLayout && militaryWithCustoms && !apoFpoLayout.empty()) m_layout = apoFpoLayout;
    if (to.IsUsTerritory() && !apoFpoLayout.empty()) m_layout = apoFpoLayout;

    JobAttributes leading;
    if (m_quenloftAccount) leading.push_back({"Quenloft", "TRUE"});
    leading.insert(leading.end(), {{"Prompt", "NO"}, {"AbortOnError", "NO"}, {"PartnerID", "qjux"}});
    job += MakePrintingJobTag(leading, settings) + "\n";

    const std::string declaredValue = DeclaredValue();
    // Decided once and used for Stealth, Services and InsuranceFee, so the three cannot contradict
    // each other within a job.
    bool insured = IsInsured(m_insuranceType, declaredValue);
    job += "<Package ID=\"1\">\n";
    WritePackageHead(job, {m_dateAdvance, m_replyPostage != 0, m_weightText, m_width, m_length, m_depth,
                           m_nonMachinable});
    WriteElement(job, "SpecialContents", m_specialContents);
    if (TakesStealth(to, settings, insured, m_insuranceType) && !settings.GetSkipStealthPostage())
        job += MakeElement("Stealth", "TRUE") + "\n";
    job += MakeOpenTag("PriorityMailExpressDeliveryOptions",
                       {"SignatureRequired", "SaturdayDelivery", "SundayDelivery", "HolidayDelivery",
                        "PriorityMailExpress1030"},
                       {m_signatureRequired, m_saturdayDelivery, m_sundayDelivery, m_holidayDelivery,
                        m_priorityMailExpress1030}) +
           "\n</PriorityMailExpressDeliveryOptions>\n";
    job += ServicesElement(insured);
    if (insured) job += MakeElement("InsuranceFee", m_insuranceFee) + "\n";
    job += MakeElement("DDPSelection", CCustomsInfo::GetDDPCode(customs.GetDDPSelection())) + "\n";
    // The declared value stands for domestic mail without military customs forms; otherwise the
    // customs items' total is written. A US territory that does not count as international
    // therefore keeps its declared value, although it gets a customs block below.
    WriteValue(job, !to.IsInternational() && !militaryWithCustoms, declaredValue, customs);

    // On refusal the part built so far is still written to the job file, ending before the
    // address, and Zarvel is not started.
    if (!CanWriteAddress(to, settings)) {
        file.Write(job);
        file.Close();
        return false;
    }
    WriteAddressLines(job, to, true);
    if (to.IsInternational() || militaryWithCustoms || to.IsUsTerritory()) BuildCustomsBlock(job, customs);

    WritePackageTail(job, {m_costCenter, m_description, m_referenceId, to.GetEmail(), to.GetPhone(), m_rubberStamps,
                           std::vector<std::string>(std::begin(m_returnAddress), std::end(m_returnAddress))});
    // Holds for a return whose output goes to the regular path, not for one that ChooseOutputFile
    // sent to the outbound file. Case is ignored, as Windows does with file names.
    if (m_scanBasedReturn && EqualsNoCase(m_outputPath, settings.GetOutputXmlPath()))
        job += MakeElement("PrintScanBasedReturnLabel", "TRUE") + "\n";
    job += "</Package>\n</Zarvel>\n";

    return WriteJobAndLaunch(file, job);
}
