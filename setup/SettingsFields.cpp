/*
 * Moves values between controls and settings by walking a table of fields. Fill calls the getters
 * and Store the setters, both through member pointers chosen by the field's kind, so the pointers
 * for that kind must be set. FindOverlong belongs before Store, which checks no length itself.
 */
#include "setup/SettingsFields.h"

#include "framework/ComboBox.h"

void FillList(const fw::Window& dialog, int id, const std::vector<std::string>& items) {
    fw::ComboBox list(dialog.GetItem(id));
    // Emptied first, so filling again does not double the items.
    list.ResetContent();
    for (const std::string& item : items) list.AddString(item);
}

bool SelectItem(const fw::Window& dialog, int id, const std::string& text) {
    fw::ComboBox list(dialog.GetItem(id));
    int found = list.FindStringExact(text);
    list.SetCurSel(found);  // CB_ERR clears the selection
    return found != CB_ERR;
}

void SettingsFieldBinder::Fill(const fw::Window& dialog, const CSettings& settings) const {
    for (const SettingsField& field : m_fields) {
        switch (field.kind) {
        case FieldKind::Text:
            dialog.SetItemText(field.id, (settings.*field.getText)());
            break;
        case FieldKind::Check:
            dialog.CheckItem(field.id, (settings.*field.getFlag)() != 0);
            break;
        case FieldKind::Choice: {
            FillList(dialog, field.id, field.items());
            std::string stored = (settings.*field.getText)();
            // A stored text the list lacks leaves no selection, which Store takes as a reason not
            // to set the field.
            SelectItem(dialog, field.id, field.toShown ? field.toShown(stored) : stored);
            break;
        }
        }
    }
}

int SettingsFieldBinder::FindOverlong(const fw::Window& dialog) const {
    for (const SettingsField& field : m_fields) {
        if (field.kind != FieldKind::Text || field.maxLength <= 0) continue;
        // With a limit of 259, 259 characters pass and 260 are refused.
        if (dialog.GetItemText(field.id).size() > static_cast<size_t>(field.maxLength)) return field.id;
    }
    return 0;
}

void SettingsFieldBinder::Store(const fw::Window& dialog, CSettings& settings) const {
    for (const SettingsField& field : m_fields) {
        switch (field.kind) {
        case FieldKind::Text:
            (settings.*field.setText)(dialog.GetItemText(field.id));
            break;
        // A checked flag is stored as 1, whatever nonzero value it had.
        case FieldKind::Check:
            (settings.*field.setFlag)(dialog.IsItemChecked(field.id) ? 1 : 0);
            break;
        case FieldKind::Choice: {
            fw::ComboBox list(dialog.GetItem(field.id));
            int selected = list.GetCurSel();
            // Leaves only the switch; the loop goes on with the next field.
            if (selected == CB_ERR) break;
            std::string shown = list.GetItemText(selected);
            (settings.*field.setText)(field.fromShown ? field.fromShown(shown) : shown);
            break;
        }
        }
    }
}

int SettingsFieldBinder::EditOfBrowse(int browseId) const {
    // Fields without a button have browseId 0, so 0 must not match.
    for (const SettingsField& field : m_fields)
        if (field.browseId != 0 && field.browseId == browseId) return field.id;
    return 0;
}

// The pointer leads into m_fields and lasts no longer than the binder's table.
const SettingsField* SettingsFieldBinder::Find(int id) const {
    for (const SettingsField& field : m_fields)
        if (field.id == id) return &field;
    return nullptr;
}
