/*
 * Shows and stores which connectors are on and how order lookup and post-back are linked: off, by
 * database or by XML. The connector boxes go through the field table, while each link's switch and
 * two radios are folded into a single mode number by ReadMode and unfolded by ShowMode. Toggling a
 * box only enables or disables controls; the settings object takes the new values on OK.
 * AfterIntegrationSetup then turns the dialog's result and the current modes into what the caller
 * must signal and reload.
 */
#include "setup/CSetupIntegration.h"

#include "connectors/WorkerEventNames.h"
#include "foundation/CSettings.h"
#include "resources/IntegrationSetupDialogIds.h"
#include "setup/CConfigureFdxDlg.h"
#include "setup/CConfigureUpsDlg.h"
#include "setup/CConfigureXmlLookup.h"
#include "setup/CConfigureXmlPostBack.h"
#include "setup/CSetupLookup.h"
#include "setup/CSetupPostBack.h"
#include "setup/NamedEvent.h"

namespace {

const SettingsField kFields[] = {
    CheckField(IDC_INTEGRATION_UPS, &CSettings::GetConnectorUPS, &CSettings::SetConnectorUPS),
    CheckField(IDC_INTEGRATION_FDX, &CSettings::GetConnectorFDX, &CSettings::SetConnectorFDX),
    CheckField(IDC_INTEGRATION_CS, &CSettings::GetConnectorCS, &CSettings::SetConnectorCS),
};

// One order-database link: its switch, its two radios and its Configure button.
struct Link {
    // Control ids only; the helpers below take a Link so that lookup and post-back follow the same
    // rules.
    int onBox, database, xml, configure;
};
constexpr Link kLookup = {IDC_INTEGRATION_LOOKUP, IDC_INTEGRATION_LOOKUP_DATABASE, IDC_INTEGRATION_LOOKUP_XML,
                          IDC_INTEGRATION_CONFIGURE_LOOKUP};
constexpr Link kPostBack = {IDC_INTEGRATION_POSTBACK, IDC_INTEGRATION_POSTBACK_DATABASE,
                            IDC_INTEGRATION_POSTBACK_XML, IDC_INTEGRATION_CONFIGURE_POSTBACK};

// These are the numbers the lookup and post-back settings hold, so changing one would alter the
// meaning of stored values.
constexpr int kModeOff = 0, kModeDatabase = 1, kModeXml = 2;

// With the link off, the XML radio is still ticked, so turning the switch on finds a choice
// already made. A mode outside 0 to 2, say 3, shows as off and is stored as 0 on the next Save.
void ShowMode(const fw::Window& dialog, const Link& link, int mode) {
    dialog.CheckItem(link.onBox, mode == kModeDatabase || mode == kModeXml);
    dialog.CheckItem(link.database, mode == kModeDatabase);
    dialog.CheckItem(link.xml, mode != kModeDatabase);
}

// An unticked switch yields 0 whatever the radios say, so a database choice is not remembered
// while the link is off: it reopens on XML.
int ReadMode(const fw::Window& dialog, const Link& link) {
    if (!dialog.IsItemChecked(link.onBox)) return kModeOff;
    return dialog.IsItemChecked(link.database) ? kModeDatabase : kModeXml;
}

void EnableLink(const fw::Window& dialog, const Link& link) {
    const bool on = dialog.IsItemChecked(link.onBox);
    for (int id : {link.database, link.xml, link.configure}) dialog.EnableItem(id, on);
}

}  // namespace

CSetupIntegration::CSetupIntegration(CSettings* settings, HWND parent)
    : SettingsDialog(IDD_SETUP_INTEGRATION, settings, parent, "Setup Integration", kFields, std::size(kFields)) {}

bool CSetupIntegration::OnInitDialog() {
    SettingsDialog::OnInitDialog();
    ShowMode(*this, kLookup, m_settings->GetLookupMode());
    ShowMode(*this, kPostBack, m_settings->GetPostBackMode());
    // The three toggles read the boxes, so they run after the field table and ShowMode have set
    // them.
    OnConnectorToggled();
    OnLookupToggled();
    OnPostBackToggled();
    return true;
}

