// The exchange file handed over by the monitor thread (WM_COMMAND 699): its
// command, the shipment it imports and the screen choices it sets.
#include "app/CJUXXVNDlg.h"
#include "app/ExchangeDocument.h"
#include "app/ExchangeUiPlan.h"
#include "foundation/MailClassVocabulary.h"
#include "foundation/ParseAmount.h"
#include "framework/Format.h"
#include "framework/Seams.h"
#include "resources/MainDialogIds.h"


namespace {

const char kVornexShipFrom[] = "Use Vornex data exchange address";

// What a multi-package import locks and a single-package one frees again.
const int kSinglePackageCommands[] = {ID_TOOLS_CUSTOMS, ID_TOOLS_EDIT_ADDRESS, ID_TOOLS_SET_DATE};
// Disabled for a multi-package import and enabled again by a single-package one, through
// EnableSinglePackageControls.
const int kSinglePackageFields[] = {IDC_POUNDS, IDC_OUNCES, IDC_LENGTH, IDC_WIDTH, IDC_HEIGHT, IDC_MAIL_CLASSES,
                                    IDC_INSURED_VALUE};
const char* const kSinglePackageServices[] = {vocabulary::kUspsTracking,   vocabulary::kSignatureConfirmation,
                                              vocabulary::kRegisteredMail, vocabulary::kReturnReceipt,
                                              vocabulary::kCertifiedMail,  vocabulary::kRestrictedDelivery,
                                              vocabulary::kNonMachinable};

// The first amount of the document that is not one, named by its element; "" when all read.
std::string FirstUnreadableAmount(CWYVxml& document, std::string& text) {
    // The insured amount is called VALUE in version 2 and INSURANCEVALUE otherwise. The customs
    // amounts, CUSTOMSVALUE1 to CUSTOMSVALUE30, are checked only when the document names a customs
    // form.
    const bool vocabulary2 = document.GetAttribute("QUENLOFTSHIPPERDATA", "VERSION", 1) == "2";
    std::vector<std::string> names = {"DECLAREDVALUE", vocabulary2 ? "VALUE" : "INSURANCEVALUE"};
    if (!document.GetTagText("CUSTOMSFORMTYPE", 1).empty())
        for (int n = 1; n <= 30; ++n) names.push_back(fw::Format("CUSTOMSVALUE%d", n));
    for (const std::string& name : names) {
        // The caller's string is the second result: when a name is returned, it holds the text
        // that could not be read, for the message.
        text = document.GetTagText(name, 1);
        if (!ParseAmount(text)) return name;
    }
    return std::string();
}

// An amount as the screen and the label job take it: a plain decimal.
std::string PlainAmount(const std::string& text) { return ParseAmount(text).value_or(std::string()); }

}  // namespace

