#pragma once
// One label job for Zarvel, the label program. The shipping screen fills it
// through setters; Print writes the job file "jux_to_zarvel.xml" in the
// temporary folder and starts Zarvel with it without waiting. Zarvel reports
// each printed label in an output file, which the job finds and reads.
#include "foundation/CShipToAddress.h"
#include "foundation/CWYVxml.h"

#include <string>
#include <utility>
#include <vector>

class CSettings;
class CCustomsInfo;
class ZarvelJobFile;

// The recipient one package of a multi-package document names.
struct ZarvelRecipient {
    std::string name, company, address1, address2, address3, city, state, postalCode, zip4, country;
};

class CZarvel {
public:
    enum { RubberStampCount = 100, ReturnAddressLines = 6 };

    // A text argument: a std::string or a C string, where null stands for "".
    struct Text {
        std::string value;
        Text(const char* text) : value(text ? text : "") {}
        Text(const std::string& text) : value(text) {}
    };

    CZarvel();
    virtual ~CZarvel();

    void Reset();

    // ---- Setters (texts stored as passed; a null text stores "") ----
    void SetValue(Text text);
    void SetInsuranceType(Text text);
    void SetInsuranceFee(Text text);
    void SetToTitle(Text text);
    void SetCostCenter(Text text);
    void SetDescription(Text text);
    void SetReferenceID(Text text);
    const std::string& GetReferenceID() const { return m_referenceId; }
    void SetLength(Text text);
    void SetWidth(Text text);
    void SetDepth(Text text);
    void SetReturnAddress1(Text text);
    void SetReturnAddress2(Text text);
    void SetReturnAddress3(Text text);
    void SetReturnAddress4(Text text);
    void SetReturnAddress5(Text text);
    void SetReturnAddress6(Text text);
    void SetSpecialContents(Text text);
    void SetRubberStamp(Text text, int number);  // number 1 to 100
    void SetDateAdvance(int days);
    // "TRUE"/"FALSE" in any case are stored upper case; anything else as "".
    void SetSignatureRequired(Text text);
    void SetSaturdayDelivery(Text text);
    void SetSundayDelivery(Text text);
    void SetHolidayDelivery(Text text);
    void SetAdultSignatureRequired(Text text);
    void SetAdultSignatureRestricted(Text text);
    void SetPriorityMailExpress1030(Text text);
    // "TRUE" in any case chooses non-machinable, anything else not.
    void SetNonMachinable(Text text);
    void SetRegisteredMail(int on);
    void SetReturnReceipt(int on);
    void SetCertifiedMail(int on);
    void SetRestrictedDelivery(int on);
    void SetReplyPostage(int on);
    void SetScanBasedReturn(int on);
    void SetUSPSTracking(int on);           // on turns signature confirmation off
    void SetSignatureConfirmation(int on);  // on turns USPS tracking off

    // Display name to the label program's codes and layout.
    void SetMailClass(const std::string& displayName, const CSettings& settings, int nonRectangular);
    void SetWeight(int pounds, double ounces);

    // ---- Jobs ----
    // Writes the single-package job and starts Zarvel; true when it started.
    bool Print(const CShipToAddress& shipTo, const CCustomsInfo& customs, const CSettings& settings);

    // Writes one job for every package of an exchange document and starts
    // Zarvel. The address ends holding the last package's recipient, the
    // customs declaration the last customs package's items.
    bool PrintFromXml(CShipToAddress& shipTo, CCustomsInfo& customs, const CSettings& settings, CWYVxml& input);

    bool BuyPostage(int dollars);
    // Demo mode: writes the output file itself; Zarvel is not started.
    bool WriteDemoOutput(int weightOz, const std::string& mailClassName, const std::string& postage,
                         const CSettings& settings);

    // Starts Zarvel with the job file; true when its process was created.
    bool Launch();
    // True when the current output file exists and nobody holds it open.
    bool OutputFileExists() const;
    // The whole current output file, or "".
    std::string ReadOutputFile() const;
    // Why the last job did not reach Zarvel, in words for the operator; empty
    // when it did, or when the job showed its own message.
    const std::string& GetStopReason() const { return m_stopReason; }

    // Appends the escaped element and a line feed when text is not empty.
    bool WriteElement(std::string& job, const std::string& name, const std::string& text);

    // ---- Installation ----
    bool IsInstalled() const { return m_installed != 0; }
    int GetVersionMajor() const { return m_versionMajor; }
    int GetVersionMinor() const { return m_versionMinor; }
    int GetVersionBuild() const { return m_versionBuild; }
    int GetVersionRevision() const { return m_versionRevision; }
    bool SupportsScanBasedReturns() const { return m_versionMajor > 13; }
    bool IsQuenloftAccount() const { return m_quenloftAccount != 0; }

