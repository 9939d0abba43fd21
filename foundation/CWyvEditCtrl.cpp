#include "foundation/CWyvEditCtrl.h"

void CWyvEditCtrl::OnLButtonDblClk() {
    if (m_dialog) m_dialog->EditShipToAddress();
}

LRESULT CWyvEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    if (message == WM_LBUTTONDBLCLK) OnLButtonDblClk();
    return 0;  // the edit control's own handling follows
}
