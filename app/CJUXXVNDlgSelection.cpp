// The selected class: its services, its fees and the totals.
#include "app/CJUXXVNDlg.h"
#include "foundation/MailClassVocabulary.h"
#include "app/ServiceAvailability.h"
#include "app/ServiceTicksHost.h"
#include "foundation/TextCase.h"
#include "framework/Format.h"
#include "rating/CDomesticRate.h"
#include "rating/CInternationalRate.h"
#include "rating/CRateWrapper.h"
#include "resources/MainDialogIds.h"

#include <cstdlib>

// Shows what follows from the marked mail class: zone, services, fees, total and whether printing
// is allowed. OnMailClassSelected reads the shipment inputs once and holds the screen writes
// around ShowSelectedClass, which either stops at an unpriced row or takes the international or
// the domestic path. Each path applies its service plan first, then reads the resulting ticks and
// hands them to a rater that returns the options fee. That fee is added to the rate read back from
// the list.
void CJUXXVNDlg::OnMailClassSelected() {
    if (m_importing) return;
    HoldScreenWrites();
    ShowSelectedClass(ReadShipmentInputs());
    ReleaseScreenWrites();
}

void CJUXXVNDlg::ShowSelectedClass(const ShipmentInputs& in) {
    if (m_importing) return;
    // The mark is -1 when no row has it. Column 0 holds the class name and column 1 its rate as
    // text.
    const int mark = static_cast<int>(m_mailClasses.Send(LVM_GETSELECTIONMARK));
    // No marked row counts as an unpriced one: there is no class to print.
    const std::string mailClass = mark >= 0 ? m_mailClasses.GetItemText(mark, 0) : std::string();
    const std::string rate = mark >= 0 ? m_mailClasses.GetItemText(mark, 1) : std::string("-");
    // These texts stand where a price would. They are caught here because atof below would turn
    // them into 0 and show a total without postage.
    if (rate == "-" || rate == "*") {
        ShowUnpricedSelection();
        return;
    }

    const auto zone = m_zoneMap.find(mailClass);
    // A class without a zone gets an empty line, which clears the zone shown for the class before.
    const std::string zoneLine = zone == m_zoneMap.end() ? std::string() : zone->second;
    ShowItemText(IDC_ZONE, zoneLine);

    // The setting matters for military addresses only; international and territory addresses
    // enable customs whatever it says.
    const bool customs = m_address.IsInternational() ||
                         (m_address.IsMilitary() && m_settings.GetPrintAPOFPOCustomsForms()) ||
                         m_address.IsUsTerritory();
    EnableCommand(ID_TOOLS_CUSTOMS, customs);

    // Must run before m_insuranceFee is read below, since both paths set the insurance fee for
    // this class.
    double options = m_address.IsInternational() ? SelectInternationalClass(mailClass, in)
                                                 : SelectDomesticClass(mailClass, zoneLine, in);
    // USPS insurance is already part of the engine's options fee.
    if (m_insuranceFee > 0 && !EqualsNoCase(m_settings.GetInsuranceType(), "USPS")) options += m_insuranceFee;
    ShowItemText(IDC_OPTIONS_TOTAL, fw::Format("%.2f", options));
    // With options of 3.45 and a rate text of "8.50" the total shown is 11.95.
    ShowTotals(options + std::atof(rate.c_str()), EqualsNoCase(mailClass, vocabulary::kFirstClassLetter));
    ShowPrintAllowed(DecidePrint(ReadPrintPermission(in, mailClass, rate)) == PrintRefusal::None);
}

// No class to print: the print permission's first refusal.
void CJUXXVNDlg::ShowUnpricedSelection() {
    ShowPrintAllowed(false);
    EnableCommand(ID_TOOLS_CUSTOMS, false);
    ShowTotals(0, false);
    ShowItemText(IDC_OPTIONS_TOTAL, "0.00");
}

// A row's availability is set before its tick. A change without a tick sets none here and does not
// clear one either, and the insured value field is touched only when the plan asks for a change.
void CJUXXVNDlg::ApplyServicePlan(const ServicePlan& plan) {
    for (const ServiceRowChange& change : plan.rows) {
        EnableServiceRow(change.service, change.available);
        if (change.tick) SetServiceCheck(change.service, true);
    }
    if (plan.insuranceEdit != ServicePlan::InsuranceEdit::Unchanged)
        EnableItem(IDC_INSURED_VALUE, plan.insuranceEdit == ServicePlan::InsuranceEdit::Enabled);
}

