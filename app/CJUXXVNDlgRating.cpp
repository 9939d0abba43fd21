// Rating every listed class for the shipment on screen, and the "Lowest
// cost" choice among them.
#include "app/CJUXXVNDlg.h"
#include "app/RatingPlan.h"
#include "app/InsuredAmount.h"
#include "app/ExpressCommitment.h"
#include "foundation/MailClassVocabulary.h"
#include "foundation/ZarvelRegistry.h"
#include "framework/Format.h"
#include "framework/Seams.h"
#include "framework/StageClock.h"
#include "rating/CDomesticRate.h"
#include "rating/CInternationalRate.h"
#include "resources/MainDialogIds.h"

#include <cstdlib>
#include <vector>

namespace {

// The account questions as plain functions giving 1 or 0, the form in which RateDomestic hands
// them to the meter snapshot.
int ReadCanUseStandardPost() { return ReadQrbCanUseStandardPost() ? 1 : 0; }
int ReadCanUseCriticalMail() { return ReadQrbCanUseCriticalMail() ? 1 : 0; }
int ReadCanUseParcelSelect() { return ReadQrbCanUseParcelSelect() ? 1 : 0; }

// An empty text passes, so a blank box is no error. A sign, a comma or a space fails: "-1" and
// "1,5" are refused, "1.5" is accepted.
bool IsNumericText(const std::string& text) {
    for (char c : text)
        if (!(c >= '0' && c <= '9') && c != '.') return false;
    return true;
}

// A price: a text with a value above 0.
bool IsPrice(const std::string& text) { return !text.empty() && std::atof(text.c_str()) > 0; }

// A screen value held for one pass, then set back.
template <typename T>
class HeldValue {
public:
    // The value to set back is named by the caller and need not be the former one. It arrives by
    // value, so a caller may pass the variable itself: the copy is made before the held value
    // overwrites it.
    HeldValue(T& value, T held, T after) : m_value(value), m_after(after) { m_value = held; }
    // Runs on an early return too, so a pass can end anywhere without leaving the held value
    // behind.
    ~HeldValue() { m_value = m_after; }
    // A copy would set the value back a second time, and sooner than the pass ends.
    HeldValue(const HeldValue&) = delete;
    HeldValue& operator=(const HeldValue&) = delete;

private:
    // A reference, so the variable must outlive this object.
    T& m_value;
    T m_after;
};

// A priced row's total as Lowest cost compares it: the price, Registered Mail
// or the insurance, and the ticked services that count.
template <class Rater, class InsuranceRate>
void OfferLowestCost(Rater& rater, const RatingPlan& plan, const std::string& rate, double insuredValue, int row,
                     RatedClasses& rated, InsuranceRate insuranceRate) {
    // A rate of 8.50 with insurance of 2.75 and one counted service of 3.00 is offered as 14.25.
    double total = std::atof(rate.c_str());
    // Registered Mail takes the place of insurance: its option rate is added, the insurance fee
    // becomes 0, and insuranceRate is not called.
    if (plan.registered) {
        total += rater.GetOptionRate(vocabulary::kRegisteredMail, insuredValue);
        rated.SetInsuranceFee(0);
    } else {
        // Passed in as a callable because the international rater needs one argument more than the
        // domestic one.
        const double insurance = insuranceRate();
        rated.SetInsuranceFee(insurance);
        total += insurance;
    }
    for (const std::string& service : plan.costServices) total += rater.GetOptionRate(service, insuredValue);
    rated.OfferCheapest(total, row);
}

// Holds the screen's rating pass flag for one pass: the class list keeps its
// cells and ignores selections until the pass has written and selected.
class RatingPass : public HeldValue<bool> {
public:
    // The flag ends as false, not as it was before, so one pass must not be started inside
    // another.
    explicit RatingPass(bool& flag) : HeldValue<bool>(flag, true, false) {}
};

}  // namespace

// Validation only tells the user about a bad number; rating goes on afterwards. While m_ratingHeld
// is set, the change is noted for a later pass instead.
void CJUXXVNDlg::OnShipmentFieldChanged() {
    if (m_importing) return;
    ValidateWeightAndDims();
    if (m_ratingHeld)
        NoteHeldWeight();
    else
        RateAllClasses();
}

// A held change's pass would have set the customs package weight from any
// weight on screen; the one pass after the writes does the rest.
void CJUXXVNDlg::NoteHeldWeight() {
    // Counts the changes that came without a pass of their own.
    ++m_heldChanges;
    const int pounds = std::atoi(GetItemText(IDC_POUNDS).c_str());
    const double ounces = std::atof(GetItemText(IDC_OUNCES).c_str());
    // Whole ounces are stored: 2 lb 5.9 oz gives 37. With no weight on the screen the earlier
    // customs weight stays.
    if (pounds > 0 || ounces > 0) m_customs.SetPackageWeight(pounds * 16 + static_cast<int>(ounces));
}

