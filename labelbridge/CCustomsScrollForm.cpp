#include "labelbridge/CCustomsScrollForm.h"

#include "labelbridge/CCustomsInfo.h"
#include "resources/CustomsDialogIds.h"

#include <vector>

namespace {

#define QS_CUSTOMS_ROW_IDS(label, row, quantity, description, weight, value, country, weightStyle) \
    {quantity, description, weight, value, country},
const CustomsFormRow kRows[] = {CUSTOMS_FORM_ROWS(QS_CUSTOMS_ROW_IDS)};
#undef QS_CUSTOMS_ROW_IDS
static_assert(sizeof kRows / sizeof kRows[0] == CCustomsInfo::MaxItems, "one form row per customs item");

const char kUnitedStates[] = "UNITED STATES";
const int kCountryTextLimit = 25;
// Room each country list takes before it is filled: the country files in use
// hold a few hundred names.
const int kReservedEntries = 300;
const int kReservedBytesPerEntry = 100;

// The width of the widest name in the combo's font, in pixels.
int WidestName(const fw::ComboBox& combo, const std::vector<std::string>& names) {
    HDC dc = GetDC(combo);
    HGDIOBJ old = SelectObject(dc, combo.GetFont());
    int widest = 0;
    for (const std::string& name : names) {
        SIZE size = {};
        GetTextExtentPoint32A(dc, name.c_str(), static_cast<int>(name.size()), &size);
        if (size.cx > widest) widest = size.cx;
    }
    SelectObject(dc, old);
    ReleaseDC(combo, dc);
    return widest;
}

// Text typed into the combo's field, no list entry chosen.
void TypeInto(const fw::ComboBox& combo, const std::string& text) {
    combo.SetCurSel(-1);
    combo.SetText(text);
}

// The list entry equal to `text` without regard to case, else `typed` typed in.
void SelectOrType(const fw::ComboBox& combo, const std::string& text, const std::string& typed) {
    int index = combo.FindStringExact(text);
    if (index != CB_ERR)
        combo.SetCurSel(index);
    else
        TypeInto(combo, typed);
}

}  // namespace

CCustomsScrollForm::CCustomsScrollForm(CCustomsInfo* model) : FormView(IDD_CUSTOMS_FORM), m_model(model) {}

const CustomsFormRow& CCustomsScrollForm::Row(int item) { return kRows[item - 1]; }

// The model read the label program's country file by the same rules when it
// was made: its lists are the file's names and codes, "UNITED STATES" last.
void CCustomsScrollForm::FillCountryLists() {
    const auto& names = m_model->GetCountryNames();
    const auto& codes = m_model->GetCountryCodes();
    const size_t fromFile = names.empty() ? 0 : names.size() - 1;

    m_countryByCode.clear();
    m_countryByCode["US"] = kUnitedStates;
    for (size_t i = 0; i < fromFile; ++i) m_countryByCode[codes[i]] = names[i];

    for (int item = 1; item <= CCustomsInfo::MaxItems; ++item) {
        const fw::ComboBox combo = CountryBox(item);
        combo.Send(WM_SETREDRAW, FALSE);
        combo.Send(CB_INITSTORAGE, kReservedEntries, kReservedEntries * kReservedBytesPerEntry);
        combo.AddString(kUnitedStates);
        for (size_t i = 0; i < fromFile; ++i) combo.AddString(names[i]);
    }
    // Long names ("SAINT VINCENT AND THE GRENADINES") show whole in the dropped list.
    const int listWidth = WidestName(CountryBox(1), names) + GetSystemMetrics(SM_CXVSCROLL) + 8;
    for (int item = 1; item <= CCustomsInfo::MaxItems; ++item) {
        const fw::ComboBox combo = CountryBox(item);
        if (listWidth > combo.GetWindowRect().right - combo.GetWindowRect().left)
            combo.Send(CB_SETDROPPEDWIDTH, listWidth);
        combo.Send(WM_SETREDRAW, TRUE);
        combo.Invalidate();
    }
}

void CCustomsScrollForm::OnInitialUpdate() {
    FillCountryLists();
    for (int item = 1; item <= CCustomsInfo::MaxItems; ++item) {
        const CustomsFormRow& row = Row(item);
        SetItemText(row.quantity, m_model->GetQuantity(item));
        SetItemText(row.description, m_model->GetDescription(item));
        SetItemText(row.value, m_model->GetValue(item));
        std::string weight = m_model->GetWeight(item);
        if (item == 1 && weight.empty()) weight = m_model->GetPackageWeight();
        SetItemText(row.weight, weight);
        CountryBox(item).LimitText(kCountryTextLimit);
        SelectCountry(CountryBox(item), m_model->GetCountry(item), m_model->GetCountryCode(item));
    }
}

void CCustomsScrollForm::SelectCountry(const fw::ComboBox& combo, const std::string& name, const std::string& code) {
    if (!name.empty()) SelectOrType(combo, name, name);
    if (code.empty()) return;
    auto known = m_countryByCode.find(code);
    if (known == m_countryByCode.end())
        TypeInto(combo, code);
    else
        SelectOrType(combo, known->second, name);
}
