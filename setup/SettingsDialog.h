#pragma once
// The frame every setup dialog over the main dialog's settings object
// follows: it is lent the object, fills its controls from the field table
// when it opens, and on Save sets the values and writes the file. Setters run
// only on Save, so Cancel leaves the object and the file as they were.
#include "framework/Dialog.h"
#include "setup/SettingsFields.h"

#include <string>

class CSettings;

class SettingsDialog : public fw::Dialog {
protected:
    SettingsDialog(int templateId, CSettings* settings, HWND parent, std::string caption,
                   const SettingsField* fields = nullptr, size_t fieldCount = 0);

    // Fills the table's controls.
    bool OnInitDialog() override;
    // Browse buttons of layout fields.
    bool OnCommand(int id, int notifyCode, HWND control) override;
    // Save: the table's fields, then the whole settings object.
    void OnOK() override;

    // Sets the table's fields. A text longer than its field takes is refused
    // with a message and the focus on it: false, and nothing is set.
    bool StoreFields();
    // CSettings::Save. When the file could not be written the operator is
    // told, the object is put back to `before` and the answer is false.
    bool SaveSettings(const CSettings& before);
    void Tell(const std::string& text) const;
    void TellNotSaved() const;
    void FocusItem(int id) const;

    CSettings* m_settings;
    std::string m_caption;  // of this dialog's message boxes
    SettingsFieldBinder m_fields;
    std::string m_layoutFolder;  // where the layout browser opens; read once
};
