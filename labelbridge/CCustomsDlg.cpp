/*
 * Runs the customs dialog over a CCustomsInfo that the caller supplies. On opening, the Show
 * methods fill the dialog's own controls from the model, while the item rows live in the embedded
 * scroll form, which has its own control lookup. Edits stay in the controls until OnOK or
 * OnSaveAsDefaults calls CopyToModel, which checks the item values before it stores anything. The
 * tables at the top tie control ids to model values and serve both showing and storing, so the two
 * directions stay in step.
 */
#include "labelbridge/CCustomsDlg.h"

#include "foundation/ParseAmount.h"
#include "foundation/TextCase.h"
#include "framework/ComboBox.h"
#include "framework/Format.h"
#include "framework/Seams.h"
#include "labelbridge/CCustomsInfo.h"
#include "labelbridge/CustomsContents.h"
#include "resources/CustomsDialogIds.h"

#include <array>
#include <cstdlib>
#include <optional>

namespace {

const char kCaption[] = "Customs Information";

// ShowContents and CopyToModel both walk this table, so a contents type without a row here would
// be neither shown nor stored.
const struct {
    CustomsContentsType type;
    int id;
} kContentsBoxes[] = {
    {CustomsContentsType::Sample, IDC_CUSTOMS_SAMPLE},
    {CustomsContentsType::Gift, IDC_CUSTOMS_GIFT},
    {CustomsContentsType::Documents, IDC_CUSTOMS_DOCUMENTS},
    {CustomsContentsType::ReturnedGoods, IDC_CUSTOMS_RETURNED},
    {CustomsContentsType::Merchandise, IDC_CUSTOMS_MERCHANDISE},
    {CustomsContentsType::DangerousGoods, IDC_CUSTOMS_DANGEROUS},
    {CustomsContentsType::HumanitarianGoods, IDC_CUSTOMS_HUMANITARIAN},
    {CustomsContentsType::Other, IDC_CUSTOMS_OTHER},
};

// Texts of the declaration that the dialog shows and stores only when the
// operator left something in them.
const struct {
    int id;
    std::string (CCustomsInfo::*get)() const;
    void (CCustomsInfo::*set)(const std::string&);
} kKeptFields[] = {
    {IDC_CUSTOMS_LICENSE, &CCustomsInfo::GetLicenseNumber, &CCustomsInfo::SetLicenseNumber},
    {IDC_CUSTOMS_CERTIFICATE, &CCustomsInfo::GetCertificateNumber, &CCustomsInfo::SetCertificateNumber},
    {IDC_CUSTOMS_INVOICE, &CCustomsInfo::GetInvoiceNumber, &CCustomsInfo::SetInvoiceNumber},
    {IDC_CUSTOMS_DDP, &CCustomsInfo::GetDDPSelection, &CCustomsInfo::SetDDPSelection},
    {IDC_CUSTOMS_SENDERS_REFERENCE, &CCustomsInfo::GetSendersReference, &CCustomsInfo::SetSendersReference},
    {IDC_CUSTOMS_IMPORTERS_REFERENCE, &CCustomsInfo::GetImportersReference, &CCustomsInfo::SetImportersReference},
    {IDC_CUSTOMS_COMMENTS, &CCustomsInfo::GetComments, &CCustomsInfo::SetComments},
    {IDC_CUSTOMS_VAT, &CCustomsInfo::GetVATNo, &CCustomsInfo::SetVATNo},
};

const char* const kDdpChoices[] = {"None Selected", "Prepay Duties and Taxes", "Recipient Pays on Delivery"};

// The exemption buttons with the text each one stands for; Other takes the
// free text of its edit.
const struct {
    int id;
    const char* text;
} kExemptions[] = {
    {IDC_CUSTOMS_EXEMPT_A, "NOEEI 30.37(a)"},
    {IDC_CUSTOMS_EXEMPT_H, "NOEEI 30.37(h)"},
    {IDC_CUSTOMS_EXEMPT_OTHER, nullptr},
};

// Returning TRUE keeps the enumeration going; FALSE would end it at this window.
BOOL CALLBACK EnableOne(HWND window, LPARAM) {
    EnableWindow(window, TRUE);
    return TRUE;
}

}  // namespace

// The dialog and its form work on the same model, which must not be null and must outlive the
// dialog.
CCustomsDlg::CCustomsDlg(CCustomsInfo* model, HWND parent)
    : Dialog(IDD_CUSTOMS, parent), m_model(model), m_form(model) {}

CCustomsDlg::~CCustomsDlg() = default;

