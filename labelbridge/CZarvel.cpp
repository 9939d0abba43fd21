// Construction, reset and the plain setters of the label job.
#include "labelbridge/CZarvel.h"

#include "foundation/CWYVlib.h"
#include "foundation/CWYVregistry.h"
#include "foundation/TextCase.h"
#include "foundation/ZarvelRegistry.h"
#include "framework/Format.h"
#include "framework/Seams.h"
#include "labelbridge/ZarvelOutputVocabulary.h"

#include <windows.h>

#include <cstdlib>

namespace {

const char kDesignCommandValue[] = "DesignCommand";
const int kQuenloftAccountType = 24;

// "TRUE"/"FALSE" in any case upper-cased; anything else empty.
std::string TrueFalseOrEmpty(const std::string& text) {
    // Gives three outcomes: "true" becomes "TRUE", "False" becomes "FALSE", and "1" or "yes"
    // becomes empty, which also wipes an earlier choice.
    if (EqualsNoCase(text, "TRUE")) return "TRUE";
    if (EqualsNoCase(text, "FALSE")) return "FALSE";
    return std::string();
}

}  // namespace

// Finds the label program once, then prepares an empty job. Reset leaves the path, command,
// version and account findings alone, so later jobs reuse them.
CZarvel::CZarvel() : m_rubberStamps(RubberStampCount) {
    m_jobPath = fw::GetFolder(fw::Folder::Temporary) + zarvel::kJobFileName;
    // Removes a job file left by an earlier run. The result is ignored because the file is often
    // not there.
    DeleteFileA(m_jobPath.c_str());

    // The machine-wide value wins; the current user's is read only when that one is missing or
    // empty.
    if (!CWYVregistry::ReadString(HKEY_LOCAL_MACHINE, kZarvelMachineKey, kDesignCommandValue, m_designCommand) ||
        m_designCommand.empty())
        CWYVregistry::ReadString(HKEY_CURRENT_USER, kZarvelMachineKey, kDesignCommandValue, m_designCommand);
    // A registered command alone is not enough: the file it names must exist as well.
    m_installed = !m_designCommand.empty() && CWYVlib::FileExists(m_designCommand);

    int version[4];
    // The array is not initialised, so its parts are copied only after the version was read
    // successfully.
    if (!m_designCommand.empty() && CWYVlib::GetFileVersionParts(m_designCommand, version)) {
        m_versionMajor = version[0];
        m_versionMinor = version[1];
        m_versionBuild = version[2];
        m_versionRevision = version[3];
        // atoi turns empty or non-numeric text into 0, which does not match the account type.
        m_quenloftAccount = std::atoi(ReadZarvelType().c_str()) == kQuenloftAccountType;
    }
    Reset();
}

CZarvel::~CZarvel() = default;

// Returns the job's fields to blank so that one label's choices do not leak into the next. Setters
// for a new job must be called after it.
void CZarvel::Reset() {
    m_uspsTracking = m_signatureConfirmation = m_registeredMail = m_returnReceipt = 0;
    m_certifiedMail = m_restrictedDelivery = 0;
    m_scanBasedReturn = m_replyPostage = m_takesMilitaryLayout = 0;
    m_outputPath.clear();
    m_value.clear();
    m_insuranceType.clear();
    m_insuranceFee.clear();
    m_toTitle.clear();
    m_costCenter.clear();
    m_description.clear();
    m_referenceId.clear();
    for (std::string& line : m_returnAddress) line.clear();
    m_mailClass.clear();
    m_packageType.clear();
    m_weightText.clear();
    m_length.clear();
    m_width.clear();
    m_depth.clear();
    m_dateAdvance.clear();
    m_layout.clear();
    m_signatureRequired.clear();
    m_saturdayDelivery.clear();
    m_sundayDelivery.clear();
    m_holidayDelivery.clear();
    m_adultSignatureRequired.clear();
    m_adultSignatureRestricted.clear();
    // Restores the full count of empty lines, which the index check in SetRubberStamp relies on.
    m_rubberStamps.assign(RubberStampCount, std::string());
    m_nonMachinableChosen = "FALSE";
    // Copied from the choice just set, so this line has to follow the one above.
    m_nonMachinable = m_nonMachinableChosen;
    m_weight = 0.0;
}

