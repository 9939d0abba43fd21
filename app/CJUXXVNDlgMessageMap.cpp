// The shipping screen's message map: which member handles which command,
// notification and window message.
#include "app/CJUXXVNDlg.h"
#include "foundation/DebugLog.h"
#include "framework/Format.h"
#include "framework/PushButtonDrawing.h"
#include "resources/MainDialogIds.h"

#include <climits>

// A click: a menu item, an accelerator, a button or a link label.
const int kClick = -1;

// One row of the command table. Both ids belong to the range, and a single control has the same id
// twice.
struct CJUXXVNDlg::CommandRoute {
    int firstId;
    int lastId;
    int code;  // kClick, or the control's notification code
    void (CJUXXVNDlg::*handler)();
};

// One row of the notification table. The ids are those of the sending window, and the handler's
// return value becomes the result of the notification.
struct CJUXXVNDlg::NotifyRoute {
    int firstId;
    int lastId;
    UINT code;
    LRESULT (CJUXXVNDlg::*handler)(NMHDR&);
};

// Searched from the top, and the first fitting row wins. The two ranges, pounds to ounces and
// length to height, rely on the order of the ids in the resource header: a new control numbered
// between them would be routed here as well. A menu item and a label may share one handler, as
// with OnSetupWeight.
const CJUXXVNDlg::CommandRoute CJUXXVNDlg::kCommandRoutes[] = {
    {IDC_SHIP_TO_LINK, IDC_SHIP_TO_LINK, kClick, &CJUXXVNDlg::OnEditAddress},
    {ID_TOOLS_EDIT_ADDRESS, ID_TOOLS_EDIT_ADDRESS, kClick, &CJUXXVNDlg::OnEditAddress},
    {IDC_WEIGHT_HANDOFF, IDC_WEIGHT_HANDOFF, kClick, &CJUXXVNDlg::OnScaleWeight},
    {IDC_LARGE_PACKAGE, IDC_LARGE_PACKAGE, kClick, &CJUXXVNDlg::OnShipmentFieldChanged},
    {IDC_NON_RECTANGULAR, IDC_NON_RECTANGULAR, kClick, &CJUXXVNDlg::OnShipmentFieldChanged},
    {IDC_POUNDS, IDC_OUNCES, EN_CHANGE, &CJUXXVNDlg::OnShipmentFieldChanged},
    {IDC_LENGTH, IDC_HEIGHT, EN_CHANGE, &CJUXXVNDlg::OnShipmentFieldChanged},
    {IDC_INSURED_VALUE, IDC_INSURED_VALUE, EN_CHANGE, &CJUXXVNDlg::OnInsuredValueChanged},
    {IDC_PACKAGE_TYPE, IDC_PACKAGE_TYPE, CBN_SELCHANGE, &CJUXXVNDlg::OnPackageTypeChange},
    {ID_SETUP_GENERAL, ID_SETUP_GENERAL, kClick, &CJUXXVNDlg::OnSetupGeneral},
    {ID_SETUP_WEIGHT, ID_SETUP_WEIGHT, kClick, &CJUXXVNDlg::OnSetupWeight},
    {IDC_WEIGHT_LABEL, IDC_WEIGHT_LABEL, kClick, &CJUXXVNDlg::OnSetupWeight},
    {ID_SETUP_RATING, ID_SETUP_RATING, kClick, &CJUXXVNDlg::OnSetupRating},
    {ID_SETUP_DOMESTIC, ID_SETUP_DOMESTIC, kClick, &CJUXXVNDlg::OnSetupDomestic},
    {ID_SETUP_INTERNATIONAL, ID_SETUP_INTERNATIONAL, kClick, &CJUXXVNDlg::OnSetupInternational},
    {ID_SETUP_CONSOLIDATOR, ID_SETUP_CONSOLIDATOR, kClick, &CJUXXVNDlg::OnSetupConsolidator},
    {ID_SETUP_SHIP_FROM, ID_SETUP_SHIP_FROM, kClick, &CJUXXVNDlg::OnSetupShipFrom},
    {ID_SETUP_INTEGRATION, ID_SETUP_INTEGRATION, kClick, &CJUXXVNDlg::OnSetupIntegration},
    {IDC_LOOKUP, IDC_LOOKUP, kClick, &CJUXXVNDlg::OnLookup},
    {IDC_SHIP_FROM_LINK, IDC_SHIP_FROM_LINK, kClick, &CJUXXVNDlg::OnSetupShipFrom},
    {IDC_DIMS_LABEL, IDC_DIMS_LABEL, kClick, &CJUXXVNDlg::OnSetupPackageTypes},
    {IDC_INSURANCE_LABEL, IDC_INSURANCE_LABEL, kClick, &CJUXXVNDlg::OnSetupInsurance},
    {IDC_MAIL_CLASS_LINK, IDC_MAIL_CLASS_LINK, kClick, &CJUXXVNDlg::OnSelectMailClasses},
    {IDC_SERVICES_LABEL, IDC_SERVICES_LABEL, kClick, &CJUXXVNDlg::OnSelectSpecialServices},
    {ID_POSTAGE_BUY, ID_POSTAGE_BUY, kClick, &CJUXXVNDlg::OnBuyPostage},
    {ID_TOOLS_SET_DATE, ID_TOOLS_SET_DATE, kClick, &CJUXXVNDlg::OnSetDate},
    {ID_TOOLS_CUSTOMS, ID_TOOLS_CUSTOMS, kClick, &CJUXXVNDlg::OnCustomsInformation},
    {ID_TOOLS_CLEAR_ADDRESS, ID_TOOLS_CLEAR_ADDRESS, kClick, &CJUXXVNDlg::OnClearAddress},
    {ID_FILE_EXIT, ID_FILE_EXIT, kClick, &CJUXXVNDlg::OnExit},
    {ID_HELP_ABOUT, ID_HELP_ABOUT, kClick, &CJUXXVNDlg::OnAbout},
    {ID_HELP_WEBSITE, ID_HELP_WEBSITE, kClick, &CJUXXVNDlg::OnWebsite},
    {ID_HELP_FEEDBACK, ID_HELP_FEEDBACK, kClick, &CJUXXVNDlg::OnFeedback},
    {ID_HELP_SUPPORT, ID_HELP_SUPPORT, kClick, &CJUXXVNDlg::OnSupport},
    {ID_POSTAGE_REFUND, ID_POSTAGE_REFUND, kClick, &CJUXXVNDlg::OnRequestRefund},
    {ID_TOOLS_SCAN_FORM, ID_TOOLS_SCAN_FORM, kClick, &CJUXXVNDlg::OnCreateScanForm},
    {IDC_PROCESS_SHIPMENT, IDC_PROCESS_SHIPMENT, kClick, &CJUXXVNDlg::OnPrint},
    {ID_TOOLS_PRINT, ID_TOOLS_PRINT, kClick, &CJUXXVNDlg::OnPrintCommand},
    {IDC_COMMAND_HANDOFF, IDC_COMMAND_HANDOFF, kClick, &CJUXXVNDlg::OnInputCommand},
};

