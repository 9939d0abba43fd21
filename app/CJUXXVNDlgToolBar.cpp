// The tool bar and the command states: a menu item and its tool button enabled together.
#include "app/CJUXXVNDlg.h"
#include "resources/MainDialogIds.h"

namespace {

// Builds the tool bar and keeps menu items and tool buttons in step. A button carries the same
// command ID as its menu item, so EnableCommand sets both with one ID. While screen writes are
// held, states are only noted in m_heldScreenWrites, where the last one for an ID replaces those
// before it. The consolidator menu item is added or removed according to the settings.
const int kToolBarId = 0xE800;
const int kToolBarHeight = 39;

struct ToolButton {
    const char* text;
    int command;
    int image;
};

// The rows are in display order, while the last number picks the picture in the strip: "Clear"
// comes first but uses picture 4. CreateToolBar counts on six rows, so its array, loop and calls
// must change with the table.
const ToolButton kToolButtons[] = {
    {"Clear", ID_TOOLS_CLEAR_ADDRESS, 4}, {"Edit", ID_TOOLS_EDIT_ADDRESS, 0}, {"Date", ID_TOOLS_SET_DATE, 2},
    {"Buy", ID_POSTAGE_BUY, 1},           {"Intl", ID_TOOLS_CUSTOMS, 3},      {"Print", ID_TOOLS_PRINT, 5},
};

// The pop-up of the menu bar that holds the command; null when none does.
HMENU PopupHolding(HMENU bar, int command) {
    for (int i = 0, n = GetMenuItemCount(bar); i < n; ++i) {
        HMENU popup = GetSubMenu(bar, i);
        // GetMenuState returns -1 for a command the pop-up does not hold. A bar item without a
        // pop-up gives a null handle and is passed over.
        if (popup && GetMenuState(popup, command, MF_BYCOMMAND) != static_cast<UINT>(-1)) return popup;
    }
    return nullptr;
}

}  // namespace

void CJUXXVNDlg::CreateToolBar() {
    if (!m_toolBar.Create(m_hwnd, kToolBarId,
                          WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST | TBSTYLE_TOOLTIPS | CCS_TOP |
                              CCS_NORESIZE | CCS_NODIVIDER))
        return;
    // The picture size has to be set before the bitmap is added, or the strip would be cut at the
    // default size.
    m_toolBar.SetBitmapSize(22, 29);
    m_toolBar.SetButtonSize(29, 35);
    TBADDBITMAP strip = {GetModuleHandleA(nullptr), IDB_MAIN_TOOLBAR};
    m_toolBar.AddBitmap(6, strip);
    TBBUTTON buttons[6] = {};
    for (int i = 0; i < 6; ++i) {
        buttons[i].iBitmap = kToolButtons[i].image;
        buttons[i].idCommand = kToolButtons[i].command;
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE;
        buttons[i].iString = reinterpret_cast<INT_PTR>(kToolButtons[i].text);
    }
    m_toolBar.AddButtons(buttons, 6);
    // Docked at the top: the template leaves that band free.
    RECT client = GetClientRect();
    m_toolBar.Move(0, 0, client.right - client.left, kToolBarHeight);
    HWND tips = reinterpret_cast<HWND>(m_toolBar.Send(TB_GETTOOLTIPS));
    if (tips) SendMessageA(tips, TTM_SETMAXTIPWIDTH, 0, 32767);
}

void CJUXXVNDlg::EnableCommand(int id, bool enable) {
    if (m_screenWriteHolds > 0) {
        m_heldScreenWrites.menuItems[id] = enable;
        m_heldScreenWrites.buttons[id] = enable;
        return;
    }
    EnableMenuItem(GetMenu(m_hwnd), id, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
    EnableToolBarButton(id, enable);
}

// Changes the button alone and leaves the menu item as it is. If the tool bar was not created, the
// call does nothing.
void CJUXXVNDlg::EnableToolBarButton(int id, bool enable) {
    if (m_screenWriteHolds > 0)
        m_heldScreenWrites.buttons[id] = enable;
    else if (m_toolBar.IsWindow())
        m_toolBar.EnableButton(id, enable);
}

void CJUXXVNDlg::ShowConsolidatorMenuItem() {
    HMENU bar = GetMenu(m_hwnd);
    // Deleting first keeps a repeated call from adding the item twice, and also removes it when
    // the setting is off.
    DeleteMenu(bar, ID_SETUP_CONSOLIDATOR, MF_BYCOMMAND);
    if (!m_settings.IsConsolidatorEnabled()) return;
    // The pop-up is found through its ship-from command, and the new item goes directly above that
    // one.
    if (HMENU setup = PopupHolding(bar, ID_SETUP_SHIP_FROM))
        InsertMenuA(setup, ID_SETUP_SHIP_FROM, MF_BYCOMMAND | MF_STRING, ID_SETUP_CONSOLIDATOR,
                    "Consolidator Label Layouts");
}
