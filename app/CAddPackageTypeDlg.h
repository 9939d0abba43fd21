#pragma once
// Adds or edits one package type: a name and three dimensions. The caller
// fills the members (all empty for a new type) and reads them back after IDOK.
#include "foundation/CWYVdialogFont.h"
#include "framework/Dialog.h"

#include <string>

// True when every character is a digit or "."; an empty text passes.
bool IsNumericText(const std::string& text);

class CAddPackageTypeDlg : public fw::Dialog, public CWYVdialogFont {
public:
    explicit CAddPackageTypeDlg(HWND parent = nullptr);
    ~CAddPackageTypeDlg() override;

    std::string m_strTitle;  // set by the dialog: "Add Package Type" or "Edit Package Type"
    std::string m_strName;
    std::string m_strLength;
    std::string m_strWidth;
    std::string m_strHeight;

    enum { DimensionLimit = 6 };

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void PlaceControls();
};
