// The screen's texts, enabled states and commands, held while a rating event
// runs and written once at its end.
#include "app/CJUXXVNDlg.h"

bool CJUXXVNDlg::ShowItemText(int id, const std::string& text) {
    if (m_screenWriteHolds == 0) return fw::Dialog::ShowItemText(id, text);
    m_heldScreenWrites.texts[id] = text;
    return true;
}

bool CJUXXVNDlg::EnableItem(int id, bool enable) {
    if (m_screenWriteHolds == 0) return fw::Dialog::EnableItem(id, enable);
    const bool wasDisabled = !IsItemEnabled(id);
    m_heldScreenWrites.enabled[id] = enable;
    return wasDisabled;
}

bool CJUXXVNDlg::IsItemEnabled(int id) const {
    if (const bool* held = m_heldScreenWrites.HeldEnabled(id)) return *held;
    return IsWindowEnabled(GetItem(id)) != FALSE;
}

void CJUXXVNDlg::HoldScreenWrites() { ++m_screenWriteHolds; }

// The outermost release writes.
void CJUXXVNDlg::ReleaseScreenWrites() {
    if (--m_screenWriteHolds > 0) return;
    ShowHeldScreenWrites();
}

// Also before a box opens inside a held event: the operator reads the box
// against the shipment it is about, not the one before. The hold goes on.
void CJUXXVNDlg::ShowHeldScreenWrites() {
    RepaintChangedRateCells();
    HeldScreenWrites held;
    std::swap(held, m_heldScreenWrites);
    const int holds = m_screenWriteHolds;
    m_screenWriteHolds = 0;
    for (const auto& text : held.texts) ShowItemText(text.first, text.second);
    for (const auto& item : held.enabled) EnableItem(item.first, item.second);
    for (const auto& item : held.menuItems)
        EnableMenuItem(GetMenu(m_hwnd), item.first, MF_BYCOMMAND | (item.second ? MF_ENABLED : MF_GRAYED));
    for (const auto& button : held.buttons) EnableToolBarButton(button.first, button.second);
    m_screenWriteHolds = holds;
}
