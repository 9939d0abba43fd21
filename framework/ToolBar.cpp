/*
 * Creates the system's tool bar control and readies it for buttons.
 */
#include "framework/ToolBar.h"

namespace fw {

bool ToolBar::Create(HWND parent, int id, DWORD style) {
    m_hwnd = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, style, 0, 0, 0, 0, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    // The control must know the TBBUTTON size before it is given bitmaps or buttons.
    if (m_hwnd) SetButtonStructSize();
    return m_hwnd != nullptr;
}

}  // namespace fw
