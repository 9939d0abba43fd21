/*
 * Lists the ids of the ship-from addresses and lets the user add, edit or remove one. The list box
 * holds ids only; the address itself is handled by CSetupShipFromAdd, which works on the same
 * settings. Removing takes effect in the settings at once, without waiting for the dialog to
 * close, and the list is changed afterwards to match.
 */
#include "setup/CSetupShipFrom.h"

#include "foundation/CSettings.h"
#include "framework/Format.h"
#include "framework/Seams.h"
#include "resources/SetupDialogIds.h"
#include "setup/CSetupShipFromAdd.h"
#include "setup/SetupMessages.h"

#include <vector>

namespace {

const char kCaption[] = "Setup Ship From";

std::string ListText(HWND list, int index) {
    LRESULT length = SendMessageA(list, LB_GETTEXTLEN, index, 0);
    // LB_ERR means there is no such entry, and it must be caught before it is used as a buffer
    // size.
    if (length == LB_ERR) return std::string();
    // LB_GETTEXTLEN does not count the terminating null that LB_GETTEXT writes, hence one more
    // character: "HOME" needs five.
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    return text.data();
}

}  // namespace

CSetupShipFrom::CSetupShipFrom(CSettings* settings, HWND parent)
    : Dialog(IDD_SETUP_SHIP_FROM, parent), m_settings(settings) {}

bool CSetupShipFrom::OnInitDialog() {
    HWND list = GetItem(IDC_SHIPFROM_LIST);
    const int count = m_settings->GetShipFromCount();
    // Ids are numbered from 1 in the settings. The list box is given each text in turn and its
    // index is not tied to that number, so later steps go by the id's text.
    for (int n = 1; n <= count; ++n)
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_settings->GetShipFromId(n).c_str()));
    return true;
}

bool CSetupShipFrom::OnCommand(int id, int notifyCode, HWND control) {
    if (notifyCode != BN_CLICKED) return false;
    switch (id) {
    case IDC_SHIPFROM_ADD: OnAdd(); return true;
    case IDC_SHIPFROM_EDIT: OnEdit(); return true;
    case IDC_SHIPFROM_REMOVE: OnRemove(); return true;
    default: return false;
    }
}

int CSetupShipFrom::SelectedEntry(const char* message) const {
    int selected = static_cast<int>(SendMessageA(GetItem(IDC_SHIPFROM_LIST), LB_GETCURSEL, 0, 0));
    if (selected == LB_ERR) TellSetup(Handle(), kCaption, message);
    // The user has already been told when this returns -1, so callers just stop.
    return selected == LB_ERR ? -1 : selected;
}

void CSetupShipFrom::OnAdd() {
    CSetupShipFromAdd add(m_settings, Handle());
    // An id whose key was written stays listed, even when its lines failed.
    if (add.DoModal() != IDOK && !add.IdWritten()) return;
    SendMessageA(GetItem(IDC_SHIPFROM_LIST), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(add.m_id.c_str()));
}

void CSetupShipFrom::OnEdit() {
    int selected = SelectedEntry("Please select an Id to edit.");
    if (selected < 0) return;
    CSetupShipFromAdd edit(m_settings, Handle());
    edit.m_id = ListText(GetItem(IDC_SHIPFROM_LIST), selected);
    // The id and the mode must be set before DoModal. The result is not used, because the list
    // shows only the id and is left as it is.
    edit.m_editMode = true;
    edit.DoModal();
}

void CSetupShipFrom::OnRemove() {
    int selected = SelectedEntry("Please select an Id to remove.");
    if (selected < 0) return;
    HWND list = GetItem(IDC_SHIPFROM_LIST);
    const std::string id = ListText(list, selected);
    const std::string question = fw::Format("Are you sure you want to remove the ship from address '%s'?", id.c_str());
    if (fw::ShowMessage(Handle(), question, kCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    // The settings come first: if the removal fails the entry stays in the list, so it can be
    // tried again.
    if (!m_settings->RemoveShipFrom(id)) {
        TellNotSaved(Handle(), kCaption, m_settings->GetIniPath());
        return;
    }
    SendMessageA(list, LB_DELETESTRING, selected, 0);
}
