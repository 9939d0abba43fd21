/*
 * Lists mail classes with a check box and a price, and stores which ones are to be displayed. The
 * base class drives both dialogs: on opening it calls BeginPricing, Rows, Price for each rated row
 * and EndPricing, and on saving it calls Store for each row. The domestic and international
 * classes supply those steps with their own rater, class lists and settings. A class name is the
 * only link between a row, its price and its stored choice.
 */
#include "setup/CSelectMailClasses.h"

#include "foundation/CSettings.h"
#include "framework/ListView.h"
#include "rating/CDomesticRate.h"
#include "rating/CInternationalRate.h"
#include "resources/ScaleAndDisplayDialogIds.h"
#include "setup/SetupLists.h"
#include "setup/SetupMessages.h"

namespace {

const char kCaption[] = "Select Mail Classes to Display";
// Lower limit for the name column; longer names widen it.
const int kClassColumnWidth = 200;
// Stands in the price column when Price answers an empty text.
const char kUnpriced[] = "-";

}  // namespace

const std::vector<std::string>& DomesticDisplayClasses() { return DomesticRuleClasses(); }

// These rows appear only while consolidator labels are on, and they are listed without asking the
// rater for a price.
const std::vector<std::string>& DomesticConsolidatorClasses() {
    static const std::vector<std::string> list = {
        vocabulary::kDhlgmSmBpmGround, vocabulary::kDhlgmSmBpmExpedited, vocabulary::kDhlgmSmCatalogBpmGround,
        vocabulary::kDhlgmSmCatalogBpmExpedited, vocabulary::kDhlgmSmMarketingParcelGround, vocabulary::kDhlgmSmMarketingParcelExpedited,
        vocabulary::kDhlgmSmMediaMailGround, vocabulary::kDhlgmSmParcelsGround, vocabulary::kDhlgmSmParcelsExpedited,
        vocabulary::kDhlgmSmParcelPlusGround, vocabulary::kDhlgmSmParcelPlusExpedited, vocabulary::kDhlgmSmPriorityMail,
        vocabulary::kDhlgmSmFirstClassProduct, vocabulary::kDhlgmSmFirstClassParcels, vocabulary::kConsolidatorParcelSelect};
    return list;
}

// Each text is at once the label shown, the name given to the rater and the key of the stored
// choice, so rewording one here affects all three uses.
const std::vector<std::string>& GlobalDisplayClasses() {
    static const std::vector<std::string> list = {
        vocabulary::kPriorityMailIntl, vocabulary::kPriorityMailIntlLargeBox, vocabulary::kPriorityMailIntlMediumBox,
        vocabulary::kPriorityMailIntlSmallBox, vocabulary::kPriorityMailIntlDvdBox, vocabulary::kPriorityMailIntlLargeVideoBox,
        vocabulary::kPriorityMailIntlEnv, vocabulary::kPriorityMailIntlPaddedEnv, vocabulary::kPriorityMailExpressIntl,
        vocabulary::kPriorityMailExpressIntlEnv, "Priority Mail Express Intl Flat Rate Box",
        vocabulary::kPriorityMailExpressIntlFlatRatePaddedEnv, vocabulary::kFirstClassMailIntl, vocabulary::kFirstClassMailIntlFlats};
    return list;
}

const std::vector<std::string>& GlobalConsolidatorClasses() {
    static const std::vector<std::string> list = {vocabulary::kConsolidatorIntlPriorityAirmail,
                                                  vocabulary::kConsolidatorIntlSurfaceAirLift, vocabulary::kConsolidatorIntlGenericCn22};
    return list;
}

namespace {

// The fixed rows, the carrier's own class (listed only while shown: once
// hidden here it cannot be shown again from this dialog), then the
// consolidator rows while those labels are on.
template <class IsShown>
std::vector<ClassDisplayRow> BuildRows(const std::vector<std::string>& fixed, const char* ownClass,
                                       const std::vector<std::string>& consolidator, bool consolidatorOn,
                                       IsShown isShown) {
    std::vector<ClassDisplayRow> rows;
    for (const std::string& name : fixed) rows.push_back({name, true, isShown(name) != 0});
    if (isShown(ownClass)) rows.push_back({ownClass, true, true});
    // The false marks the row as not rated: OnInitDialog shows "0.00" for it and never calls
    // Price.
    if (consolidatorOn)
        for (const std::string& name : consolidator) rows.push_back({name, false, isShown(name) != 0});
    return rows;
}

}  // namespace