// The order matters. The form must exist before EnableAllControls, because EnumChildWindows also
// reaches the children of child windows. OnExemptionClicked comes last, since enabling everything
// would otherwise leave the free-text edit open while a fixed exemption is chosen.
bool CCustomsDlg::OnInitDialog() {
    m_form.CreateAt(GetItem(IDC_CUSTOMS_FORM_PLACE));
    ShowContents();
    ShowFields();
    ShowExemption();
    EnableAllControls();
    OnExemptionClicked();
    return true;
}

void CCustomsDlg::ShowContents() {
    const CustomsContents contents = ReadCustomsContents(m_model->GetContents());
    for (const auto& box : kContentsBoxes) CheckItem(box.id, contents.IsTicked(box.type));
    SetItemText(IDC_CUSTOMS_OTHER_CONTENTS, contents.otherText);
}

void CCustomsDlg::ShowFields() {
    CheckItem(IDC_CUSTOMS_CERTIFY, m_model->GetCertify());
    SetItemText(IDC_CUSTOMS_SIGNER, m_model->GetSigner());
    CheckItem(IDC_CUSTOMS_NO_SEPARATE_FORM, !m_model->GetAutoPrint());
    CheckItem(IDC_CUSTOMS_SENDERS_COPY, m_model->GetPrintSendersCopy());
    // The DDP choice is a combo box and is selected from its list below; its row in the table
    // still serves CopyToModel, which reads the control's text like the others.
    for (const auto& field : kKeptFields)
        if (field.id != IDC_CUSTOMS_DDP) SetItemText(field.id, (m_model->*field.get)());

    // Plain Win32 keeps no list in the template: the choices are filled here.
    const fw::ComboBox ddp(GetItem(IDC_CUSTOMS_DDP));
    ddp.ResetContent();
    // Index 0, "None Selected", stays chosen when the stored text matches no choice. The loop
    // bound 3 is the length of kDdpChoices and has to change with it.
    int selected = 0;
    for (int i = 0; i < 3; ++i) {
        ddp.AddString(kDdpChoices[i]);
        if (EqualsNoCase(kDdpChoices[i], m_model->GetDDPSelection())) selected = i;
    }
    ddp.SetCurSel(selected);
}

// A text that is neither of the two fixed exemptions counts as Other and goes into the edit, so it
// can be stored again unchanged.
void CCustomsDlg::ShowExemption() {
    const std::string exemption = m_model->GetExemption();
    int chosen = IDC_CUSTOMS_EXEMPT_A;  // also for an empty exemption
    if (EqualsNoCase(exemption, kExemptions[1].text)) {
        chosen = IDC_CUSTOMS_EXEMPT_H;
    } else if (!exemption.empty() && !EqualsNoCase(exemption, kExemptions[0].text)) {
        chosen = IDC_CUSTOMS_EXEMPT_OTHER;
        SetItemText(IDC_CUSTOMS_EXEMPTION_TEXT, exemption);
    }
    CheckItem(chosen, true);
}

void CCustomsDlg::EnableAllControls() { EnumChildWindows(m_hwnd, EnableOne, 0); }

// False marks a command as not handled here, which includes other notifications from these same
// controls.
bool CCustomsDlg::OnCommand(int id, int notifyCode, HWND control) {
    switch (id) {
    case IDC_CUSTOMS_SAVE_DEFAULTS:
        if (notifyCode != BN_CLICKED) return false;
        OnSaveAsDefaults();
        return true;
    case IDC_CUSTOMS_EXEMPT_A:
    case IDC_CUSTOMS_EXEMPT_H:
    case IDC_CUSTOMS_EXEMPT_OTHER:
        if (notifyCode != BN_CLICKED) return false;
        OnExemptionClicked();
        return true;
    case IDC_CUSTOMS_OTHER_CONTENTS:
        if (notifyCode != EN_CHANGE) return false;
        OnChangeOtherContents();
        return true;
    default:
        return false;
    }
}

// The first checked button in table order is kept, the others are cleared, and the text edit is
// enabled for Other alone. With none checked, nothing changes.
void CCustomsDlg::OnExemptionClicked() {
    for (const auto& selected : kExemptions) {
        if (!IsItemChecked(selected.id)) continue;
        for (const auto& other : kExemptions)
            if (other.id != selected.id) CheckItem(other.id, false);
        EnableItem(IDC_CUSTOMS_EXEMPTION_TEXT, selected.id == IDC_CUSTOMS_EXEMPT_OTHER);
        return;
    }
}

// Typing a text ticks Other; emptying the edit does not untick it.
void CCustomsDlg::OnChangeOtherContents() {
    if (!GetItemText(IDC_CUSTOMS_OTHER_CONTENTS).empty() && !IsItemChecked(IDC_CUSTOMS_OTHER))
        CheckItem(IDC_CUSTOMS_OTHER, true);
}

