#pragma once
// The scrolling form of the customs dialog: 30 item rows of quantity,
// description, weight, value and country of origin, read from the
// declaration when the form is made. The dialog reads the rows back itself.
#include "framework/ComboBox.h"
#include "framework/FormView.h"

#include <map>
#include <string>

class CCustomsInfo;

// The control ids of one item row in the form.
struct CustomsFormRow {
    int quantity, description, weight, value, country;
};

class CCustomsScrollForm : public fw::FormView {
public:
    explicit CCustomsScrollForm(CCustomsInfo* model);

    // Item 1 to 30.
    static const CustomsFormRow& Row(int item);
    fw::ComboBox CountryBox(int item) const { return fw::ComboBox(GetItem(Row(item).country)); }

    // Shows one row's country: the name, when given, is selected from the
    // list or else typed; a code, when given, decides: a known code selects
    // its name (or types `name` when the list lacks it), an unknown one is
    // typed as it stands.
    void SelectCountry(const fw::ComboBox& combo, const std::string& name, const std::string& code);

protected:
    void OnInitialUpdate() override;

private:
    void FillCountryLists();

    CCustomsInfo* m_model;
    std::map<std::string, std::string> m_countryByCode;  // code to upper-case name
};
