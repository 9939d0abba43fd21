#pragma once
// Most setup dialogs move values between controls and the settings object and
// nothing more. They declare those fields as a table; one binder fills the
// controls when the dialog opens and reads them back on Save.
#include "foundation/CSettings.h"
#include "framework/Window.h"

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

enum class FieldKind {
    Text,    // edit box <-> text
    Check,   // check box <-> flag
    Choice,  // drop-down list <-> text; a stored text the list lacks is kept
};

struct SettingsField {
    using TextGetter = std::string (CSettings::*)() const;
    using TextSetter = void (CSettings::*)(const std::string&);
    using FlagGetter = int (CSettings::*)() const;
    using FlagSetter = void (CSettings::*)(int);
    using ItemList = const std::vector<std::string>& (*)();
    using Convert = std::string (*)(const std::string&);

    int id = 0;
    FieldKind kind = FieldKind::Text;
    TextGetter getText = nullptr;
    TextSetter setText = nullptr;
    FlagGetter getFlag = nullptr;
    FlagSetter setFlag = nullptr;
    ItemList items = nullptr;      // Choice: the list, in order
    Convert toShown = nullptr;     // Choice: stored text -> item text (none: the same)
    Convert fromShown = nullptr;   // Choice: item text -> stored text (none: the same)
    int maxLength = 0;             // Text: a longer text is refused on Save (0: any)
    int browseId = 0;              // Text: the button that browses for a layout file into it
};

inline SettingsField TextField(int id, SettingsField::TextGetter get, SettingsField::TextSetter set,
                               int maxLength = 0, int browseId = 0) {
    SettingsField field;
    field.id = id;
    field.getText = get;
    field.setText = set;
    field.maxLength = maxLength;
    field.browseId = browseId;
    return field;
}

inline SettingsField CheckField(int id, SettingsField::FlagGetter get, SettingsField::FlagSetter set) {
    SettingsField field;
    field.id = id;
    field.kind = FieldKind::Check;
    field.getFlag = get;
    field.setFlag = set;
    return field;
}

inline SettingsField ChoiceField(int id, SettingsField::TextGetter get, SettingsField::TextSetter set,
                                 SettingsField::ItemList items, SettingsField::Convert toShown = nullptr,
                                 SettingsField::Convert fromShown = nullptr) {
    SettingsField field;
    field.id = id;
    field.kind = FieldKind::Choice;
    field.getText = get;
    field.setText = set;
    field.items = items;
    field.toShown = toShown;
    field.fromShown = fromShown;
    return field;
}

// Layout files: the settings read a path back with room for 259 characters.
constexpr int kLayoutPathRoom = 259;

inline SettingsField LayoutField(int editId, int browseId, SettingsField::TextGetter get,
                                 SettingsField::TextSetter set) {
    return TextField(editId, get, set, kLayoutPathRoom, browseId);
}

class SettingsFieldBinder {
public:
    SettingsFieldBinder() = default;
    SettingsFieldBinder(const SettingsField* fields, size_t count) : m_fields(fields, fields + count) {}

    // Fills every control from the settings; lists get their items first.
    void Fill(const fw::Window& dialog, const CSettings& settings) const;
    // The id of the first text longer than its field takes; 0 when all fit.
    int FindOverlong(const fw::Window& dialog) const;
    // Sets every field from its control. A list without a selection leaves
    // its setting as it was.
    void Store(const fw::Window& dialog, CSettings& settings) const;
    // The edit box a Browse button fills; 0 when `browseId` is none.
    int EditOfBrowse(int browseId) const;
    const SettingsField* Find(int id) const;

private:
    std::vector<SettingsField> m_fields;
};

// Fills a drop-down list with the items, in order.
void FillList(const fw::Window& dialog, int id, const std::vector<std::string>& items);
// Selects the item whose whole text equals `text` without regard to case;
// false (and no selection) when there is none.
bool SelectItem(const fw::Window& dialog, int id, const std::string& text);