void CJUXXVNDlg::ProcessInputCommand() {
    // Taken in the read: the file is gone once read, imported or not.
    if (!m_inputDocument.Load(m_inputFilePath, CWYVxml::AfterLoad::RemoveFile)) {
        fw::ShowMessage(m_hwnd, m_inputDocument.GetErrorText(), "XML Error", MB_OK);
        return;
    }
    const ExchangeCommand command = ReadExchangeCommand(m_inputDocument);
    if (command == ExchangeCommand::Rate || command == ExchangeCommand::Update) {
        // An amount that cannot be read is refused whole, before the screen
        // changes, rather than imported as another amount or as none.
        std::string text;
        const std::string field = FirstUnreadableAmount(m_inputDocument, text);
        if (!field.empty()) {
            fw::ShowMessage(m_hwnd,
                            fw::Format("The %s of the exchange file, \"%s\", is not an amount. The shipment was not "
                                       "imported.",
                                       field.c_str(), text.substr(0, 64).c_str()),
                            "XML Error", MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }
    switch (command) {
    case ExchangeCommand::Rate:
        // Rate starts from a reset shipment and Update does not, so under Update whatever the
        // document leaves out, such as the date advance or the customs form, stays as it was. The
        // import rates once at its end.
        ResetShipment(ResetRating::LeftToImport);
        ImportShipmentXml();
        break;
    case ExchangeCommand::Update:
        ImportShipmentXml();
        break;
    case ExchangeCommand::Clear:
        ResetShipment();
        break;
    case ExchangeCommand::Ui:
        ApplyUiXml();
        break;
    case ExchangeCommand::None:
        break;
    }
}

void CJUXXVNDlg::ImportShipmentXml() {
    // Stays set while the fields are filled and the class list may be refilled, which keeps
    // FillMailClassList from showing an unpriced selection on the way. It must be cleared again
    // before the rating below.
    m_importing = 1;
    m_multiPackage = 0;
    m_address.ClearAddress();
    const ExchangeShipment s = ReadExchangeShipment(m_inputDocument);

    m_zarvel.SetToTitle(s.title);
    m_address.SetName(s.name);
    m_address.SetCompany(s.company);
    m_address.SetAddress1(s.address1);
    m_address.SetAddress2(s.address2);
    m_address.SetAddress3(s.address3);
    m_address.SetCity(s.city);
    m_address.SetState(s.state);
    m_address.SetPostalCode(s.postalCode);
    m_address.SetZip4(s.zip4);
    m_address.SetCountry(s.country);
    m_carrierService = s.carrierService;
    m_carrierCharge = s.carrierCharge;
    m_connectorNumber = s.connector;

    // Only vocabulary 2 knows multi-package shipments. Controls are freed here, before the screen
    // choices are applied, but locked only at the very end, after the rating.
    if (s.vocabulary == 2) {
        if (s.IsMultiPackage())
            m_multiPackage = 1;
        else
            EnableSinglePackageControls(true);
    }

    // The import's own changes run no rule: each field is written only when it differs.
    SetEntryText(IDC_LENGTH, s.length);
    SetEntryText(IDC_WIDTH, s.width);
    SetEntryText(IDC_HEIGHT, s.height);
    // A first value: the insured value further down overwrites it when the document gives one.
    SetEntryText(IDC_INSURED_VALUE, PlainAmount(s.declaredValue));
    m_address.SetPhone(s.phone);
    m_address.SetEmail(s.email);
    m_zarvel.SetReplyPostage(s.replyPostage);
    m_zarvel.SetSignatureRequired(s.signatureRequired);
    m_zarvel.SetSaturdayDelivery(s.saturdayDelivery);
    m_zarvel.SetSundayDelivery(s.sundayDelivery);
    m_zarvel.SetHolidayDelivery(s.holidayDelivery);
    m_zarvel.SetAdultSignatureRequired(s.adultSignatureRequired);
    m_zarvel.SetAdultSignatureRestricted(s.adultSignatureRestricted);
    m_zarvel.SetCostCenter(s.costCenter);
    m_zarvel.SetDescription(s.description);
    m_zarvel.SetReferenceID(s.referenceId);
    for (int n = 1; n <= static_cast<int>(s.rubberStamps.size()); ++n) m_zarvel.SetRubberStamp(s.rubberStamps[n - 1], n);
    m_zarvel.SetReturnAddress1(s.returnAddress[0]);
    m_zarvel.SetReturnAddress2(s.returnAddress[1]);
    m_zarvel.SetReturnAddress3(s.returnAddress[2]);
    m_zarvel.SetReturnAddress4(s.returnAddress[3]);
    m_zarvel.SetReturnAddress5(s.returnAddress[4]);
    m_zarvel.SetReturnAddress6(s.returnAddress[5]);

    if (s.HasReturnAddress()) {
        // An update of an imported shipment keeps its one added entry.
        if (!m_extraShipFrom) m_shipFrom.AddString(kVornexShipFrom);
        m_extraShipFrom = 1;
        // Selects the last row, where the added entry is expected, whether it was added now or by
        // an earlier import.
        m_shipFrom.SetCurSel(m_shipFrom.GetCount() - 1);
    }

    if (s.hasDateAdvance) m_daysAdvance = s.dateAdvance;
    if (s.hasCustoms) {
        const ExchangeCustoms& c = s.customs;
        // Defaults go in first so that the document's values replace them and not the other way
        // round. Rows are numbered from 1 in m_customs and from 0 in the arrays read, hence the n
        // - 1.
        m_customs.LoadDefaults();
        m_customs.SetAutoPrint(c.autoPrint);
        m_customs.SetForm(c.form);
        m_customs.SetContents(c.contents);
        for (int n = 1; n <= c.rows; ++n) {
            m_customs.SetQuantity(n, c.quantity[n - 1]);
            m_customs.SetWeight(n, c.weight[n - 1]);
            m_customs.SetDescription(n, c.description[n - 1]);
            m_customs.SetValue(n, PlainAmount(c.value[n - 1]));
            m_customs.SetCountryCode(n, c.country[n - 1]);
        }
        m_customs.SetCertify(c.certify);
        m_customs.SetSigner(c.signer);
    }

    ImportedWeight weight;
    // The document's weight counts only when no scale is set up; the default pounds and ounces are
    // passed along with it. Otherwise the scale is read and the document's weight is ignored.
    if (m_settings.IsNoScale())
        weight = ImportWeight(s.weightPounds, m_settings.GetDefaultPounds(), m_settings.GetDefaultOunces());
    else
        ReadScaleWeight(weight.pounds, weight.ounces);
    SetEntryText(IDC_POUNDS, fw::Format("%d", weight.pounds));
    // Ounces are written with two decimals, so 3.5 becomes "3.50"; zero or a negative reading
    // becomes "0.00".
    SetEntryText(IDC_OUNCES, weight.ounces > 0 ? fw::Format("%0.2f", weight.ounces) : std::string("0.00"));

    if (!s.insuredValue.empty()) SetEntryText(IDC_INSURED_VALUE, PlainAmount(s.insuredValue));
    // Needs the address set above, since the destination decides which classes and services the
    // choices refer to. It comes before the rating so that the chosen class is already remembered
    // when the list is filled again.
    if (s.vocabulary == 2) ApplyUiXml();
    ShowAddressStatus();
    ShowPostmarkDate();

    m_importing = 0;
    RateAllClasses();
    // Comes after the rating so that the carrier's class has the last word on the selected row.
    AutoSelectCarrierClass();

    if (m_multiPackage) {
        EnableSinglePackageControls(false);
        // The savings field doubles as the package counter: a count text of "3" shows "Multi
        // Package - 1 of 3".
        SetItemText(IDC_SAVINGS, "Multi Package - 1 of " + s.packageCountText);
    }
}

void CJUXXVNDlg::EnableSinglePackageControls(bool enable) {
    // Locking and freeing go through the same three lists, so whatever one import locks a later
    // one can free. While screen writes are held, the field states reach the window only at the
    // release.
    for (int command : kSinglePackageCommands) EnableCommand(command, enable);
    for (int id : kSinglePackageFields) EnableItem(id, enable);
    for (const char* service : kSinglePackageServices) EnableServiceRow(service, enable);
}

void CJUXXVNDlg::AutoSelectCarrierClass() {
    if (m_carrierService.empty()) return;
    const bool international = m_address.IsInternational() != 0;
    // Acts only when the default service for this kind of destination is "Auto Select"; the
    // domestic and global modes are separate.
    if (!(international ? m_globalAutoSelect : m_domesticAutoSelect)) return;
    FindAndSelectClass(AutoSelectClassName(m_carrierService, international));
}

int CJUXXVNDlg::FindAndSelectClass(const std::string& name) {
    // A name that is not listed returns a negative row and leaves the selection alone. During a
    // rating pass SelectClassRow only notes the row, and the pass selects it at its end.
    const int row = m_mailClasses.FindItem(name);
    if (row >= 0) SelectClassRow(row);
    return row;
}

void CJUXXVNDlg::ApplyUiXml() {
    CWYVxml& document = m_inputDocument;
    const bool international = m_address.IsInternational() != 0;
    // The list may still hold domestic classes, among which an international name would not be
    // found. Filling also forgets the remembered row when the kind of destination changes, so it
    // has to happen before that row is set below.
    if (international) FillMailClassList();
    const ExchangeUiPlan plan =
        PlanExchangeUi([&document](const std::string& element) { return document.GetTagText(element, 1); },
                       international, m_settings.IsConsolidatorEnabled() != 0);

    if (!plan.className.empty()) {
        const int row = FindAndSelectClass(plan.className);
        // FillMailClassList starts from the remembered row, so the choice survives the next
        // filling. If row 4 is found, row 4 is selected again as long as the kind of destination
        // stays the same.
        if (row >= 0) m_rememberedClassRow = row;
    }
    ApplyServiceSteps(plan.steps);
    CheckItem(IDC_NON_RECTANGULAR, plan.nonRectangular);
    CheckItem(IDC_LARGE_PACKAGE, plan.largePackage);
}

void CJUXXVNDlg::ApplyServiceSteps(const std::vector<ExchangeUiStep>& steps) {
    // Steps run in the plan's order. A toggle goes through the same handler as a service toggled
    // on the screen, while the other kinds set the check mark directly: on for Tick, off for the
    // rest.
    for (const ExchangeUiStep& step : steps) {
        if (step.kind == ExchangeUiStep::Kind::Toggled)
            OnServiceToggled(step.service);
        else
            SetServiceCheck(step.service, step.kind == ExchangeUiStep::Kind::Tick);
    }
}