double CJUXXVNDlg::SelectInternationalClass(const std::string& mailClass, const ShipmentInputs& in) {
    // The plan can tick rows and change their availability, so it has to be applied before the
    // ticks are read for the rater.
    ApplyServicePlan(PlanInternationalServices({mailClass, m_address.GetCountryEntered()}));
    // Nothing below changes a service row: the rows are read once.
    const ServiceTicksHost services(ReadServiceTicks(), GetSelectedMailClass());
    const double insured = in.insuredValue;
    CInternationalRate rater(m_settings, m_daysAdvance);
    rater.ShareMeterValues(EventMeter());
    // The rater takes this as text, and in the opposite sense of the row: a ticked non-machinable
    // service gives "FALSE".
    rater.SetMachinable(services.IsServiceChecked(vocabulary::kNonMachinable) ? "FALSE" : "TRUE");
    rater.SetShipTo(m_address);
    rater.SetMailClass(mailClass);
    SetServiceFee(vocabulary::kInsurance, rater.GetInsuranceRate(m_settings.GetInsuranceType(), insured, services));
    return rater.GetOptionsRate(services, insured);
}

double CJUXXVNDlg::SelectDomesticClass(const std::string& mailClass, const std::string& zoneLine,
                                       const ShipmentInputs& in) {
    const double insured = in.insuredValue;
    const std::string insuranceType = m_settings.GetInsuranceType();
    DomesticServiceInputs inputs;
    inputs.mailClass = mailClass;
    // The tick of a row the last class greyed counts once this class makes it available again.
    const int trackingRow = FindServiceRow(vocabulary::kUspsTracking);
    // The row is missing when the settings do not display the service; it then counts as unticked
    // and GetCheck is not called with -1.
    inputs.trackingTicked = trackingRow >= 0 && m_services.GetCheck(trackingRow);
    inputs.insuredValue = insured;
    inputs.insuranceType = insuranceType;
    inputs.express1030Available = m_express1030Available != 0;
    inputs.wrapperInUse = CRateWrapper::m_bWrapperInUse != 0;
    // Applied after the tracking tick is read, because the plan can change that row, and before
    // the ticks below are read, because they must show the plan's result.
    ApplyServicePlan(PlanDomesticServices(inputs));
    // Nothing below changes a service row: the rows are read once.
    const ServiceTicksHost services(ReadServiceTicks(), GetSelectedMailClass());

    CDomesticRate rater(m_settings, m_daysAdvance, RaterDebugLog());
    rater.ShareMeterValues(EventMeter());
    rater.SetWeight(in.pounds, in.ounces);
    rater.SetShipTo(m_address);
    rater.SetShipToCountry(m_address.GetCountryEntered());
    // "Zone 5" becomes "5" and then 5. A line without the prefix goes to atoi whole, so an empty
    // one gives zone 0.
    const std::string zoneNumber = zoneLine.compare(0, 5, "Zone ") == 0 ? zoneLine.substr(5) : zoneLine;
    rater.SetZone(std::atoi(zoneNumber.c_str()));
    rater.SetMachinable(services.IsServiceChecked(vocabulary::kNonMachinable) ? "FALSE" : "TRUE");
    const int nonRectangular = in.nonRectangular ? 1 : 0;
    // The class is set before insurance is priced, and again below once signature confirmation is
    // known, ahead of the options fee.
    rater.SetMailClass(mailClass, nonRectangular);

    // A class that takes no insurance ("Mail Innovations") carries no
    // insurance fee, not the one of the class selected before it.
    if (services.IsServiceChecked(vocabulary::kRegisteredMail) || !IsItemEnabled(IDC_INSURED_VALUE)) {
        SetServiceFee(vocabulary::kInsurance, 0);
    } else {
        SetServiceFee(vocabulary::kInsurance, rater.GetInsuranceRate(insuranceType, insured));
    }

    rater.SetSignatureConfirmation(services.IsServiceChecked(vocabulary::kSignatureConfirmation));
    rater.SetMailClass(mailClass, nonRectangular);
    return rater.GetOptionsRate(services, insured);
}
