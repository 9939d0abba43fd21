#pragma once
// The frame of the two carrier dialogs: five lists that say which shipment
// field receives each of the carrier program's reference fields. The
// carrier's section is re-read when the dialog opens and written on its own
// by Save, which then tells the connector thread to reload.
#include "framework/Dialog.h"

#include <array>
#include <string>

class CSettings;

class CarrierReferenceDialog : public fw::Dialog {
public:
    using Keys = std::array<std::string, 5>;

protected:
    CarrierReferenceDialog(int templateId, CSettings* settings, HWND parent, const std::array<int, 5>& listIds);

    // Re-reads the carrier's section and answers the five stored keys.
    virtual Keys LoadRecord() = 0;
    // Puts the keys into the record and writes the section; false when it
    // could not be written.
    virtual bool SaveRecord(const Keys& keys) = 0;
    // The carrier's further controls.
    virtual void ShowMore() {}

    bool OnInitDialog() override;
    void OnOK() override { OnSave(); }
    void OnSave();
    void FillOrderFields(int listId) const;

    CSettings* m_settings;

private:
    std::array<int, 5> m_listIds;
};

// Copies a key into a record's text field, cut to what the field holds.
template <size_t N>
void CopyKey(char (&field)[N], const std::string& key) {
    size_t length = key.copy(field, N - 1);
    field[length] = '\0';
}
