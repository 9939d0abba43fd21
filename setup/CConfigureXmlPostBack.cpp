/*
 * Shows where the output file is written and opens that file on "View".
 */
#include "setup/CConfigureXmlPostBack.h"

#include "foundation/CSettings.h"
#include "foundation/CWYVlib.h"
#include "framework/Seams.h"
#include "resources/IntegrationSetupDialogIds.h"

CConfigureXmlPostBack::CConfigureXmlPostBack(CSettings* settings, HWND parent)
    : Dialog(IDD_XML_POSTBACK, parent), m_settings(settings) {}

bool CConfigureXmlPostBack::OnInitDialog() {
    const std::string output = m_settings->GetOutputXmlPath();
    SetItemText(IDC_XML_FIRST_PATH, output);
    // Tested only when the dialog opens, so a file that appears afterwards leaves the button
    // disabled until the next opening.
    EnableItem(IDC_XML_VIEW, CWYVlib::FileExists(output));
    return true;
}

bool CConfigureXmlPostBack::OnCommand(int id, int notifyCode, HWND) {
    if (id != IDC_XML_VIEW || notifyCode != BN_CLICKED) return false;
    OnView();
    return true;
}

void CConfigureXmlPostBack::OnView() { fw::ShellOpen(GetItemText(IDC_XML_FIRST_PATH)); }