// Settings and ship-to are kept as pointers, not copied. The ship-to must stay alive until
// OnInitDialog has priced the rows, the settings until the choices are stored.
CSelectMailClasses::CSelectMailClasses(int templateId, CSettings* settings, const MailClassShipTo* shipTo, int pounds,
                                       int ounces, std::string length, std::string width, std::string height,
                                       HWND parent, int daysAdvance)
    : Dialog(templateId, parent),
      m_settings(settings),
      m_shipTo(shipTo),
      m_pounds(pounds),
      m_ounces(ounces),
      m_length(std::move(length)),
      m_width(std::move(width)),
      m_height(std::move(height)),
      m_daysAdvance(daysAdvance) {}

bool CSelectMailClasses::OnInitDialog() {
    // Must come before the loop, since Price works on the rater created here.
    BeginPricing();
    fw::ListView list(GetItem(IDC_DISPLAY_CLASSES));
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    list.InsertColumn(0, "Display", 20);
    list.InsertColumn(1, "Mail Class", kClassColumnWidth);
    list.InsertColumn(2, "$", 0, LVCFMT_RIGHT);
    const std::vector<ClassDisplayRow> rows = Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        // The first column stays empty because it carries only the check box; the name goes into
        // column 1, where OnOK reads it back.
        const int row = list.InsertItem(static_cast<int>(i), "");
        list.SetItemText(row, 1, rows[i].name);
        // Three outcomes: a row that is not rated shows "0.00", a rated row shows the rater's
        // text, and a rated row with an empty answer shows "-".
        std::string price = rows[i].rated ? Price(rows[i].name) : std::string("0.00");
        list.SetItemText(row, 2, price.empty() ? std::string(kUnpriced) : price);
        list.SetCheck(row, rows[i].ticked);
    }
    // Widths are fitted after the rows are in, because this mode measures the items present.
    list.SetColumnWidth(0, LVSCW_AUTOSIZE);
    // Names that differ only at their end ("... Flat Rate Box", "... Flat Rate
    // Padded Env") are shown whole.
    list.SetColumnWidth(1, LVSCW_AUTOSIZE);
    if (list.GetColumnWidth(1) < kClassColumnWidth) list.SetColumnWidth(1, kClassColumnWidth);
    // On the last column this mode also takes up the width left in the list.
    list.SetColumnWidth(2, LVSCW_AUTOSIZE_USEHEADER);
    // Prices are not refreshed while the dialog is open, so the rater is released once the rows
    // are filled.
    EndPricing();
    return true;
}

// Stores every row, ticked or not, under the name read from the list. If a row cannot be written,
// the user is told and the dialog stays open; rows already stored are not rolled back.
void CSelectMailClasses::OnOK() {
    fw::ListView list(GetItem(IDC_DISPLAY_CLASSES));
    bool written = true;
    for (int row = 0; row < list.GetItemCount(); ++row)
        written = Store(list.GetItemText(row, 1), list.GetCheck(row)) && written;
    if (!written) {
        TellNotSaved(Handle(), kCaption, m_settings->GetIniPath());
        return;
    }
    EndDialog(IDOK);
}

// ---- Domestic ----

CSelectDomesticMailClasses::CSelectDomesticMailClasses(CSettings* settings, const MailClassShipTo* shipTo, int pounds,
                                                       int ounces, const std::string& length, const std::string& width,
                                                       const std::string& height, HWND parent, int daysAdvance)
    : CSelectMailClasses(IDD_SELECT_DOMESTIC_CLASSES, settings, shipTo, pounds, ounces, length, width, height, parent,
                         daysAdvance) {}

// Called here in the derived class because a base destructor can no longer reach this override.
// After a normal opening the rater is already gone and the call does nothing.
CSelectDomesticMailClasses::~CSelectDomesticMailClasses() { EndPricing(); }

