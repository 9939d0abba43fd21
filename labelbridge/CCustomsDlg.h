#pragma once
// The customs dialog: the operator fills the customs declaration of the
// shipment on screen. It works on the declaration it is given: OK and "Save
// as defaults" change it, Cancel leaves it as it was. The 30 item rows sit on
// a scrolling form of their own inside the dialog.
#include "framework/Dialog.h"
#include "labelbridge/CCustomsScrollForm.h"

class CCustomsInfo;

class CCustomsDlg : public fw::Dialog {
public:
    // The declaration is not owned and must outlive the dialog. DoModal
    // answers IDOK or IDCANCEL.
    explicit CCustomsDlg(CCustomsInfo* model, HWND parent = nullptr);
    ~CCustomsDlg() override;

    // Copies the dialog and its form into `model`. A value that is not an
    // amount is told to the operator, naming its item, and nothing is copied:
    // the answer is then false.
    bool CopyToModel(CCustomsInfo& model);
    // Enables every control of the dialog and of the form.
    void EnableAllControls();

    const CCustomsScrollForm& GetForm() const { return m_form; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    void OnOK() override;

    void OnSaveAsDefaults();
    void OnExemptionClicked();
    void OnChangeOtherContents();

private:
    void ShowContents();
    void ShowFields();
    void ShowExemption();
    // Moves the focus to a control of the dialog or of the form.
    void GoTo(HWND control);

    CCustomsInfo* m_model;
    CCustomsScrollForm m_form;
};
