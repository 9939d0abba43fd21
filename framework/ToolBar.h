#pragma once
// A tool bar of command buttons.
#include "framework/Window.h"

#include <commctrl.h>

namespace fw {

class ToolBar : public Window {
public:
    using Window::Window;

    // Creates the tool bar as a child of `parent` with the given control id.
    bool Create(HWND parent, int id, DWORD style = WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS);

    void SetButtonStructSize() const { Send(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON)); }
    bool AddButtons(const TBBUTTON* buttons, int count) const {
        return Send(TB_ADDBUTTONSA, count, reinterpret_cast<LPARAM>(buttons)) != 0;
    }
    int AddBitmap(int count, const TBADDBITMAP& bitmap) const {
        return static_cast<int>(Send(TB_ADDBITMAP, count, reinterpret_cast<LPARAM>(&bitmap)));
    }
    HIMAGELIST SetImageList(HIMAGELIST images) const {
        return reinterpret_cast<HIMAGELIST>(Send(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images)));
    }
    int GetButtonCount() const { return static_cast<int>(Send(TB_BUTTONCOUNT)); }
    // A button already in the state asked for is left alone: each change repaints it.
    bool EnableButton(int id, bool enable) const {
        if (Send(TB_COMMANDTOINDEX, id) >= 0 && IsButtonEnabled(id) == enable) return true;
        return Send(TB_ENABLEBUTTON, id, MAKELONG(enable, 0)) != 0;
    }
    bool IsButtonEnabled(int id) const { return Send(TB_ISBUTTONENABLED, id) != 0; }
    bool CheckButton(int id, bool checked) const { return Send(TB_CHECKBUTTON, id, MAKELONG(checked, 0)) != 0; }
    bool IsButtonChecked(int id) const { return Send(TB_ISBUTTONCHECKED, id) != 0; }
    bool HideButton(int id, bool hide) const { return Send(TB_HIDEBUTTON, id, MAKELONG(hide, 0)) != 0; }
    bool SetButtonSize(int width, int height) const { return Send(TB_SETBUTTONSIZE, 0, MAKELONG(width, height)) != 0; }
    bool SetBitmapSize(int width, int height) const { return Send(TB_SETBITMAPSIZE, 0, MAKELONG(width, height)) != 0; }
    void AutoSize() const { Send(TB_AUTOSIZE); }
};

}  // namespace fw