std::vector<ClassDisplayRow> CSelectDomesticMailClasses::Rows() const {
    const CSettings& settings = *m_settings;
    return BuildRows(DomesticDisplayClasses(), vocabulary::kMailInnovations, DomesticConsolidatorClasses(),
                     settings.IsConsolidatorEnabled() != 0,
                     [&settings](const std::string& name) { return settings.IsDomesticClassDisplayed(name); });
}

// Sets everything that is the same for all rows; Price then changes only the mail class.
// EndPricing must run before another call, which would overwrite the pointer to the rater.
void CSelectDomesticMailClasses::BeginPricing() {
    m_rater = new CDomesticRate(*m_settings, m_daysAdvance);
    // Rating needs at least the three-digit ZIP prefix: "902" is rated, while "90" leaves "-" in
    // each rated row.
    m_zipRatable = PostalCodeOf(*m_shipTo).size() >= 3;
    m_rater->SetShipTo(*m_shipTo);
    m_rater->SetWeight(m_pounds, static_cast<double>(m_ounces));
    m_rater->SetLength(m_length.c_str());
    m_rater->SetWidth(m_width.c_str());
    m_rater->SetHeight(m_height.c_str());
}

std::string CSelectDomesticMailClasses::Price(const std::string& name) {
    m_rater->SetMailClass(name, 0);
    // The empty text, shown as "-", keeps the rater from being asked for a destination it cannot
    // zone.
    return m_zipRatable ? m_rater->Rate() : std::string();
}

void CSelectDomesticMailClasses::EndPricing() {
    delete m_rater;
    // Clearing the pointer makes a second call harmless, which the destructor relies on.
    m_rater = nullptr;
}

bool CSelectDomesticMailClasses::Store(const std::string& name, bool shown) const {
    return m_settings->SetDomesticClassDisplayed(name, shown ? 1 : 0);
}

// ---- International ----

CSelectGlobalMailClasses::CSelectGlobalMailClasses(CSettings* settings, const MailClassShipTo* shipTo, int pounds,
                                                   int ounces, const std::string& length, const std::string& width,
                                                   const std::string& height, HWND parent, int daysAdvance)
    : CSelectMailClasses(IDD_SELECT_GLOBAL_CLASSES, settings, shipTo, pounds, ounces, length, width, height, parent,
                         daysAdvance) {}

CSelectGlobalMailClasses::~CSelectGlobalMailClasses() { EndPricing(); }

// Same row order as the domestic dialog, with the international lists and display flags.
std::vector<ClassDisplayRow> CSelectGlobalMailClasses::Rows() const {
    const CSettings& settings = *m_settings;
    return BuildRows(GlobalDisplayClasses(), vocabulary::kMailInnovationsIntl, GlobalConsolidatorClasses(),
                     settings.IsConsolidatorEnabled() != 0,
                     [&settings](const std::string& name) { return settings.IsGlobalClassDisplayed(name); });
}

// Unlike the domestic version, this makes no check of the postal code, so Price always asks the
// rater.
void CSelectGlobalMailClasses::BeginPricing() {
    m_rater = new CInternationalRate(*m_settings, m_daysAdvance);
    m_rater->SetShipTo(*m_shipTo);
    m_rater->SetWeight(m_pounds, m_ounces);
    m_rater->SetLength(m_length.c_str());
    m_rater->SetWidth(m_width.c_str());
    m_rater->SetHeight(m_height.c_str());
}

std::string CSelectGlobalMailClasses::Price(const std::string& name) {
    m_rater->SetMailClass(name);
    return m_rater->Rate();
}

// Runs after the rows are filled and again from the destructor, hence the reset to null.
void CSelectGlobalMailClasses::EndPricing() {
    delete m_rater;
    m_rater = nullptr;
}

bool CSelectGlobalMailClasses::Store(const std::string& name, bool shown) const {
    return m_settings->SetGlobalClassDisplayed(name, shown ? 1 : 0);
}

// The qualified name calls the shared saving loop directly, without virtual dispatch; Store inside
// it still resolves to this dialog's own.
void CSelectDomesticMailClasses::OnSave() { CSelectMailClasses::OnOK(); }

void CSelectGlobalMailClasses::OnSave() { CSelectMailClasses::OnOK(); }