    // ---- Read back (the print path and tests) ----
    std::string GetJobPath() const { return m_jobPath; }
    std::string GetOutputPath() const { return m_outputPath; }
    std::string GetDesignCommand() const { return m_designCommand; }
    std::string GetMailClass() const { return m_mailClass; }
    std::string GetPackageType() const { return m_packageType; }
    std::string GetLayout() const { return m_layout; }
    std::string GetWeightText() const { return m_weightText; }
    std::string GetNonMachinable() const { return m_nonMachinable; }
    double GetWeight() const { return m_weight; }
    bool TakesMilitaryLayout() const { return m_takesMilitaryLayout != 0; }
    bool IsConsolidatorLabel() const { return m_consolidatorLabel != 0; }
    std::string GetToTitle() const { return m_toTitle; }

protected:
    // The XML builder under every element and tag of a job ("" when it
    // failed); a test stands a failing one in here.
    virtual std::string BuildElement(const std::string& name, const std::string& text);
    virtual std::string BuildOpenTag(const std::string& name, const std::vector<std::string>& names,
                                     const std::vector<std::string>& values);

private:
    // ---- The single-package job ----
    std::string DeclaredValue() const;
    // False when the job must be refused (see the validated-address rule).
    bool CanWriteAddress(const CShipToAddress& shipTo, const CSettings& settings);
    void BuildCustomsBlock(std::string& job, const CCustomsInfo& customs);
    std::string ServicesElement(bool insured);
    bool ChooseOutputFile(const CSettings& settings);

    // ---- Steps every job shares; each false one says why (GetStopReason) ----
    bool OpenJobFile(ZarvelJobFile& file);
    bool RemoveOutputFileOfLastLabel();
    bool WriteJobAndLaunch(ZarvelJobFile& file, const std::string& job);
    bool Stop(const std::string& reason);
    bool StopJobFileNotWritten();

    // ---- What the single- and the multi-package job write alike ----
    std::string MakeElement(const std::string& name, const std::string& text);
    std::string MakeOpenTag(const std::string& name, const std::vector<std::string>& names,
                            const std::vector<std::string>& values);
    // The root tag of a printing job: the leading attributes, then the ones
    // every printing job carries.
    using JobAttributes = std::vector<std::pair<std::string, std::string>>;
    std::string MakePrintingJobTag(const JobAttributes& leading, const CSettings& settings);
    // Insured: an insurance type and a declared value (ZarvelDeclaredNumber) above 0.
    static bool IsInsured(const std::string& insuranceType, const std::string& declaredNumber);
    // The Services attribute InsuredMail: "ON" for USPS insurance, the
    // insurance type for any other, "OFF" when not insured.
    static std::string InsuredMail(bool insured, const std::string& insuranceType);
    // Stealth postage: international, an international rate class, and not
    // insured by USPS.
    static bool TakesStealth(const CShipToAddress& shipTo, const CSettings& settings, bool insured,
                             const std::string& insuranceType);
    // MailClass to NonMachinable; the codes are the job's own.
    struct PackageHead {
        std::string dateAdvance;
        bool replyPostage;
        std::string weightText, width, length, depth, nonMachinable;
    };
    void WritePackageHead(std::string& job, const PackageHead& head);
    // The declared value as it stands, or the customs items' total.
    void WriteValue(std::string& job, bool asDeclared, const std::string& declaredValue, const CCustomsInfo& customs);
    // ToName to ToCountry: a US territory gives its code as the state, any
    // other country but the United States is named by its sub-region. A
    // package of a multi-package document gives its state, postal code and
    // ZIP+4 as they stand, and no fourth line.
    void WriteAddressLines(std::string& job, const CShipToAddress& shipTo, bool canadianPostalCode,
                           const ZarvelRecipient* package = nullptr);
    // The items, contents type and certification of the customs block.
    void WriteCustomsItems(std::string& job, const CCustomsInfo& customs);
    // CostCenter to the return address lines.
    struct PackageTail {
        std::string costCenter, description, referenceId, email, phone;
        std::vector<std::string> rubberStamps;   // stamp n at n - 1
        std::vector<std::string> returnAddress;  // line n at n - 1
    };
    void WritePackageTail(std::string& job, const PackageTail& tail);

    CWYVxml m_xml;
    std::string m_value;
    std::string m_insuranceType;
    std::string m_insuranceFee;
    std::string m_toTitle;
    std::string m_costCenter;
    std::string m_description;
    std::string m_referenceId;
    std::vector<std::string> m_rubberStamps;
    std::string m_returnAddress[ReturnAddressLines];
    std::string m_mailClass;
    int m_consolidatorLabel = 0;
    std::string m_packageType;
    std::string m_weightText;
    std::string m_length, m_width, m_depth;
    std::string m_dateAdvance;
    int m_uspsTracking = 0;
    int m_signatureConfirmation = 0;
    int m_registeredMail = 0;
    int m_returnReceipt = 0;
    int m_certifiedMail = 0;
    int m_restrictedDelivery = 0;
    int m_scanBasedReturn = 0;
    std::string m_nonMachinableChosen;
    std::string m_nonMachinable;
    std::string m_layout;
    int m_installed = 0;
    int m_quenloftAccount = 0;
    double m_weight = 0.0;
    int m_versionMajor = 0, m_versionMinor = 0, m_versionBuild = 0, m_versionRevision = 0;
    int m_takesMilitaryLayout = 0;
    int m_replyPostage = 0;
    std::string m_signatureRequired, m_saturdayDelivery, m_sundayDelivery, m_holidayDelivery;
    std::string m_adultSignatureRequired, m_adultSignatureRestricted;
    std::string m_specialContents;
    std::string m_priorityMailExpress1030;
    std::string m_jobPath;
    std::string m_outputPath;
    std::string m_designCommand;
    bool m_builderFailed = false;  // an element could not be made: the job is not launched
    std::string m_stopReason;
};