// With TRUE as its last parameter, WM_NEXTDLGCTL takes the control's handle and lets the dialog
// manager move the focus, which also keeps the default button right.
void CCustomsDlg::GoTo(HWND control) {
    m_form.ScrollIntoView(control);
    Send(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

// Returns false after telling the operator which value was refused and moving there. If item 3
// cannot be read as an amount, items 1 and 2 have only reached the local array.
bool CCustomsDlg::CopyToModel(CCustomsInfo& model) {
    // Every value is read first, so a refused one leaves the model untouched.
    std::array<std::string, CCustomsInfo::MaxItems> values;
    for (int item = 1; item <= CCustomsInfo::MaxItems; ++item) {
        const int id = CCustomsScrollForm::Row(item).value;
        const std::optional<std::string> amount = ParseAmount(m_form.GetItemText(id));
        if (!amount) {
            fw::ShowMessage(m_hwnd,
                            fw::Format("The Value of item %d is not an amount. Please enter it as a number of "
                                       "dollars, such as 25.00 or 1,000.00.",
                                       item),
                            kCaption, MB_OK | MB_ICONEXCLAMATION);
            GoTo(m_form.GetItem(id));
            return false;
        }
        values[item - 1] = *amount;
    }

    // Items count from 1 in the model and the form but from 0 in `values`, hence the `item - 1`.
    for (int item = 1; item <= CCustomsInfo::MaxItems; ++item) {
        const CustomsFormRow& row = CCustomsScrollForm::Row(item);
        model.SetQuantity(item, m_form.GetItemText(row.quantity));
        model.SetDescription(item, m_form.GetItemText(row.description));
        model.SetWeight(item, m_form.GetItemText(row.weight));
        model.SetValue(item, values[item - 1]);
        model.SetCountry(item, std::string());
        model.SetCountryCode(item, m_form.GetItemText(row.country));
    }

    for (const auto& field : kKeptFields) {
        const std::string text = GetItemText(field.id);
        // An empty control leaves the model's present text in place.
        if (!text.empty()) (model.*field.set)(text);
    }

    CustomsContents contents;
    for (const auto& box : kContentsBoxes) contents.Tick(box.type, IsItemChecked(box.id));
    contents.otherText = GetItemText(IDC_CUSTOMS_OTHER_CONTENTS);
    model.SetContents(MakeCustomsContents(contents));

    // The null text of the Other row selects the edit's content. Without a checked button the
    // model keeps its exemption.
    for (const auto& exemption : kExemptions) {
        if (!IsItemChecked(exemption.id)) continue;
        model.SetExemption(exemption.text ? exemption.text : GetItemText(IDC_CUSTOMS_EXEMPTION_TEXT));
        break;
    }

    model.SetCertify(IsItemChecked(IDC_CUSTOMS_CERTIFY));
    model.SetSigner(GetItemText(IDC_CUSTOMS_SIGNER));
    model.SetAutoPrint(!IsItemChecked(IDC_CUSTOMS_NO_SEPARATE_FORM));
    model.SetPrintSendersCopy(IsItemChecked(IDC_CUSTOMS_SENDERS_COPY));
    return true;
}

// The signature check reads the model, so the controls must be copied first. Either refusal leaves
// the dialog open with the focus on the control to correct.
void CCustomsDlg::OnOK() {
    if (!CopyToModel(*m_model)) return;
    if (m_model->GetCertify() && m_model->GetSigner().empty()) {
        fw::ShowMessage(m_hwnd, "Please enter a signature for certification.", "Signature Required", MB_OK);
        GoTo(GetItem(IDC_CUSTOMS_SIGNER));
        return;
    }
    EndDialog(IDOK);
}

// A refused item value stops both paths before any defaults are saved.
void CCustomsDlg::OnSaveAsDefaults() {
    if (m_model->IsModified()) {
        if (CopyToModel(*m_model)) m_model->SaveDefaults();
        return;
    }
    // The shipment's declaration stays as it was loaded: the defaults are
    // written through a declaration of their own, then read back.
    CCustomsInfo defaults;
    if (!CopyToModel(defaults)) return;
    defaults.SaveDefaults();
    // Read before LoadDefaults and put back after it, so the shipment's own weight outlasts the
    // loading. Text that is no number gives 0 and is not put back.
    const int packageWeight = std::atoi(m_model->GetPackageWeight().c_str());
    m_model->LoadDefaults();
    if (packageWeight > 0) m_model->SetPackageWeight(packageWeight);
}
