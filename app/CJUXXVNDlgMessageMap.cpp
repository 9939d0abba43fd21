// The shipping screen's message map: which member handles which command,
// notification and window message.
#include "app/CJUXXVNDlg.h"
#include "resources/MainDialogIds.h"

#include <climits>

// A click: a menu item, an accelerator, a button or a link label.
const int kClick = -1;

struct CJUXXVNDlg::CommandRoute {
    int firstId;
    int lastId;
    int code;  // kClick, or the control's notification code
    void (CJUXXVNDlg::*handler)();
};

struct CJUXXVNDlg::NotifyRoute {
    int firstId;
    int lastId;
    UINT code;
    LRESULT (CJUXXVNDlg::*handler)(NMHDR&);
};

const CJUXXVNDlg::CommandRoute CJUXXVNDlg::kCommandRoutes[] = {
    {IDC_SHIP_TO_LINK, IDC_SHIP_TO_LINK, kClick, &CJUXXVNDlg::OnEditAddress},
    {ID_TOOLS_EDIT_ADDRESS, ID_TOOLS_EDIT_ADDRESS, kClick, &CJUXXVNDlg::OnEditAddress},
    {IDC_WEIGHT_HANDOFF, IDC_WEIGHT_HANDOFF, kClick, &CJUXXVNDlg::OnScaleWeight},
    {IDC_LARGE_PACKAGE, IDC_LARGE_PACKAGE, kClick, &CJUXXVNDlg::OnShipmentFieldChanged},
    {IDC_NON_RECTANGULAR, IDC_NON_RECTANGULAR, kClick, &CJUXXVNDlg::OnShipmentFieldChanged},
    {IDC_POUNDS, IDC_OUNCES, EN_CHANGE, &CJUXXVNDlg::OnShipmentFieldChanged},
    {IDC_LENGTH, IDC_HEIGHT, EN_CHANGE, &CJUXXVNDlg::OnShipmentFieldChanged},
    {IDC_INSURED_VALUE, IDC_INSURED_VALUE, EN_CHANGE, &CJUXXVNDlg::OnInsuredValueChanged},
    {IDC_PACKAGE_TYPE, IDC_PACKAGE_TYPE, CBN_SELCHANGE, &CJUXXVNDlg::OnPackageTypeChosen},
    {IDC_PROCESS_SHIPMENT, IDC_PROCESS_SHIPMENT, kClick, &CJUXXVNDlg::OnPrint},
    {ID_TOOLS_PRINT, ID_TOOLS_PRINT, kClick, &CJUXXVNDlg::OnPrintCommand},
    {IDC_COMMAND_HANDOFF, IDC_COMMAND_HANDOFF, kClick, &CJUXXVNDlg::OnInputCommand},
};

const CJUXXVNDlg::NotifyRoute CJUXXVNDlg::kNotifyRoutes[] = {
    {IDC_MAIL_CLASSES, IDC_MAIL_CLASSES, NM_CLICK, &CJUXXVNDlg::OnClassListClick},
    {IDC_MAIL_CLASSES, IDC_MAIL_CLASSES, NM_DBLCLK, &CJUXXVNDlg::OnClassListClick},
    {IDC_MAIL_CLASSES, IDC_MAIL_CLASSES, LVN_ITEMCHANGED, &CJUXXVNDlg::OnClassListItemChanged},
    {IDC_SERVICES, IDC_SERVICES, LVN_ITEMCHANGED, &CJUXXVNDlg::OnServicesItemChanged},
    {IDC_SERVICES, IDC_SERVICES, static_cast<UINT>(NM_CUSTOMDRAW), &CJUXXVNDlg::OnServicesCustomDraw},
    {0, 0xFFFF, TTN_NEEDTEXTA, &CJUXXVNDlg::OnToolTipText},
    {0, 0xFFFF, TTN_NEEDTEXTW, &CJUXXVNDlg::OnToolTipText},
};

bool CJUXXVNDlg::OnCommand(int id, int notifyCode, HWND control) {
    // Menus and accelerators come without a control; a button's click is BN_CLICKED.
    const bool click = control ? notifyCode == BN_CLICKED : notifyCode == 0 || notifyCode == 1;
    for (const CommandRoute& route : kCommandRoutes) {
        if (id < route.firstId || id > route.lastId) continue;
        if (route.code == kClick ? !click : !control || route.code != notifyCode) continue;
        (this->*route.handler)();
        return true;
    }
    return false;
}

bool CJUXXVNDlg::OnNotify(int id, NMHDR& header, LRESULT& result) {
    // By the dialog id of the window that sent it, as a tool tip is id 0.
    int from = header.hwndFrom ? GetDlgCtrlID(header.hwndFrom) : static_cast<int>(header.idFrom);
    for (const NotifyRoute& route : kNotifyRoutes) {
        if (from < route.firstId || from > route.lastId || header.code != route.code) continue;
        result = (this->*route.handler)(header);
        return true;
    }
    return false;
}

LRESULT CJUXXVNDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
    case WM_SYSCOMMAND:
        handled = OnSysCommand(wParam);
        return 0;
    case WM_PAINT:
        handled = OnPaintMinimised();
        return 0;
    case WM_QUERYDRAGICON:
        handled = true;
        return reinterpret_cast<LRESULT>(m_icon);
    case WM_CTLCOLORSTATIC: {
        HBRUSH brush = OnCtlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        handled = brush != nullptr;
        return reinterpret_cast<LRESULT>(brush);
    }
    case WM_MOVE:
        OnMove();
        return 0;  // the default handling goes on
    default:
        return 0;
    }
}
