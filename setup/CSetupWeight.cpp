/*
 * Edits the scale's kind, model and port and the default weight. The serial/USB choice decides
 * what both lists offer: OnScaleTypeChanged rebuilds them, and only then can ShowStored select the
 * stored texts. Nothing reaches the settings until OnOK, which checks the weight before it sets
 * any value and closes the dialog only after a successful save.
 */
#include "setup/CSetupWeight.h"

#include "foundation/CSettings.h"
#include "framework/ComboBox.h"
#include "framework/Format.h"
#include "resources/ScaleAndDisplayDialogIds.h"
#include "setup/SetupMessages.h"

#include <winspool.h>

#include <algorithm>
#include <cstdlib>

namespace {

const char kCaption[] = "Setup Weight";
const char kNoScale[] = "(none)";
const char kUsbPort[] = "USB";
const int kMostPounds = 70;

// A static inside a function is built on first use, so the hook can be set at any time, even
// during static initialization elsewhere.
CSetupWeight::ConfigurePortHook& PortHook() {
    static CSetupWeight::ConfigurePortHook hook;
    return hook;
}

// An empty box, or text that does not begin with a number, reads as 0.
int ReadWhole(const fw::Window& dialog, int id) { return std::atoi(dialog.GetItemText(id).c_str()); }

}  // namespace

void CSetupWeight::SetConfigurePortHook(ConfigurePortHook hook) { PortHook() = std::move(hook); }

CSetupWeight::CSetupWeight(CSettings* settings, HWND parent)
    : SettingsDialog(IDD_SETUP_WEIGHT, settings, parent, kCaption) {}

bool CSetupWeight::OnInitDialog() {
    // Any stored port other than exactly "USB", an empty one included, opens the dialog as serial.
    const bool usb = m_settings->GetScalePort() == kUsbPort;
    CheckItem(IDC_WEIGHT_USB, usb);
    CheckItem(IDC_WEIGHT_SERIAL, !usb);
    // Has to come before ShowStored, because it empties both lists and would discard what was
    // selected there.
    OnScaleTypeChanged();
    ShowStored(IDC_WEIGHT_SCALE, m_settings->GetScaleName());
    ShowStored(IDC_WEIGHT_PORT, m_settings->GetScalePort());
    SendMessageA(GetItem(IDC_WEIGHT_POUNDS), EM_LIMITTEXT, 2, 0);
    SendMessageA(GetItem(IDC_WEIGHT_OUNCES), EM_LIMITTEXT, 2, 0);
    // Stored values above the limits are shown capped: 80 pounds appears as 70, 20 ounces as 15.
    SetItemText(IDC_WEIGHT_POUNDS, fw::Format("%d", std::min(m_settings->GetDefaultPounds(), kMostPounds)));
    SetItemText(IDC_WEIGHT_OUNCES, fw::Format("%d", std::min(m_settings->GetDefaultOunces(), 15)));
    return true;
}

void CSetupWeight::ShowStored(int id, const std::string& stored) {
    fw::ComboBox list(GetItem(id));
    if (stored.empty()) return;
    int found = list.FindStringExact(stored);
    // A model or port this version does not offer (an older one, a higher
    // COM port set up by hand) is shown as it is rather than lost on Save.
    if (found == CB_ERR) found = list.AddString(stored);
    list.SetCurSel(found);
}

bool CSetupWeight::OnCommand(int id, int notifyCode, HWND control) {
    if (notifyCode != BN_CLICKED) return false;
    switch (id) {
    case IDC_WEIGHT_SERIAL:
    case IDC_WEIGHT_USB:
        OnScaleTypeChanged();
        return true;
    case IDC_WEIGHT_CONFIGURE:
        OnConfigurePort();
        return true;
    default:
        return false;
    }
}

// Each run drops the current selections, and any entry ShowStored added, back to "(none)" and the
// first port.
void CSetupWeight::OnScaleTypeChanged() {
    const bool serial = IsItemChecked(IDC_WEIGHT_SERIAL);
    EnableItem(IDC_WEIGHT_PORT, serial);
    EnableItem(IDC_WEIGHT_CONFIGURE, serial);
    fw::ComboBox models(GetItem(IDC_WEIGHT_SCALE));
    fw::ComboBox ports(GetItem(IDC_WEIGHT_PORT));
    models.ResetContent();
    ports.ResetContent();
    models.AddString(kNoScale);
    if (serial) {
        // The driver keeps the position of this walk itself; an empty name marks its end.
        for (std::string m = m_scales.GetFirstSerialModel(); !m.empty(); m = m_scales.GetNextSerialModel())
            models.AddString(m);
        for (const char* port : {"COM1", "COM2", "COM3", "COM4"}) ports.AddString(port);
    } else {
        for (std::string m = m_scales.GetFirstUsbModel(); !m.empty(); m = m_scales.GetNextUsbModel())
            models.AddString(m);
        ports.AddString(kUsbPort);
    }
    models.SetCurSel(0);
    ports.SetCurSel(0);
}

void CSetupWeight::OnConfigurePort() {
    const std::string port = GetItemText(IDC_WEIGHT_PORT).substr(0, 8) + ":";
    if (PortHook()) {
        PortHook()(Handle(), port);
        return;
    }
    // ConfigurePortA takes a non-const char pointer, hence the writable copy of a name such as
    // "COM1:".
    std::string name = port;
    ConfigurePortA(nullptr, Handle(), &name[0]);  // its result changes nothing here
}

void CSetupWeight::OnOK() {
    int pounds = ReadWhole(*this, IDC_WEIGHT_POUNDS);
    int ounces = ReadWhole(*this, IDC_WEIGHT_OUNCES);
    // Whole pounds are carried over before the limit is tested: 69 pounds 16 ounces becomes 70
    // pounds 0 and passes, 69 pounds 17 ounces becomes 70 pounds 1 and is refused.
    pounds += ounces / 16;
    ounces %= 16;
    if (pounds > kMostPounds || (pounds == kMostPounds && ounces > 0)) {
        Tell("Default weight cannot exceed 70 pounds.");
        FocusItem(IDC_WEIGHT_POUNDS);
        return;
    }
    // Must be copied before the first setter, so that SaveSettings is given the values as they
    // were.
    const CSettings before = *m_settings;
    m_settings->SetDefaultPounds(pounds);
    m_settings->SetDefaultOunces(ounces);
    std::string name = GetItemText(IDC_WEIGHT_SCALE);
    const bool none = name == kNoScale;
    // The placeholder text is never stored as a name; an empty name makes ShowStored leave
    // "(none)" selected next time.
    if (none) name.clear();
    m_settings->SetNoScale(none ? 1 : 0);
    m_settings->SetScaleName(name);
    m_settings->SetScalePort(GetItemText(IDC_WEIGHT_PORT));
    if (!SaveSettings(before)) return;
    EndDialog(IDOK);
}
