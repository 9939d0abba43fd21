// Process Shipment: the checks, the label job filled from the screen, and
// what follows a printed label (post-back, the other carrier's clear, the
// usage report, the return label of a pay-on-use pair, the reset).
#include "app/CJUXXVNDlg.h"
#include "app/LabelJobPlan.h"
#include "app/ServiceCounterThread.h"
#include "connectors/ClearCarrierShipment.h"
#include "foundation/DebugLog.h"
#include "foundation/MailClassVocabulary.h"
#include "foundation/TextReplace.h"
#include "foundation/ParseAmount.h"
#include "foundation/TextCase.h"
#include "framework/Format.h"
#include "framework/Seams.h"
#include "integration/PostBackOutput.h"
#include "labelbridge/CCustomsDlg.h"
#include "rating/CDomesticRate.h"
#include "rating/CInternationalRate.h"
#include "resources/MainDialogIds.h"

#include <cstdlib>

namespace {

const char kPrintCaption[] = "Print Postage";
const char kProgramCaption[] = "Corvana Quenloft Shipper";
// Fit for paths that return without ResetShipment, since the text promises that the shipment stays
// on the screen.
const char kNothingPrinted[] = "Nothing was printed; the shipment stays on the screen.";

const char kStampMessage[] =
    "Restricted Delivery requires the text \"Restricted Delivery\" to be printed on the label. To enable this please "
    "do the following:\n\n1. Go to Setup->Rating and pick a rubber stamp for the Restricted Delivery text.\n\n2. Use "
    "Zarvel to add the rubber stamp to all label layouts that will use Restricted Delivery.";

// The setters of the label job's "TRUE"/"FALSE" services, in LabelJobTextServices() order.
void (CZarvel::*const kTextServiceSetters[])(CZarvel::Text) = {
    &CZarvel::SetNonMachinable,         &CZarvel::SetSaturdayDelivery,       &CZarvel::SetSundayDelivery,
    &CZarvel::SetHolidayDelivery,       &CZarvel::SetSignatureRequired,      &CZarvel::SetAdultSignatureRequired,
    &CZarvel::SetAdultSignatureRestricted};

// Names are compared whole and with their case in CheckInternational, so a class listed here may
// carry a return receipt without USPS insurance.
const char* const kReturnReceiptExempt[] = {vocabulary::kPriorityMailIntlEnv, vocabulary::kPriorityMailIntlPaddedEnv,
                                            vocabulary::kPriorityMailIntlSmallBox};

// compare clamps to the length of text, so a text shorter than the prefix gives false instead of
// reading past its end: "Prior" does not start with "Priority".
bool StartsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// Returns nullptr for a number without a name, such as 2. A caller must test the result before
// making a std::string of it, as HandOverUsageReport does.
const char* ConnectorName(int connector) {
    switch (connector) {
    case 1: return "UPS WorldShip";
    case 3: return "Clippership";
    case 4: return "FedEx Ship Manager";
    default: return nullptr;
    }
}

}  // namespace

