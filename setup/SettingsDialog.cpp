/*
 * Gives setup dialogs their open and save steps over a shared settings object. OnInitDialog fills
 * the controls; OnOK copies the object, stores the fields and saves. A failed step has already
 * told the operator and keeps the dialog open.
 */
#include "setup/SettingsDialog.h"

#include "foundation/CSettings.h"
#include "foundation/ZarvelRegistry.h"
#include "framework/Format.h"
#include "setup/BrowseLayoutFile.h"
#include "setup/SetupMessages.h"

SettingsDialog::SettingsDialog(int templateId, CSettings* settings, HWND parent, std::string caption,
                               const SettingsField* fields, size_t fieldCount)
    : Dialog(templateId, parent), m_settings(settings), m_caption(std::move(caption)), m_fields(fields, fieldCount) {
    for (size_t i = 0; i < fieldCount; ++i) {
        // The folder is read only when some field has a Browse button.
        if (fields[i].browseId != 0) {
            m_layoutFolder = ReadZarvelUserDataDirectory();
            break;
        }
    }
}

bool SettingsDialog::OnInitDialog() {
    m_fields.Fill(*this, *m_settings);
    return true;
}

bool SettingsDialog::OnCommand(int id, int notifyCode, HWND control) {
    // 0 means no click or no Browse button, and the command stays unhandled.
    int edit = notifyCode == BN_CLICKED ? m_fields.EditOfBrowse(id) : 0;
    if (edit == 0) return false;
    BrowseLayoutFile(*this, fw::Window(GetItem(edit)), m_layoutFolder);
    return true;
}

void SettingsDialog::OnOK() {
    // Copied before any setter runs; after StoreFields the old values would be gone.
    const CSettings before = *m_settings;
    if (!StoreFields() || !SaveSettings(before)) return;
    EndDialog(IDOK);
}

bool SettingsDialog::StoreFields() {
    if (int overlong = m_fields.FindOverlong(*this)) {
        // Not null, since the id comes from the same table.
        const SettingsField* field = m_fields.Find(overlong);
        Tell(fw::Format("This path is longer than the %d characters the settings can keep. "
                        "Please choose a file with a shorter path.",
                        field->maxLength));
        FocusItem(overlong);
        return false;
    }
    m_fields.Store(*this, *m_settings);
    return true;
}

bool SettingsDialog::SaveSettings(const CSettings& before) {
    if (m_settings->Save()) return true;
    *m_settings = before;
    TellNotSaved();
    return false;
}

void SettingsDialog::Tell(const std::string& text) const { TellSetup(Handle(), m_caption, text); }

// The :: reaches the free function, which the member of this name hides.
void SettingsDialog::TellNotSaved() const { ::TellNotSaved(Handle(), m_caption, m_settings->GetIniPath()); }

void SettingsDialog::FocusItem(int id) const {
    // Through the dialog manager, so a default button follows the focus.
    Send(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetItem(id)), TRUE);
}
