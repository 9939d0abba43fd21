#pragma once
// The edit-address dialog: the operator types the ship-to address; Save
// stores every field through the address's setters, Cancel stores nothing.
#include "foundation/CShipToAddress.h"
#include "framework/ComboBox.h"
#include "framework/Dialog.h"

#include <string>

class CEditAddress : public fw::Dialog {
public:
    CEditAddress(CShipToAddress& address, HWND parent);
    ~CEditAddress() override;

    // Adds the country names of one of the label program's country files;
    // false when it cannot be opened or is of the older format.
    bool LoadCountryList(const std::string& fileName);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CShipToAddress& m_address;
    fw::ComboBox m_countries;
};
