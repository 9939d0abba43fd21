#pragma once
// A tool-tip window holding tips for controls of one parent. It sees the
// mouse only through RelayEvent.
#include "framework/Window.h"

#include <commctrl.h>

namespace fw {

class ToolTip : public Window {
public:
    using Window::Window;

    bool Create(HWND parent, DWORD style = WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX);
    // The tip for a control, found by its handle.
    bool AddTool(HWND control, const std::string& text) const;
    // A tip whose text the parent answers with TTN_GETDISPINFO when it shows.
    bool AddCallbackTool(HWND control) const;
    // The same for an area of the parent's client, named by `id` (a disabled
    // control gets no mouse messages; its area in the parent does).
    bool AddCallbackArea(UINT_PTR id, const RECT& area) const;
    void UpdateTipText(HWND control, const std::string& text) const;
    std::string GetToolText(HWND control) const;
    int GetToolCount() const { return static_cast<int>(Send(TTM_GETTOOLCOUNT)); }
    void Activate(bool active) const { Send(TTM_ACTIVATE, active); }
    // A queued mouse message of the parent or one of its controls, for the
    // tip to show and hide by (the parent's PreTranslateMessage hands them over).
    void RelayEvent(const MSG& message) const;
    void SetMaxTipWidth(int width) const { Send(TTM_SETMAXTIPWIDTH, 0, width); }
    void SetDelayTime(DWORD which, int milliseconds) const { Send(TTM_SETDELAYTIME, which, MAKELONG(milliseconds, 0)); }

private:
    HWND m_parent = nullptr;
};

}  // namespace fw
