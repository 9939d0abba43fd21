/*
 * Runs the dialog for one ship-from address, in add or edit mode as m_editMode says when it opens.
 * Save works in two steps: in add mode AddId first puts the id in the file, then the lines are
 * written under m_id. A failure at either step leaves the dialog open, so Save can be pressed
 * again.
 */
#include "setup/CSetupShipFromAdd.h"

#include "foundation/CSettings.h"
#include "framework/Edit.h"
#include "resources/SetupDialogIds.h"
#include "setup/SetupMessages.h"
#include "setup/SetupText.h"

namespace {

const char kCaption[] = "Setup Ship From";

int LineBox(int n) { return IDC_SHIPFROM_LINE1 + n - 1; }

}  // namespace

CSetupShipFromAdd::CSetupShipFromAdd(CSettings* settings, HWND parent)
    : Dialog(IDD_SETUP_SHIP_FROM_ADD, parent), m_settings(settings) {}

bool CSetupShipFromAdd::OnInitDialog() {
    fw::Edit(GetItem(IDC_SHIPFROM_ID)).LimitText(IdRoom);
    // The settings read a line back with 255 characters: a longer one could
    // not be edited without losing its end.
    for (int n = 1; n <= LineCount; ++n) fw::Edit(GetItem(LineBox(n))).LimitText(LineRoom);
    if (m_editMode) {
        SetText("Edit Ship From");
        SetItemText(IDC_SHIPFROM_ID, m_id);
        EnableItem(IDC_SHIPFROM_ID, false);
        for (int n = 1; n <= LineCount; ++n) SetItemText(LineBox(n), m_settings->GetShipFromLine(m_id, n));
    }
    return true;
}

bool CSetupShipFromAdd::OnCommand(int id, int notifyCode, HWND control) {
    if (id != IDOK) return false;
    OnSave();
    return true;
}

void CSetupShipFromAdd::Tell(const std::string& text) const { TellSetup(Handle(), kCaption, text); }

bool CSetupShipFromAdd::AddId(const std::string& typed) {
    // An id that fails the check becomes -1 without a call to AddShipFromId, and so shares the
    // message for that answer.
    const int added = CSettings::IsValidShipFromId(typed) ? m_settings->AddShipFromId(typed) : -1;
    if (added == 1) {
        // The file drops blanks around a key name: keep the id as it holds it.
        m_id = TrimBlanks(typed);
        // Makes a second Save skip AddId; otherwise a retry after failed lines would be refused as
        // a duplicate of its own id.
        m_idWritten = true;
        EnableItem(IDC_SHIPFROM_ID, false);
        return true;
    }
    if (added == 0)
        Tell("A ship from address with that Id already exists.  Please choose another.");
    else if (added == -1)
        Tell("That Id cannot be used: an Id must not be empty, hold \"[\", \"]\" or \"=\", "
             "or name a section of the program's own.  Please choose another.");
    else
        TellNotSaved(Handle(), kCaption, m_settings->GetIniPath());
    Send(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetItem(IDC_SHIPFROM_ID)), TRUE);
    return false;
}

void CSetupShipFromAdd::OnSave() {
    if (!m_editMode && !m_idWritten && !AddId(GetItemText(IDC_SHIPFROM_ID))) return;
    bool written = true;
    // The call stands left of && so that the remaining lines are still tried after one has failed.
    for (int n = 1; n <= LineCount; ++n)
        written = m_settings->SetShipFromLine(m_id, n, GetItemText(LineBox(n))) && written;
    if (!written) {
        TellNotSaved(Handle(), kCaption, m_settings->GetIniPath());
        return;
    }
    EndDialog(IDOK);
}
