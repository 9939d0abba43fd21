// Tool tips of the controls and the tool bar, answered when they show.
#include "app/CJUXXVNDlg.h"
#include "app/MainDialogToolTips.h"
#include "resources/MainDialogIds.h"

#include <cstring>

// Registers the dialog's controls for tool tips and supplies the text when one is about to show.
// EnableToolTips adds each child window except the tool bar, plus one area, all by callback.
// OnToolTipText then works out the control's ID, gathers the screen state the text depends on and
// answers in the ANSI or wide form that was asked for.
void CJUXXVNDlg::EnableToolTips() {
    if (!m_toolTip.Create(m_hwnd)) return;
    m_toolTip.SetMaxTipWidth(32767);
    for (HWND child = GetWindow(m_hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (child != m_toolBar.Handle()) m_toolTip.AddCallbackTool(child);
    // Disabled, Process Shipment gets no mouse messages; its area in the dialog does.
    RECT area = fw::Window(GetItem(IDC_PROCESS_SHIPMENT)).GetWindowRect();
    MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&area), 2);
    m_toolTip.AddCallbackArea(IDC_PROCESS_SHIPMENT, area);
    m_toolTip.Activate(true);
}

LRESULT CJUXXVNDlg::OnToolTipText(NMHDR& header) {
    auto& ansi = reinterpret_cast<NMTTDISPINFOA&>(header);
    auto& wide = reinterpret_cast<NMTTDISPINFOW&>(header);
    const bool isWide = header.code == TTN_NEEDTEXTW;
    UINT_PTR id = header.idFrom;
    // With this flag idFrom is a window handle, which is turned into the control's ID; otherwise
    // it already is the ID.
    if ((isWide ? wide.uFlags : ansi.uFlags) & TTF_IDISHWND)
        id = static_cast<UINT_PTR>(GetDlgCtrlID(reinterpret_cast<HWND>(id)));
    MainDialogTipState state;
    state.processShipmentEnabled = fw::Window(GetItem(IDC_PROCESS_SHIPMENT)).IsEnabled();
    state.largePackage = IsItemChecked(IDC_LARGE_PACKAGE);
    state.anyDimensionZero = AnyDimensionZero();
    std::string tip = MainDialogToolTip(static_cast<int>(id), state);
    // Tips up to 79 characters fit the notification's own buffer.
    lstrcpynA(m_toolTipText, tip.c_str(), sizeof m_toolTipText);
    if (isWide) {
        // Static because the tool tip reads the text after this method has returned.
        static wchar_t longTip[sizeof m_toolTipText];  // interface thread only
        // 79 characters and the terminator just fill szText; a tip of 80 goes to the longer
        // buffer.
        wchar_t* target = tip.size() < 80 ? wide.szText : longTip;
        int size = tip.size() < 80 ? 80 : static_cast<int>(sizeof m_toolTipText);
        MultiByteToWideChar(CP_ACP, 0, m_toolTipText, -1, target, size);
        wide.lpszText = target;
        wide.hinst = nullptr;
        return 0;
    }
    if (tip.size() < 80) {
        lstrcpynA(ansi.szText, m_toolTipText, sizeof ansi.szText);
        ansi.lpszText = ansi.szText;
    } else {
        // Points at the member, not at the local tip, which is gone once the method returns.
        ansi.lpszText = m_toolTipText;
    }
    ansi.hinst = nullptr;
    return 0;
}