bool CSetupIntegration::OnCommand(int id, int notifyCode, HWND control) {
    // Other notifications from the same controls must not count as clicks, or they could open a
    // Configure dialog.
    if (notifyCode != BN_CLICKED) return false;
    switch (id) {
    case IDC_INTEGRATION_UPS:
    case IDC_INTEGRATION_FDX: OnConnectorToggled(); return true;
    case IDC_INTEGRATION_LOOKUP: OnLookupToggled(); return true;
    case IDC_INTEGRATION_POSTBACK: OnPostBackToggled(); return true;
    case IDC_INTEGRATION_CONFIGURE_UPS: OnConfigureUps(); return true;
    case IDC_INTEGRATION_CONFIGURE_FDX: OnConfigureFdx(); return true;
    case IDC_INTEGRATION_CONFIGURE_LOOKUP: OnConfigureLookup(); return true;
    case IDC_INTEGRATION_CONFIGURE_POSTBACK: OnConfigurePostBack(); return true;
    default: return false;
    }
}

void CSetupIntegration::OnConnectorToggled() {
    EnableItem(IDC_INTEGRATION_CONFIGURE_UPS, IsItemChecked(IDC_INTEGRATION_UPS));
    EnableItem(IDC_INTEGRATION_CONFIGURE_FDX, IsItemChecked(IDC_INTEGRATION_FDX));
}

void CSetupIntegration::OnLookupToggled() { EnableLink(*this, kLookup); }
void CSetupIntegration::OnPostBackToggled() { EnableLink(*this, kPostBack); }

// Each opens modal on this one. The opened dialogs keep what they wrote even when this one is cancelled;
// their results are not needed here.
void CSetupIntegration::OnConfigureUps() {
    CConfigureUpsDlg dialog(m_settings, Handle());
    dialog.DoModal();
}

void CSetupIntegration::OnConfigureFdx() {
    CConfigureFdxDlg dialog(m_settings, Handle());
    dialog.DoModal();
}

// The radios as they stand choose, so the database can be set up before the
// mode is saved.
void CSetupIntegration::OnConfigureLookup() {
    // Anything but the database radio means XML, the same reading as in ReadMode.
    if (IsItemChecked(IDC_INTEGRATION_LOOKUP_DATABASE)) {
        CSetupLookup dialog(Handle());
        dialog.DoModal();
    } else {
        CConfigureXmlLookup dialog(m_settings, Handle());
        dialog.DoModal();
    }
}

void CSetupIntegration::OnConfigurePostBack() {
    if (IsItemChecked(IDC_INTEGRATION_POSTBACK_DATABASE)) {
        CSetupPostBack dialog(Handle());
        dialog.DoModal();
    } else {
        CConfigureXmlPostBack dialog(m_settings, Handle());
        dialog.DoModal();
    }
}

void CSetupIntegration::OnOK() {
    // Taken before the setters change anything, because SaveSettings needs the earlier values.
    const CSettings before = *m_settings;
    StoreFields();
    m_settings->SetLookupMode(ReadMode(*this, kLookup));
    m_settings->SetPostBackMode(ReadMode(*this, kPostBack));
    // When saving fails the dialog stays open, and no IDOK reaches AfterIntegrationSetup.
    if (!SaveSettings(before)) return;
    EndDialog(IDOK);
}

// The events are signaled only after OK, but the reload flags depend on the modes alone, since a
// Configure dialog may have written changes before this one was cancelled. For example, Cancel
// with post-back mode 2 and lookup mode 0 signals nothing, sets reloadPostBack, and leaves both
// lookup flags false.
IntegrationSetupAfter AfterIntegrationSetup(INT_PTR result, const CSettings& settings) {
    if (result == IDOK) {
        SignalNamedEvent(kConnectorEventName);
        SignalNamedEvent(kConnectorScaleEventName);
    }
    IntegrationSetupAfter after;
    after.reloadPostBack = settings.GetPostBackMode() != kModeOff;
    after.reloadLookup = settings.GetLookupMode() != kModeOff;
    after.enableLookup = after.reloadLookup;
    return after;
}
