#pragma once
// "Setup Package Types": the list of package types with Add, Edit and Remove.
// The list is the working copy; OK rewrites section PackagingTypes at once,
// Cancel drops every change.
#include "framework/Dialog.h"
#include "setup/PackageTypeEditor.h"

#include <string>

class CSettings;

class CSetupPackageTypes : public fw::Dialog {
public:
    CSetupPackageTypes(CSettings* settings, HWND parent, PackageTypeEditor editor);
    ~CSetupPackageTypes() override;

    // After IDOK: the name of the type selected in the list, empty when none.
    std::string m_chosenTypeName;
    const std::string& GetChosenTypeName() const { return m_chosenTypeName; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnNotify(int id, NMHDR& header, LRESULT& result) override;
    void OnOK() override;

private:
    void OnAdd();
    void OnEdit();
    void OnRemove();
    // A double click in the list edits the marked type.
    void OnListDoubleClick();
    // Runs the editor until it is cancelled or gives a name the settings can
    // keep; true with the texts then.
    bool EditTexts(PackageTypeTexts& texts);
    int InsertRow(const PackageTypeTexts& texts);
    void SetDimensions(int row, const PackageTypeTexts& texts);
    void MarkRow(int row);
    void EnableRowButtons(bool enable);
    void ApplyDialogFont();
    void LayOut();
    void Tell(const std::string& text) const;

    CSettings* m_settings;
    PackageTypeEditor m_editor;
    HFONT m_font = nullptr;
};
