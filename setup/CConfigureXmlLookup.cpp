/*
 * Shows the paths of the lookup request and of the expected answer, opens the request file on
 * "View", and on "Sample" opens the answer file, first filling it with a sample if it is absent.
 */
#include "setup/CConfigureXmlLookup.h"

#include "foundation/CSettings.h"
#include "foundation/CWYVlib.h"
#include "foundation/CWYVxml.h"
#include "framework/Seams.h"
#include "resources/IntegrationSetupDialogIds.h"

#include <utility>

CConfigureXmlLookup::CConfigureXmlLookup(CSettings* settings, HWND parent)
    : Dialog(IDD_XML_LOOKUP, parent), m_settings(settings) {}

bool CConfigureXmlLookup::OnInitDialog() {
    const std::string request = m_settings->GetLookupXmlPath();
    SetItemText(IDC_XML_FIRST_PATH, request);
    SetItemText(IDC_XML_INPUT_PATH, m_settings->GetInputXmlPath());
    // Checked once, as the dialog opens: a request file written later does not enable the button
    // until the dialog is opened again.
    EnableItem(IDC_XML_VIEW, CWYVlib::FileExists(request));
    return true;
}

bool CConfigureXmlLookup::OnCommand(int id, int notifyCode, HWND) {
    if (notifyCode != BN_CLICKED) return false;
    if (id == IDC_XML_VIEW) {
        OnView();
        return true;
    }
    if (id == IDC_XML_SAMPLE) {
        OnSample();
        return true;
    }
    return false;
}

// Opens the path as it stands in the box, whereas OnSample takes its path from the settings.
void CConfigureXmlLookup::OnView() { fw::ShellOpen(GetItemText(IDC_XML_FIRST_PATH)); }

void CConfigureXmlLookup::OnSample() {
    const std::string input = m_settings->GetInputXmlPath();
    // An exchange file still waiting to be handed over is left as it is.
    if (!CWYVlib::FileExists(input)) CWYVlib::AppendToFile(input, SampleExchangeDocument());
    fw::ShellOpen(input);
}

std::string SampleExchangeDocument() {
    // Elements are written in this order. Values are plain text, not XML-escaped: the company name
    // holds a bare ampersand.
    static const std::pair<const char*, const char*> kElements[] = {
        {"COMMAND", "Rate"},
        {"TOCOMPANY", "Harbor & Pine Outfitters"},
        {"TONAME", "Jordan Ellis"},
        {"TOADDRESS1", "1600 Pennsylvania Ave NW"},
        {"TOCITY", "Washington"},
        {"TOSTATE", "DC"},
        {"TOPOSTALCODE", "20500"},
        {"TOZIP4", "0003"},
        {"TOPHONE", "202-456-1111"},
        {"TOEMAIL", "jordan.ellis@example.com"},
    };
    CWYVxml xml;
    std::string document = "<QUENLOFTSHIPPERDATA VERSION=\"2\">";
    for (const auto& [name, value] : kElements) document += xml.MakeElement(name, value);
    return document + "</QUENLOFTSHIPPERDATA>";
}
