/*
 * Lets the user pick or type a format in a combo box, starting from the public `format` and
 * replacing it only on OK, so after Cancel the caller still finds its preset there.
 */
#include "setup/CSetupDateFormat.h"

#include "framework/ComboBox.h"
#include "framework/Seams.h"
#include "resources/IntegrationSetupDialogIds.h"
#include "setup/DateFormatPreview.h"

namespace {

// What the post-back's settings read back of a format.
constexpr int kFormatRoom = 255;

}  // namespace

CSetupDateFormat::CSetupDateFormat(HWND parent) : Dialog(IDD_DATE_FORMAT, parent) {}

bool CSetupDateFormat::OnInitDialog() {
    fw::ComboBox box(GetItem(IDC_DATE_FORMAT));
    box.LimitText(kFormatRoom);
    // dateOnly selects both this list and the kind of preview, so it must be set before the dialog
    // opens.
    for (const std::string& choice : DateFormatChoices(dateOnly)) box.AddString(choice);
    const int found = box.FindStringExact(format);
    if (found >= 0)
        box.SetCurSel(found);
    else
        box.SetText(format);  // a typed format survives reopening
    return true;
}

bool CSetupDateFormat::OnCommand(int id, int notifyCode, HWND) {
    if (id != IDC_DATE_PREVIEW || notifyCode != BN_CLICKED) return false;
    OnPreview();
    return true;
}

// Translates the text now in the box, not `format`, so a choice can be tried before it is kept.
void CSetupDateFormat::OnPreview() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    fw::ShowMessage(Handle(), PreviewDateFormat(GetItemText(IDC_DATE_FORMAT), now, dateOnly), "Preview Translation",
                    MB_OK);
}

void CSetupDateFormat::OnSave() {
    format = GetItemText(IDC_DATE_FORMAT);
    EndDialog(IDOK);
}
