// Rating every listed class for the shipment on screen, and the "Lowest
// cost" choice among them.
#include "app/CJUXXVNDlg.h"
#include "app/InsuredAmount.h"
#include "app/ExpressCommitment.h"
#include "foundation/MailClassVocabulary.h"
#include "foundation/ZarvelRegistry.h"
#include "framework/Format.h"
#include "framework/Seams.h"
#include "framework/StageClock.h"
#include "rating/CDomesticRate.h"
#include "rating/PricedDimensions.h"
#include "rating/CInternationalRate.h"
#include "resources/MainDialogIds.h"

#include <cstdlib>
#include <vector>

namespace {

const double kNoBestTotal = 1000000.00;

// The lowest total so far and its row; ties keep the earlier row.
struct Cheapest {
    double total = kNoBestTotal;
    int row = -1;
    void Offer(double candidate, int candidateRow) {
        if (candidate < total) {
            total = candidate;
            row = candidateRow;
        }
    }
};

// The services added to a domestic class's postage in the "Lowest cost" total.
const char* const kDomesticCostServices[] = {"Return Receipt", "Certified Mail", "Restricted Delivery",
                                             "Adult Signature Required", "Adult Signature Restricted Delivery"};
const char* const kDomesticCostOptions[] = {"Priority Mail Express 10:30 Delivery", "Live Animals, Day Old Poultry",
                                            "Perishable Items", "Fragile Items"};

bool IsNumericText(const std::string& text) {
    for (char c : text)
        if (!(c >= '0' && c <= '9') && c != '.') return false;
    return true;
}

// A price: a text with a value above 0.
bool IsPrice(const std::string& text) { return !text.empty() && std::atof(text.c_str()) > 0; }

}  // namespace

void CJUXXVNDlg::OnShipmentFieldChanged() {
    if (m_importing) return;
    ValidateWeightAndDims();
    RateAllClasses();
}

void CJUXXVNDlg::OnInsuredValueChanged() { OnMailClassSelected(); }

double CJUXXVNDlg::InsuredValue() const { return InsuredAmount(GetItemText(IDC_INSURED_VALUE)); }

int CJUXXVNDlg::IsNonRectangular() const { return IsItemChecked(IDC_NON_RECTANGULAR) ? 1 : 0; }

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
    return ::QueryExpressCommitment(ReadExpressCommitmentSettings(m_settings.GetIniPath()), m_settings.GetOriginZip(),
                                    m_address.GetPostalCode(),
                                    ExpressCommitmentDate(fw::CurrentTime(), m_daysAdvance));
}

void CJUXXVNDlg::RateAllClasses() {
    fw::StageTimer stage("rating");
    const int pounds = std::atoi(GetItemText(IDC_POUNDS).c_str());
    const double ounces = std::atof(GetItemText(IDC_OUNCES).c_str());
    if (pounds <= 0 && ounces <= 0) {
        TakeSnapshot(pounds, ounces);
        ShowTotals(0, false);
        SetItemText(IDC_ZONE, "");
        FillMailClassList();
    } else if (m_address.IsInternational()) {
        RateInternational(pounds, ounces);
    } else {
        RateDomestic(pounds, ounces);
    }
    OnMailClassSelected();
}

bool CJUXXVNDlg::SnapshotMatches(int pounds, double ounces, bool domestic) const {
    const bool same = m_snapshot.pounds == pounds && m_snapshot.ounces == ounces &&
                      m_snapshot.rateCountry == m_address.GetRateCountry() &&
                      m_snapshot.carrierService == m_carrierService && m_snapshot.length == GetItemText(IDC_LENGTH) &&
                      m_snapshot.width == GetItemText(IDC_WIDTH) && m_snapshot.height == GetItemText(IDC_HEIGHT);
    if (!same || !domestic) return same;
    return m_snapshot.postalCode == m_address.GetPostalCode() &&
           m_snapshot.largePackage == IsItemChecked(IDC_LARGE_PACKAGE) &&
           m_snapshot.nonRectangular == (IsNonRectangular() != 0);
}

void CJUXXVNDlg::TakeSnapshot(int pounds, double ounces) {
    m_snapshot.pounds = pounds;
    m_snapshot.ounces = ounces;
    m_snapshot.postalCode = m_address.GetPostalCode();
    m_snapshot.rateCountry = m_address.GetRateCountry();
    m_snapshot.carrierService = m_carrierService;
    m_snapshot.length = GetItemText(IDC_LENGTH);
    m_snapshot.width = GetItemText(IDC_WIDTH);
    m_snapshot.height = GetItemText(IDC_HEIGHT);
    m_snapshot.largePackage = IsItemChecked(IDC_LARGE_PACKAGE);
    m_snapshot.nonRectangular = IsNonRectangular() != 0;
}