// The display and tool tip requests are listed in both their A and W forms, because the control
// decides which one it sends. The tool tip rows take any id from 0 to 0xFFFF, so they must stay
// after rows for a particular control that use the same code.
const CJUXXVNDlg::NotifyRoute CJUXXVNDlg::kNotifyRoutes[] = {
    {IDC_MAIL_CLASSES, IDC_MAIL_CLASSES, NM_CLICK, &CJUXXVNDlg::OnClassListClick},
    {IDC_MAIL_CLASSES, IDC_MAIL_CLASSES, NM_DBLCLK, &CJUXXVNDlg::OnClassListClick},
    {IDC_MAIL_CLASSES, IDC_MAIL_CLASSES, LVN_ITEMCHANGED, &CJUXXVNDlg::OnClassListItemChanged},
    {IDC_MAIL_CLASSES, IDC_MAIL_CLASSES, LVN_GETDISPINFOA, &CJUXXVNDlg::OnClassListDisplayInfo},
    {IDC_MAIL_CLASSES, IDC_MAIL_CLASSES, LVN_GETDISPINFOW, &CJUXXVNDlg::OnClassListDisplayInfo},
    {IDC_SERVICES, IDC_SERVICES, LVN_ITEMCHANGED, &CJUXXVNDlg::OnServicesItemChanged},
    {IDC_SERVICES, IDC_SERVICES, static_cast<UINT>(NM_CUSTOMDRAW), &CJUXXVNDlg::OnServicesCustomDraw},
    {0, 0xFFFF, TTN_NEEDTEXTA, &CJUXXVNDlg::OnToolTipText},
    {0, 0xFFFF, TTN_NEEDTEXTW, &CJUXXVNDlg::OnToolTipText},
};

// Finds the first fitting route and calls its handler. True means the command is finished, which
// includes one held off by a print; false leaves it to the caller.
bool CJUXXVNDlg::OnCommand(int id, int notifyCode, HWND control) {
    // Menus and accelerators come without a control; a button's click is BN_CLICKED.
    const bool click = control ? notifyCode == BN_CLICKED : notifyCode == 0 || notifyCode == 1;
    for (const CommandRoute& route : kCommandRoutes) {
        if (id < route.firstId || id > route.lastId) continue;
        // A click row needs a click; any other row needs a control and its exact code. The control
        // test matters because an accelerator comes with code 1, the same number as CBN_SELCHANGE,
        // and would otherwise pass for a changed selection.
        if (route.code == kClick ? !click : !control || route.code != notifyCode) continue;
        // Asked by handler and not by id, so a command is held off alike from the menu, a label or
        // a button.
        if (IsHeldOffByPrint(route.handler)) {
            WriteDebugLog(fw::Format("CJUXXVNDlg::OnCommand - command %d held off: a print is running", id).c_str());
            // Reported as handled, so the command is dropped and not kept for later.
            return true;
        }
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
        // The result is written only when a route fits; without one the caller's value stays.
        result = (this->*route.handler)(header);
        return true;
    }
    return false;
}

// The return value counts only when handled is true. A case that doesn't set handled leaves it as
// the caller passed it.
LRESULT CJUXXVNDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
    case WM_SYSCOMMAND:
        handled = OnSysCommand(wParam);
        return 0;
    case WM_PAINT:
        // OnPaintMinimised says whether it did the painting; if not, the default handling has to,
        // as the window would otherwise stay invalid and be asked to paint again.
        handled = OnPaintMinimised();
        return 0;
    case WM_QUERYDRAGICON:
        handled = true;
        // Windows asks for this icon when a minimised window is dragged and its class has none.
        return reinterpret_cast<LRESULT>(m_icon);
    case WM_CTLCOLORSTATIC: {
        // The message brings the device context in wParam and the static control's window in
        // lParam.
        HBRUSH brush = OnCtlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        // No brush means the control keeps its default colours.
        handled = brush != nullptr;
        return reinterpret_cast<LRESULT>(brush);
    }
    case WM_MOVE:
        OnMove();
        return 0;  // the default handling goes on
    case WM_DRAWITEM:
        // Process Shipment keeps its whole text while disabled.
        if (wParam != IDC_PROCESS_SHIPMENT) return 0;
        // For WM_DRAWITEM, lParam points to the structure with the button's state, rectangle and
        // device context, valid during this message.
        fw::DrawPushButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        handled = true;
        return TRUE;
    default:
        return 0;
    }
}