// Runs one print from the permission check to the end. DecidePrint judges the shipment as read
// here, and the same reading goes on to PrintShipment, so a later edit of the weight boxes cannot
// make the checks and the label disagree.
void CJUXXVNDlg::OnPrint() {
    // The screen read once: the permission, the customs check and the label job all weigh the same shipment.
    const ShipmentInputs shipment = ReadShipmentInputs();
    // The mark is -1 when no row was picked; class and rate then go to the check as empty texts
    // rather than asking the list for row -1. Column 0 holds the class and column 1 its rate.
    const int mark = static_cast<int>(m_mailClasses.Send(LVM_GETSELECTIONMARK));
    const PrintRefusal refusal =
        DecidePrint(ReadPrintPermission(shipment, mark >= 0 ? m_mailClasses.GetItemText(mark, 0) : std::string(),
                                        mark >= 0 ? m_mailClasses.GetItemText(mark, 1) : std::string()));
    // A second print command gets a log line and no message box. It returns without touching
    // m_printing or the busy state, which belong to the print still running.
    if (refusal == PrintRefusal::Printing) {
        WriteDebugLog("CJUXXVNDlg::OnPrint - a print is running; this one is not started");
        return;
    }
    // This return comes before m_printing is set, so there is nothing to undo.
    if (refusal != PrintRefusal::None) {
        fw::ShowMessage(m_hwnd, PrintRefusalText(refusal) + "\n\n" + kNothingPrinted, kPrintCaption,
                        MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // No hand-off may change the screen while the print reads it, not even
    // while the customs dialog or a refusal is open; and nothing may start
    // another print of this shipment before the reset.
    m_printing = true;
    SetBusy();
    // PrintShipment has many early returns. The busy state and the flag are cleared here after the
    // call, so a new return inside it needs no clean-up of its own.
    PrintShipment(shipment);
    SetClear();
    m_printing = false;
}

// Takes one of three roads: the demo label, the multi-package document, or a single label built
// from the screen. The single label passes the customs, insured value and international checks
// before the job is filled and printed. A stop at one of these steps returns before ResetShipment,
// so the user can correct the shipment and print again.
void CJUXXVNDlg::PrintShipment(const ShipmentInputs& shipment) {
    // A missing label program leads to the demo road as well, ahead of the customs and insured
    // value checks.
    if (m_settings.IsDemoMode() || !m_zarvel.IsInstalled()) {
        PrintDemoLabel(shipment);
        return;
    }
    // A multi-package job is printed from m_inputDocument, so it skips the customs check,
    // FillLabelJob, the post-back and the usage report.
    if (m_multiPackage) {
        // The other carrier's shipment is cleared only once the label program
        // has the job: a refused print leaves both screens as they were.
        if (!m_zarvel.PrintFromXml(m_address, m_customs, m_settings, m_inputDocument)) {
            TellLabelJobStopped(kNothingPrinted, kPrintCaption, PrintedOrder());
            return;
        }
        ClearHostShipment();
        ResetShipment();
        return;
    }
    if (!CheckCustoms(shipment)) return;

    const std::string mailClass = GetSelectedMailClass();
    const int mark = static_cast<int>(m_mailClasses.Send(LVM_GETSELECTIONMARK));
    const std::string rate = mark < 0 ? std::string("-") : m_mailClasses.GetItemText(mark, 1);
    // Taken before the print, so the usage report carries the total that stood on the screen when
    // the label was made.
    const std::string postageTotal = GetPostageTotalText();
    // Rating writes "-" for a class without a price and "*" for one that is refused; no marked row
    // counts as "-". The "0.00" of a consolidator row passes.
    if (rate == "-" || rate == "*") return;

    // The insured value travels as a plain decimal; one that is not an
    // amount is refused rather than sent as another number or as none.
    const std::optional<std::string> insuredValue = ParseAmount(GetItemText(IDC_INSURED_VALUE));
    if (!insuredValue) {
        fw::ShowMessage(m_hwnd,
                        "The Insured Value is not an amount. Please enter it as a number of dollars, such as 25.00 "
                        "or 1,000.00.",
                        kPrintCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The parsed text goes on from here, not the one in the box, so the check and the label job
    // work with the same plain decimal.
    if (m_address.IsInternational() && !CheckInternational(mailClass, *insuredValue)) return;
    // False means that FillLabelJob has already shown its message. Part of the job may be set by
    // then, but the next print fills it again from the start.
    if (!FillLabelJob(shipment, mailClass, *insuredValue)) return;

    if (!m_zarvel.Print(m_address, m_customs, m_settings)) {
        TellLabelJobStopped(kNothingPrinted, kPrintCaption, PrintedOrder());
        return;
    }

    // What follows still reads the shipment: the order number for the post-back, the address for
    // the usage report, the ticks for the return label. ResetShipment therefore comes last.
    PostBackAfterPrint();
    ClearHostShipment();
    if (!m_settings.IsTestMode()) HandOverUsageReport(mailClass, postageTotal);
    // The pair is printed from the same address, customs and settings in two calls. The second
    // waits for the output of the first.
    if (IsServiceChecked(vocabulary::kPayOnUseReturnLabel)) {
        WriteDebugLog("CJUXXVNDlg::OnPrint - First label sent, setting ");
        WaitForOutboundLabel();
        // A failure here is told but does not return: the outbound label is already out, so the
        // shipment is still reset rather than left to be printed twice.
        if (!m_zarvel.Print(m_address, m_customs, m_settings)) TellLabelJobStopped("The return label was not printed.", kPrintCaption, PrintedOrder());
    }
    ResetShipment();
}

// Returns true when no customs form is needed, or when the form is filled and its items fit the
// package. A military address needs one only if the setting asks for it; international and
// territory addresses need it regardless.
bool CJUXXVNDlg::CheckCustoms(const ShipmentInputs& shipment) {
    const bool required = m_address.IsInternational() ||
                          (m_address.IsMilitary() && m_settings.GetPrintAPOFPOCustomsForms()) ||
                          m_address.IsUsTerritory();
    if (!required) return true;
    // The dialog opens only for customs data not yet modified, and Cancel stops the whole print.
    // After OK the weights are still checked below.
    if (!m_customs.IsModified()) {
        CCustomsDlg dialog(&m_customs, m_hwnd);
        if (dialog.DoModal() == IDCANCEL) return false;
    }
    // Ounces with their decimals, as rating and the label job read them:
    // 19.5 oz of items do not fit a 19 oz package.
    double itemsWeight = 0;
    // Items are numbered from 1. An empty weight reads as 0 through atof, so unused items add
    // nothing.
    for (int item = 1; item <= 30; ++item) itemsWeight += std::atof(m_customs.GetWeight(item).c_str());
    const double packageWeight = 16.0 * shipment.pounds + shipment.ounces;
    // The small margin absorbs binary rounding: items of 0.1 and 0.2 oz add up to slightly more
    // than 0.3 and would otherwise be refused for a 0.3 oz package. A real excess, such as 19.5
    // against 19, is far above it.
    if (itemsWeight > packageWeight + 0.00005) {
        fw::ShowMessage(m_hwnd, "The total weight of the customs items cannot be greater than the package weight.",
                        kPrintCaption, MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

// Stops at the first rule that fails, after telling it, so the user sees one message per attempt.
bool CJUXXVNDlg::CheckInternational(const std::string& mailClass, const std::string& insuredValue) {
    bool exempt = false;
    for (const char* name : kReturnReceiptExempt) exempt = exempt || mailClass == name;
    // The rule covers classes whose name starts with the Priority Mail text, apart from the exempt
    // ones. USPS insurance with a value of 0.00 fails just like another insurer.
    if (IsServiceChecked(vocabulary::kReturnReceipt) && StartsWith(mailClass, vocabulary::kPriorityMail) &&
        !StartsWith(mailClass, "First Class") && !exempt &&
        (InsuranceType() != "USPS" || std::atof(insuredValue.c_str()) == 0)) {
        fw::ShowMessage(m_hwnd, "Return Receipt requires USPS Insurance.", kPrintCaption, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The country is compared in capitals, so "Canada" matches too. Only an empty postal code is
    // refused; its form is not checked here.
    if (m_address.GetPostalCode().empty() && UpperCase(m_address.GetRateCountry()) == "CANADA") {
        fw::ShowMessage(m_hwnd, "Shipments destined for Canada require postal code.", kPrintCaption,
                        MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const std::string contents = m_customs.GetContents();
    if (contents.empty()) {
        fw::ShowMessage(m_hwnd, "International shipments require a Contents Type to be selected.", kProgramCaption,
                        MB_OK);
        return false;
    }
    // Contents and class are both compared in capitals, so "Documents" from the customs form is
    // accepted for flats.
    if (UpperCase(contents) != "DOCUMENTS" && UpperCase(mailClass) == "FIRST CLASS MAIL INTL FLATS") {
        fw::ShowMessage(m_hwnd, "First Class Mail Intl Flats service requires a Contents Type of 'Documents'.",
                        kProgramCaption, MB_OK);
        return false;
    }
    return true;
}

// Gathers what the decision needs from screen, settings and customs, lets PlanLabelJob decide, and
// has ApplyLabelJobPlan carry the plan over to m_zarvel. Returns false when the plan is refused.
bool CJUXXVNDlg::FillLabelJob(const ShipmentInputs& shipment, const std::string& mailClass,
                              const std::string& insuredValue) {
    LabelJobInputs in;
    in.mailClass = mailClass;
    in.insuredValue = insuredValue;
    in.shipment = shipment;
    // ReadShipmentInputs leaves the services out, so the ticks are added to this copy.
    in.shipment.services = ReadServiceTicks();
    in.restrictedDeliveryStamp = m_settings.GetRestrictedDelivery();
    in.insuranceType = InsuranceType();
    in.military = m_address.IsMilitary() != 0;
    in.militaryCustomsForms = m_settings.GetPrintAPOFPOCustomsForms() != 0;
    // Customs items count from 1 and the array from 0: item 5 goes to customsValues[4].
    for (int item = 1; item <= 5; ++item) in.customsValues[item - 1] = m_customs.GetValue(item);
    in.shipFromIndex = m_shipFrom.GetCurSel();
    // With nothing selected the index is negative, and the text stays empty.
    if (in.shipFromIndex >= 0) in.shipFromText = m_shipFrom.GetItemText(in.shipFromIndex);
    return ApplyLabelJobPlan(PlanLabelJob(in), mailClass);
}

// Writes the plan into m_zarvel, which outlives the shipment. That is why the off values are
// written as well as the on values: a service left unset would carry over from the label before.
bool CJUXXVNDlg::ApplyLabelJobPlan(const LabelJobPlan& plan, const std::string& mailClass) {
    if (plan.tracking) {
        m_zarvel.SetUSPSTracking(1);
        m_zarvel.SetSignatureConfirmation(0);
    } else {
        m_zarvel.SetUSPSTracking(0);
    }
    // Tracking and signature confirmation exclude each other, and this block runs second, so
    // signature wins. With both planned, tracking is first set to 1 and here back to 0.
    if (plan.signature) {
        m_zarvel.SetSignatureConfirmation(1);
        m_zarvel.SetUSPSTracking(0);
    } else {
        m_zarvel.SetSignatureConfirmation(0);
    }
    m_zarvel.SetRegisteredMail(plan.registered);
    m_zarvel.SetReturnReceipt(plan.returnReceipt);
    m_zarvel.SetCertifiedMail(plan.certified);

    // Class, weight and insurance are not yet set at this point, so the caller must not print
    // after false.
    if (plan.refusedForStamp) {
        fw::ShowMessage(m_hwnd, kStampMessage, kPrintCaption, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (plan.restricted) {
        m_zarvel.SetRubberStamp(vocabulary::kRestrictedDelivery, plan.stampNumber);
        m_zarvel.SetRestrictedDelivery(1);
    } else {
        if (plan.clearStamp) m_zarvel.SetRubberStamp(" ", plan.stampNumber);
        m_zarvel.SetRestrictedDelivery(0);
    }

    // The fee is worked out from plan.insuredFor, while the label gets plan.value. The rater is
    // new for this one question and needs the address and class before GetInsuranceRate.
    if (plan.insured) {
        m_zarvel.SetInsuranceType(plan.insuranceType);
        m_zarvel.SetValue(plan.value);
        double fee = 0;
        if (m_address.IsInternational()) {
            CInternationalRate rater(m_settings, m_daysAdvance);
            rater.SetShipTo(m_address);
            rater.SetMailClass(mailClass);
            fee = rater.GetInsuranceRate(plan.insuranceType, std::atof(plan.insuredFor.c_str()), *this);
        } else {
            CDomesticRate rater(m_settings, m_daysAdvance);
            rater.SetShipTo(m_address);
            rater.SetShipToCountry(m_address.GetCountryEntered());
            rater.SetMailClass(mailClass, IsNonRectangular());
            fee = rater.GetInsuranceRate(plan.insuranceType, std::atof(plan.insuredFor.c_str()));
        }
        // Two decimals are kept even for round amounts: 2.5 becomes "2.50".
        m_zarvel.SetInsuranceFee(fw::Format("%.2f", fee));
    } else {
        // The value is still sent without insurance; type and fee are blanked so that those of an
        // earlier shipment do not remain.
        m_zarvel.SetInsuranceType("");
        m_zarvel.SetValue(plan.value);
        m_zarvel.SetInsuranceFee("");
    }

    // Entry n of the plan is paired with setter n of the table, so the two orders must change
    // together, and the plan may not hold more entries than the table's seven.
    for (size_t n = 0; n < plan.textServices.size(); ++n)
        (m_zarvel.*kTextServiceSetters[n])(plan.textServices[n] ? "TRUE" : "FALSE");
    m_zarvel.SetSpecialContents(plan.specialContents);
    m_zarvel.SetPriorityMailExpress1030(plan.express1030 ? "TRUE" : "FALSE");

    m_zarvel.SetMailClass(mailClass, m_settings, IsNonRectangular());
    m_zarvel.SetWeight(plan.pounds, plan.ounces);
    m_zarvel.SetDateAdvance(m_daysAdvance);
    m_zarvel.SetLength(plan.box.length);
    m_zarvel.SetWidth(plan.box.width);
    // The label job calls depth what the screen calls height.
    m_zarvel.SetDepth(plan.box.height);

    void (CZarvel::*const returnLines[])(CZarvel::Text) = {
        &CZarvel::SetReturnAddress1, &CZarvel::SetReturnAddress2, &CZarvel::SetReturnAddress3,
        &CZarvel::SetReturnAddress4, &CZarvel::SetReturnAddress5, &CZarvel::SetReturnAddress6};
    // Only these two choices write the return address; with another value the lines in m_zarvel
    // stay as they are.
    if (plan.returnLines == LabelJobPlan::ReturnLines::Blank) {
        for (auto line : returnLines) (m_zarvel.*line)("");
    } else if (plan.returnLines == LabelJobPlan::ReturnLines::FromShipFrom) {
        for (int n = 1; n <= 6; ++n) (m_zarvel.*returnLines[n - 1])(m_settings.GetShipFromLine(plan.shipFrom, n));
    }

    if (plan.scanBasedReturn) {
        m_zarvel.SetScanBasedReturn(1);
        WriteDebugLog("CJUXXVNDlg::OnPrint - Set SBR to TRUE!");
    }
    return true;
}

// Fills the shared counter values under g_CounterLock and then signals the event, so a thread that
// takes the same lock cannot see half a report.
void CJUXXVNDlg::HandOverUsageReport(const std::string& mailClass, const std::string& postageTotal) {
    std::lock_guard<std::mutex> hold(g_CounterLock);
    // "First Class Mail Intl Flats" is reported as "USPS First Class Mail International Flats".
    const std::string name = m_address.IsInternational() ? ReplaceAll(mailClass, " Intl", " International") : mailClass;
    g_CounterServiceName = "USPS " + name;
    g_CounterCharge = postageTotal;
    g_CounterConnectorCharge = m_carrierCharge;
    if (const char* connector = ConnectorName(m_connectorNumber)) g_CounterConnectorName = connector;
    // The event is set after the values are in place, and skipped when its handle is null.
    if (g_CounterEvents[1]) SetEvent(g_CounterEvents[1]);
}

// Looks up to 300 times, 100 ms apart, so it gives up after about 30 seconds. It returns nothing:
// the caller goes on whether or not the file came. Sleep blocks the calling thread meanwhile.
void CJUXXVNDlg::WaitForOutboundLabel() {
    for (int check = 0; check < 300 && !m_zarvel.OutputFileExists(); ++check) Sleep(100);
}

void CJUXXVNDlg::PrintDemoLabel(const ShipmentInputs& shipment) {
    const int mark = static_cast<int>(m_mailClasses.Send(LVM_GETSELECTIONMARK));
    const std::string mailClass = GetSelectedMailClass();
    const std::string rate = mark < 0 ? std::string() : m_mailClasses.GetItemText(mark, 1);
    // A rate of "-" or an empty text counts as 0, so with an options total of 3.35 the charge is
    // "3.35".
    const std::string charge =
        fw::Format("%.2f", std::atof(rate.c_str()) + std::atof(GetItemText(IDC_OPTIONS_TOTAL).c_str()));
    // The fraction is cut off, not rounded: 2 lb 3.7 oz gives 35.
    const int weight = 16 * shipment.pounds + static_cast<int>(shipment.ounces);  // whole ounces
    if (!m_zarvel.WriteDemoOutput(weight, mailClass, charge, m_settings)) {
        TellLabelJobStopped(kNothingPrinted, kPrintCaption, PrintedOrder());
        return;
    }
    ClearHostShipment();
    ResetShipment();
}

// A job the label program never got is told; one that showed its own
// message says nothing more.
void CJUXXVNDlg::TellLabelJobStopped(const char* outcome, const char* caption, const std::string& order) {
    const std::string& reason = m_zarvel.GetStopReason();
    if (reason.empty()) return;
    std::string text = reason + "\n\n" + outcome;
    if (!order.empty()) text += "\n\nOrder number: " + order;
    fw::ShowMessage(m_hwnd, text, caption, MB_OK | MB_ICONERROR);
}

// Runs only in post-back mode 1. The output text is handed on once WaitForPostBackOutput reports
// success.
void CJUXXVNDlg::PostBackAfterPrint() {
    if (m_settings.GetPostBackMode() != 1) return;
    // With a timeout of 0 or less, a missing output is not reported below.
    const int timeout = m_postBack.GetTimeout();
    std::string text;
    if (WaitForPostBackOutput(m_zarvel.GetOutputPath(), timeout, text)) {
        m_postBack.Run(text);
        return;
    }
    // An order whose result never came is told, never lost without a word.
    if (timeout > 0) ReportMissingPostBackOutput(PrintedOrder(), timeout);
}

// The print roads above call this once their label job has been accepted, so a failed print leaves
// the carrier's screen untouched.
void CJUXXVNDlg::ClearHostShipment() { ClearCarrierShipment(m_connectorNumber); }