// A consolidator row: no USPS postage, printable, no services.
void CJUXXVNDlg::ShowConsolidatorRow(int row) {
    m_mailClasses.SetItemText(row, 1, "0.00");
    EnableItem(IDC_PROCESS_SHIPMENT, true);
    if (m_toolBar.IsWindow()) m_toolBar.EnableButton(ID_TOOLS_PRINT, true);
    DisableAllServices();
}

void CJUXXVNDlg::RateInternational(int pounds, double ounces) {
    if (SnapshotMatches(pounds, ounces, false)) return;
    CInternationalRate rater(m_settings, m_daysAdvance);
    TakeSnapshot(pounds, ounces);
    ShowTotals(0, false);
    SetItemText(IDC_ZONE, "");
    SetServiceFee(vocabulary::kInsurance, 0);
    FillMailClassList();
    const int wholeOunces = static_cast<int>(ounces);
    m_customs.SetPackageWeight(pounds * 16 + wholeOunces);

    const double insured = InsuredValue();
    const std::string insuranceType = m_settings.GetInsuranceType();
    rater.SetMachinable(IsServiceChecked("Non Machinable") ? "FALSE" : "TRUE");
    rater.SetShipTo(m_address);
    rater.SetWeight(pounds, wholeOunces);
    rater.SetLength(GetItemText(IDC_LENGTH).c_str());
    rater.SetWidth(GetItemText(IDC_WIDTH).c_str());
    rater.SetHeight(GetItemText(IDC_HEIGHT).c_str());

    const bool lowestCost = m_globalLowestCost && m_rememberedClassRow < 0;
    const bool registered = lowestCost && IsServiceChecked("Registered Mail");
    std::vector<const char*> costServices;
    for (const char* service : {"Return Receipt", "Restricted Delivery"})
        if (lowestCost && IsServiceChecked(service)) costServices.push_back(service);
    const std::string contents = m_customs.GetContents();
    Cheapest cheapest;
    for (int row = 0, rows = m_mailClasses.GetItemCount(); row < rows; ++row) {
        const std::string mailClass = m_mailClasses.GetItemText(row, 0);
        if (vocabulary::BeginsWith(mailClass, "Consolidator")) {
            ShowConsolidatorRow(row);
            continue;
        }
        rater.SetMailClass(mailClass);
        rater.SetContentsType(contents);
        const std::string rate = rater.Rate();
        if (!IsPrice(rate)) continue;
        if (m_settings.GetEnableGlobalRules() &&
            !m_globalRules.IsAllowed(mailClass, m_carrierService, pounds, wholeOunces)) {
            m_mailClasses.SetItemText(row, 1, "*");
            continue;
        }
        m_mailClasses.SetItemText(row, 1, rate);
        if (!lowestCost) continue;
        double total = std::atof(rate.c_str());
        if (registered) {
            total += rater.GetOptionRate("Registered Mail", insured);
            SetServiceFee(vocabulary::kInsurance, 0);
        } else {
            const double insurance = rater.GetInsuranceRate(insuranceType, insured, *this);
            SetServiceFee(vocabulary::kInsurance, insurance);
            total += insurance;
        }
        for (const char* service : costServices) total += rater.GetOptionRate(service, insured);
        cheapest.Offer(total, row);
    }
    SelectClassRow(cheapest.row);
}

