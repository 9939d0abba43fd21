/*
 * Creates a tip window and registers tools with it: controls known by their handle, or rectangles
 * in the parent's client area. The control finds a tool by parent and id together, so Create has
 * to run before tools are added, and a later update or read must name the same control. A tip's
 * text is either handed over or asked of the parent when needed.
 */
#include "framework/ToolTip.h"

#include <vector>

namespace fw {
namespace {

// The smallest TOOLINFO every comctl32 version takes. The tools are not
// subclassed: the form relays their mouse messages (RelayEvent), so the
// controls' other messages pay nothing for their tips.
TTTOOLINFOA ToolFor(HWND parent, HWND control, const std::string* text) {
    TTTOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = parent;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text ? const_cast<char*>(text->c_str()) : nullptr;
    return tool;
}

}  // namespace

bool ToolTip::Create(HWND parent, DWORD style) {
    m_parent = parent;
    // For a popup style the parent becomes the owner, and the system destroys the tip window along
    // with it.
    m_hwnd = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, style, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    return m_hwnd != nullptr;
}

bool ToolTip::AddTool(HWND control, const std::string& text) const {
    TTTOOLINFOA tool = ToolFor(m_parent, control, &text);
    return Send(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
}

bool ToolTip::AddCallbackTool(HWND control) const {
    TTTOOLINFOA tool = ToolFor(m_parent, control, nullptr);
    tool.lpszText = LPSTR_TEXTCALLBACKA;
    return Send(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
}

void ToolTip::RelayEvent(const MSG& message) const {
    // Client and non-client mouse messages lie in two separate ranges; keys, timers and the rest
    // are dropped here without a message being sent.
    const bool mouse = (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST) ||
                       (message.message >= WM_NCMOUSEMOVE && message.message <= WM_NCMBUTTONDBLCLK);
    if (!mouse || !m_hwnd) return;
    MSG copy = message;
    Send(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&copy));
}

bool ToolTip::AddCallbackArea(UINT_PTR id, const RECT& area) const {
    TTTOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    // Without TTF_IDISHWND the id is a plain number, and the rectangle, in the parent's client
    // coordinates, bounds the tool.
    tool.uFlags = 0;
    tool.hwnd = m_parent;
    tool.uId = id;
    tool.rect = area;
    tool.lpszText = LPSTR_TEXTCALLBACKA;
    return Send(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
}

void ToolTip::UpdateTipText(HWND control, const std::string& text) const {
    TTTOOLINFOA tool = ToolFor(m_parent, control, &text);
    Send(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
}

std::string ToolTip::GetToolText(HWND control) const {
    // The zero fill makes the result empty when the control writes nothing.
    std::vector<char> buffer(1024, '\0');  // the message gives no size; tips stay short
    TTTOOLINFOA tool = ToolFor(m_parent, control, nullptr);
    tool.lpszText = buffer.data();
    Send(TTM_GETTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
    return std::string(buffer.data());
}

}  // namespace fw