// Goes straight to the selected class; this handler does not start a new rating pass.
void CJUXXVNDlg::OnInsuredValueChanged() { OnMailClassSelected(); }

double CJUXXVNDlg::InsuredValue() const { return InsuredAmount(GetItemText(IDC_INSURED_VALUE)); }

int CJUXXVNDlg::IsNonRectangular() const { return IsItemChecked(IDC_NON_RECTANGULAR) ? 1 : 0; }

// Wrong ounces end the check after one message. Otherwise each wrong dimension gets a message of
// its own.
void CJUXXVNDlg::ValidateWeightAndDims() {
    if (!IsNumericText(GetItemText(IDC_OUNCES))) {
        fw::ShowMessage(m_hwnd, "Ounces must be numeric.", "Invalid Value", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const std::pair<int, const char*> dimensions[] = {
        {IDC_LENGTH, "Length must be numeric."}, {IDC_WIDTH, "Width must be numeric."}, {IDC_HEIGHT, "Height must be numeric."}};
    for (const auto& dimension : dimensions)
        if (!IsNumericText(GetItemText(dimension.first)))
            fw::ShowMessage(m_hwnd, dimension.second, "Invalid Dimension", MB_OK | MB_ICONEXCLAMATION);
}

int CJUXXVNDlg::QueryExpressCommitment() {
    // The leading :: is needed: without it the name would find this member function and not the
    // free function.
    return ::QueryExpressCommitment(ReadExpressCommitmentSettings(m_settings.GetIniPath()), m_settings.GetOriginZip(),
                                    m_address.GetPostalCode(),
                                    ExpressCommitmentDate(fw::CurrentTime(), m_daysAdvance));
}

// Empty or non-numeric weight boxes read as 0, and pounds stop at the decimal point. The services
// are not filled here; rating and the label job add them with ReadServiceTicks.
ShipmentInputs CJUXXVNDlg::ReadShipmentInputs() const {
    ShipmentInputs in;
    in.pounds = std::atoi(GetItemText(IDC_POUNDS).c_str());
    in.ounces = std::atof(GetItemText(IDC_OUNCES).c_str());
    in.length = GetItemText(IDC_LENGTH);
    in.width = GetItemText(IDC_WIDTH);
    in.height = GetItemText(IDC_HEIGHT);
    in.postalCode = m_address.GetPostalCode();
    in.rateCountry = m_address.GetRateCountry();
    in.carrierService = m_carrierService;
    in.international = m_address.IsInternational() != 0;
    in.largePackage = IsItemChecked(IDC_LARGE_PACKAGE);
    in.nonRectangular = IsNonRectangular() != 0;
    in.insuredValue = InsuredValue();
    return in;
}

// Within RateAllClasses the pointer is set, so everything in the pass shares one snapshot. Outside
// it, the watch supplies the one for the current event.
MeterSnapshot& CJUXXVNDlg::EventMeter() { return m_eventMeter ? *m_eventMeter : m_meterWatch.ForThisEvent(); }

// -1 means that no pass holds the setting, and it is then read from m_settings; 0 and 1 are the
// held answers.
bool CJUXXVNDlg::RaterDebugLog() const {
    return m_raterDebugLog >= 0 ? m_raterDebugLog != 0 : m_settings.IsDebugLogEnabled() != 0;
}

// Holds the service rows and screen writes, rates by destination, shows the selected class and
// then releases both. The holds must enclose the selection too: SetRateCell repaints at once when
// no hold is set, and a repaint for each row is what they avoid.
void CJUXXVNDlg::RateAllClasses() {
    fw::StageTimer stage("rating");
    const HeldValue<int> debugLog(m_raterDebugLog, m_settings.IsDebugLogEnabled() != 0 ? 1 : 0, -1);
    // Sets back the pointer found on entry, not null, so an outer holder of the snapshot keeps it.
    const HeldValue<MeterSnapshot*> meter(m_eventMeter, &EventMeter(), m_eventMeter);
    HoldServiceRows();
    HoldScreenWrites();
    const ShipmentInputs in = ReadShipmentInputs();
    // Without weight there is nothing to rate. The snapshot is still stored, so that a weight
    // entered later is compared with this state.
    if (!in.HasWeight()) {
        m_snapshot = in;
        ShowTotals(0, false);
        ShowItemText(IDC_ZONE, "");
        FillMailClassList();
    } else if (in.international) {
        RateInternational(in);
    } else {
        RateDomestic(in);
    }
    {
        fw::StageTimer selection("class selection");
        // Runs even when the rating functions returned early because their inputs had not changed.
        ShowSelectedClass(in);
    }
    ReleaseServiceRows();
    ReleaseScreenWrites();
}

// A consolidator row: no USPS postage, no services; printable once selected.
void CJUXXVNDlg::ShowConsolidatorRow(int row) {
    // "0.00" and not "-", because PrintShipment stops at "-" and "*".
    SetRateCell(row, "0.00");
    DisableAllServices();
}

// Puts the results of a finished pass on the screen. Result n belongs to list row n, so the list
// must not be refilled between planning and this call.
void CJUXXVNDlg::ApplyRatedClasses(const RatedClasses& rated) {
    for (size_t row = 0; row < rated.rows.size(); ++row) {
        const RatedClasses::Row& result = rated.rows[row];
        if (result.cell == RatedClasses::Cell::Consolidator)
            ShowConsolidatorRow(static_cast<int>(row));
        else
            SetRateCell(static_cast<int>(row), result.cell == RatedClasses::Cell::Text ? result.text : std::string("-"));
    }
    // A pass that set no insurance fee leaves the shown one alone.
    if (rated.insuranceFeeSet) SetServiceFee(vocabulary::kInsurance, rated.insuranceFee);
    // The zone line ends showing the last rated class's zone.
    if (!rated.zoneLine.empty()) ShowItemText(IDC_ZONE, rated.zoneLine);
    // Selection follows the cells, so the chosen row already has its new rate; a held row is
    // applied after the cheapest one.
    SelectClassRow(rated.cheapestRow);
    ApplyHeldClassRow();
}

// The shipment comes by value because the ticks are added to it below, after the snapshot has been
// stored without them.
void CJUXXVNDlg::RateInternational(ShipmentInputs in) {
    if (SameRatingInputs(m_snapshot, in, false)) return;
    CInternationalRate rater(m_settings, m_daysAdvance);
    rater.ShareMeterValues(EventMeter());
    const RatingPass pass(m_ratingPass);
    m_snapshot = in;
    ShowTotals(0, false);
    ShowItemText(IDC_ZONE, "");
    SetServiceFee(vocabulary::kInsurance, 0);
    // Filled before the plan is made, since the plan's rows are built from m_listedClasses and
    // must match the list.
    FillMailClassList();
    const int wholeOunces = static_cast<int>(in.ounces);
    // The fraction of an ounce is dropped: 3 lb 4.8 oz gives 52.
    m_customs.SetPackageWeight(in.pounds * 16 + wholeOunces);

    in.services = ReadServiceTicks();
    // Lowest cost stands back while a class row is remembered, so it does not compete with that
    // row.
    const RatingPlan plan =
        PlanInternationalRating(in, m_listedClasses, m_globalLowestCost && m_rememberedClassRow < 0);
    const std::string insuranceType = m_settings.GetInsuranceType();
    rater.SetMachinable(plan.machinable ? "TRUE" : "FALSE");
    rater.SetShipTo(m_address);
    rater.SetWeight(in.pounds, wholeOunces);
    rater.SetLength(in.length.c_str());
    rater.SetWidth(in.width.c_str());
    rater.SetHeight(in.height.c_str());
    const std::string contents = m_customs.GetContents();
    const bool rules = m_settings.GetEnableGlobalRules() != 0;

    RatedClasses rated;
    rated.rows.resize(plan.rows.size());
    for (size_t row = 0; row < plan.rows.size(); ++row) {
        const ClassRowPlan& planned = plan.rows[row];
        RatedClasses::Row& result = rated.rows[row];
        if (planned.action == ClassRowAction::Consolidator) {
            result.cell = RatedClasses::Cell::Consolidator;
            continue;
        }
        rater.SetMailClass(planned.mailClass);
        rater.SetContentsType(contents);
        const std::string rate = rater.Rate();
        // An empty rate or one of 0 leaves the row without a text, and it is not offered as the
        // cheapest.
        if (!IsPrice(rate)) continue;
        result.cell = RatedClasses::Cell::Text;
        // A class the rules forbid shows "*" instead of its price and is skipped before the lowest
        // cost offer, so it cannot be chosen as cheapest.
        if (rules && !m_globalRules.IsAllowed(planned.mailClass, in.carrierService, in.pounds, wholeOunces)) {
            result.text = "*";
            continue;
        }
        result.text = rate;
        if (plan.lowestCost)
            OfferLowestCost(rater, plan, rate, in.insuredValue, static_cast<int>(row), rated,
                            [&] { return rater.GetInsuranceRate(insuranceType, in.insuredValue, *this); });
    }
    ApplyRatedClasses(rated);
}

void CJUXXVNDlg::RateDomestic(ShipmentInputs in) {
    if (SameRatingInputs(m_snapshot, in, true)) return;
    // Must be worked out before m_snapshot is overwritten below. An empty earlier code counts as
    // changed, which covers the first pass.
    const bool postalCodeChanged = m_snapshot.postalCode.empty() || m_snapshot.postalCode != in.postalCode;
    CDomesticRate rater(m_settings, m_daysAdvance, RaterDebugLog());
    rater.ShareMeterValues(EventMeter());
    const RatingPass pass(m_ratingPass);
    m_snapshot = in;
    m_zoneMap.clear();
    ShowTotals(0, false);
    ShowItemText(IDC_ZONE, "");
    {
        fw::StageTimer fill("class list fill");
        FillMailClassList();
    }
    m_customs.SetPackageWeight(in.pounds * 16 + static_cast<int>(in.ounces));
    // Fewer than three characters are not rated; empty results are applied so that old prices do
    // not stay in the list. The partial code is already in the snapshot, so completing it counts
    // as a change and the Express commitment is asked then.
    if (in.postalCode.size() < 3) {
        RatedClasses unpriced;
        unpriced.rows.resize(m_listedClasses.size());
        ApplyRatedClasses(unpriced);
        return;
    }

    // Read once a pass: nothing on screen or in the account changes while the rows are rated.
    in.services = ReadServiceTicks();
    fw::StageTimer pricing("pricing");
    MeterSnapshot& meter = EventMeter();
    // The values are positional, so their order must follow the members of AccountClasses.
    const AccountClasses account{meter.Get(ReadCanUseStandardPost) != 0, meter.Get(ReadCanUseCriticalMail) != 0,
                                 meter.Get(ReadCanUseParcelSelect) != 0};
    const RatingPlan plan =
        PlanDomesticRating(in, m_listedClasses, account, m_domesticLowestCost && m_rememberedClassRow < 0);
    const std::string insuranceType = m_settings.GetInsuranceType();
    rater.SetMachinable(plan.machinable ? "TRUE" : "FALSE");
    // The commitment is asked again only for a new postal code; a change of weight or size reuses
    // the last answer.
    if (postalCodeChanged) m_express1030Available = QueryExpressCommitment();
    rater.SetShipTo(m_address);
    rater.SetWeight(in.pounds, in.ounces);
    const int nonRectangular = in.nonRectangular ? 1 : 0;
    const bool rules = m_settings.GetEnableDomesticRules() != 0;

    RatedClasses rated;
    rated.rows.resize(plan.rows.size());
    for (size_t row = 0; row < plan.rows.size(); ++row) {
        const ClassRowPlan& planned = plan.rows[row];
        RatedClasses::Row& result = rated.rows[row];
        if (planned.action == ClassRowAction::Consolidator) {
            result.cell = RatedClasses::Cell::Consolidator;
            continue;
        }
        // A refused class shows "*" without being rated; an unpriced one is passed over further
        // down and gets no text.
        if (planned.action == ClassRowAction::Refused) {
            result.cell = RatedClasses::Cell::Text;
            result.text = "*";
            continue;
        }
        if (planned.action == ClassRowAction::Unpriced) continue;

        // The size comes from the plan of this row, not from the screen, so it is set anew for
        // each class on the shared rater.
        rater.SetLength(planned.priced.length.c_str());
        rater.SetWidth(planned.priced.width.c_str());
        rater.SetHeight(planned.priced.height.c_str());
        rater.SetSignatureConfirmation(plan.signatureConfirmation);
        rater.SetMailClass(planned.mailClass, nonRectangular);
        const std::string rate = rater.Rate();
        if (IsPrice(rate)) {
            result.cell = RatedClasses::Cell::Text;
            // The rules need the zone, which is why they are asked after Rate.
            if (rules && !m_domesticRules.IsAllowed(planned.mailClass, in.carrierService, in.pounds,
                                                    static_cast<int>(in.ounces), rater.GetZone())) {
                result.text = "*";
            } else {
                result.text = rate;
                if (plan.lowestCost)
                    OfferLowestCost(rater, plan, rate, in.insuredValue, static_cast<int>(row), rated,
                                    [&] { return rater.GetInsuranceRate(insuranceType, in.insuredValue); });
            }
        }
        // Recorded for a class without a price as well. Each rated row overwrites zoneLine, while
        // m_zoneMap keeps the zone by class.
        rated.zoneLine = fw::Format("Zone %d", rater.GetZone());
        m_zoneMap[planned.mailClass] = rated.zoneLine;
    }
    ApplyRatedClasses(rated);
}