void CJUXXVNDlg::RateDomestic(int pounds, double ounces) {
    if (SnapshotMatches(pounds, ounces, true)) return;
    const bool postalCodeChanged = m_snapshot.postalCode.empty() || m_snapshot.postalCode != m_address.GetPostalCode();
    CDomesticRate rater(m_settings, m_daysAdvance);
    TakeSnapshot(pounds, ounces);
    m_zoneMap.clear();
    ShowTotals(0, false);
    SetItemText(IDC_ZONE, "");
    FillMailClassList();
    m_customs.SetPackageWeight(pounds * 16 + static_cast<int>(ounces));
    if (m_address.GetPostalCode().size() < 3) return;

    const char* tracking = IsServiceChecked("USPS Tracking/eDelCon")    ? "USPS Tracking/eDelCon"
                           : IsServiceChecked("Signature Confirmation") ? "Signature Confirmation"
                                                                        : "";
    const double insured = InsuredValue();
    const std::string insuranceType = m_settings.GetInsuranceType();
    rater.SetMachinable(IsServiceChecked("Non Machinable") ? "FALSE" : "TRUE");
    if (postalCodeChanged) m_express1030Available = QueryExpressCommitment();
    rater.SetShipTo(m_address);
    rater.SetWeight(pounds, ounces);

    // What the rows share is read once: nothing on screen changes while they are rated.
    const std::string length = GetItemText(IDC_LENGTH), width = GetItemText(IDC_WIDTH),
                      height = GetItemText(IDC_HEIGHT);
    const bool largePackage = IsItemChecked(IDC_LARGE_PACKAGE);
    const bool dimensionMissing = AnyDimensionZero();
    const int nonRectangular = IsNonRectangular();
    const int signatureConfirmation = IsServiceChecked("Signature Confirmation");
    const bool lowestCost = m_domesticLowestCost && m_rememberedClassRow < 0;
    const bool registered = lowestCost && IsServiceChecked("Registered Mail");
    std::vector<const char*> costServices;
    if (lowestCost) {
        for (const char* service : kDomesticCostServices)
            if (IsServiceChecked(service)) costServices.push_back(service);
        if (IsServiceChecked("Sunday Delivery") || IsServiceChecked("Holiday Delivery"))
            costServices.push_back("Sunday Delivery");
        costServices.push_back(tracking);
        for (const char* service : kDomesticCostOptions)
            if (IsServiceChecked(service)) costServices.push_back(service);
    }
    std::string zoneLine;
    Cheapest cheapest;
    for (int row = 0, rows = m_mailClasses.GetItemCount(); row < rows; ++row) {
        const std::string mailClass = m_mailClasses.GetItemText(row, 0);
        const PackageDimensions priced =
            PricedDimensions(mailClass, false, largePackage, dimensionMissing, {length, width, height});
        rater.SetLength(priced.length.c_str());
        rater.SetWidth(priced.width.c_str());
        rater.SetHeight(priced.height.c_str());
        if (vocabulary::BeginsWith(mailClass, "DHL")) {
            const bool plusUnderPound = (mailClass == "DHLGM SM Parcel Plus Ground" ||
                                         mailClass == "DHLGM SM Parcel Plus Expedited") && pounds < 1;
            const bool parcelsOverPound = (mailClass == "DHLGM SM Parcels Ground" ||
                                           mailClass == "DHLGM SM Parcels Expedited") && pounds >= 1;
            if (plusUnderPound || parcelsOverPound) {
                m_mailClasses.SetItemText(row, 1, "*");
            } else {
                ShowConsolidatorRow(row);
            }
            continue;
        }
        if (mailClass == "Consolidator Parcel Select" || mailClass == "Mail Innovations") {
            ShowConsolidatorRow(row);
            continue;
        }
        const bool notForAccount =
            ((mailClass == "Standard Post" || mailClass == "Retail Ground") && !ReadQrbCanUseStandardPost()) ||
            ((mailClass == "Critical Mail Letter" || mailClass == "Critical Mail Flats") && !ReadQrbCanUseCriticalMail()) ||
            (mailClass == "Parcel Select" && !ReadQrbCanUseParcelSelect());
        if (notForAccount) continue;

        rater.SetSignatureConfirmation(signatureConfirmation);
        rater.SetMailClass(mailClass, nonRectangular);
        const std::string rate = rater.Rate();
        if (IsPrice(rate)) {
            if (m_settings.GetEnableDomesticRules() &&
                !m_domesticRules.IsAllowed(mailClass, m_carrierService, pounds, static_cast<int>(ounces),
                                           rater.GetZone())) {
                m_mailClasses.SetItemText(row, 1, "*");
            } else {
                m_mailClasses.SetItemText(row, 1, rate);
                if (lowestCost) {
                    double total = std::atof(rate.c_str());
                    if (registered) {
                        total += rater.GetOptionRate("Registered Mail", insured);
                        SetServiceFee(vocabulary::kInsurance, 0);
                    } else {
                        const double insurance = rater.GetInsuranceRate(insuranceType, insured);
                        SetServiceFee(vocabulary::kInsurance, insurance);
                        total += insurance;
                    }
                    for (const char* service : costServices) total += rater.GetOptionRate(service, insured);
                    cheapest.Offer(total, row);
                }
            }
        }
        zoneLine = fw::Format("Zone %d", rater.GetZone());
        m_zoneMap[mailClass] = zoneLine;
    }
    // The zone line ends showing the last rated class's zone.
    if (!zoneLine.empty()) SetItemText(IDC_ZONE, zoneLine);
    SelectClassRow(cheapest.row);
}