// These plain setters keep the text as given, without checking or trimming it.
void CZarvel::SetValue(Text text) { m_value = text.value; }
void CZarvel::SetInsuranceType(Text text) { m_insuranceType = text.value; }
void CZarvel::SetInsuranceFee(Text text) { m_insuranceFee = text.value; }
void CZarvel::SetToTitle(Text text) { m_toTitle = text.value; }
void CZarvel::SetCostCenter(Text text) { m_costCenter = text.value; }
void CZarvel::SetDescription(Text text) { m_description = text.value; }
void CZarvel::SetReferenceID(Text text) { m_referenceId = text.value; }
void CZarvel::SetLength(Text text) { m_length = text.value; }
void CZarvel::SetWidth(Text text) { m_width = text.value; }
void CZarvel::SetDepth(Text text) { m_depth = text.value; }
void CZarvel::SetReturnAddress1(Text text) { m_returnAddress[0] = text.value; }
void CZarvel::SetReturnAddress2(Text text) { m_returnAddress[1] = text.value; }
void CZarvel::SetReturnAddress3(Text text) { m_returnAddress[2] = text.value; }
void CZarvel::SetReturnAddress4(Text text) { m_returnAddress[3] = text.value; }
void CZarvel::SetReturnAddress5(Text text) { m_returnAddress[4] = text.value; }
void CZarvel::SetReturnAddress6(Text text) { m_returnAddress[5] = text.value; }
void CZarvel::SetSpecialContents(Text text) { m_specialContents = text.value; }

// Stamps count from 1; a number outside the range is ignored and changes nothing.
void CZarvel::SetRubberStamp(Text text, int number) {
    if (number >= 1 && number <= RubberStampCount) m_rubberStamps[number - 1] = text.value;
}

// Kept as decimal text, so zero days is "0" and differs from the empty text Reset leaves.
void CZarvel::SetDateAdvance(int days) { m_dateAdvance = fw::Format("%d", days); }

void CZarvel::SetSignatureRequired(Text text) { m_signatureRequired = TrueFalseOrEmpty(text.value); }
void CZarvel::SetSaturdayDelivery(Text text) { m_saturdayDelivery = TrueFalseOrEmpty(text.value); }
void CZarvel::SetSundayDelivery(Text text) { m_sundayDelivery = TrueFalseOrEmpty(text.value); }
void CZarvel::SetHolidayDelivery(Text text) { m_holidayDelivery = TrueFalseOrEmpty(text.value); }
void CZarvel::SetAdultSignatureRequired(Text text) { m_adultSignatureRequired = TrueFalseOrEmpty(text.value); }
void CZarvel::SetAdultSignatureRestricted(Text text) { m_adultSignatureRestricted = TrueFalseOrEmpty(text.value); }
void CZarvel::SetPriorityMailExpress1030(Text text) { m_priorityMailExpress1030 = TrueFalseOrEmpty(text.value); }

// Unlike the setters above, anything but TRUE becomes "FALSE", never empty. Only the choice is
// recorded; m_nonMachinable is not updated here.
void CZarvel::SetNonMachinable(Text text) {
    m_nonMachinableChosen = EqualsNoCase(text.value, "TRUE") ? "TRUE" : "FALSE";
}

// These six switches are stored as given and do not affect one another.
void CZarvel::SetRegisteredMail(int on) { m_registeredMail = on; }
void CZarvel::SetReturnReceipt(int on) { m_returnReceipt = on; }
void CZarvel::SetCertifiedMail(int on) { m_certifiedMail = on; }
void CZarvel::SetRestrictedDelivery(int on) { m_restrictedDelivery = on; }
void CZarvel::SetReplyPostage(int on) { m_replyPostage = on; }
void CZarvel::SetScanBasedReturn(int on) { m_scanBasedReturn = on; }

// Tracking and signature confirmation exclude each other, and the one switched on last wins.
// Switching one off does not bring the other back: tracking on, confirmation on, confirmation off
// ends with both at 0.
void CZarvel::SetUSPSTracking(int on) {
    m_uspsTracking = on;
    if (on) m_signatureConfirmation = 0;
}

// The counterpart of SetUSPSTracking; change the two together, or both services could be on at
// once.
void CZarvel::SetSignatureConfirmation(int on) {
    m_signatureConfirmation = on;
    if (on) m_uspsTracking = 0;
}
