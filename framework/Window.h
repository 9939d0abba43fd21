#pragma once
// A window handle with the few calls the forms make on it. Holds no
// ownership: destroying the window is the owner's business.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace fw {

class Window {
public:
    Window() = default;
    explicit Window(HWND handle) : m_hwnd(handle) {}
    virtual ~Window() = default;

    HWND Handle() const { return m_hwnd; }
    operator HWND() const { return m_hwnd; }
    void Attach(HWND handle) {
        m_hwnd = handle;
        m_items.clear();
    }
    bool IsWindow() const { return m_hwnd && ::IsWindow(m_hwnd); }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageA(m_hwnd, message, wParam, lParam);
    }
    bool Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return PostMessageA(m_hwnd, message, wParam, lParam) != FALSE;
    }

    std::string GetText() const;
    // The text the system keeps for a window, at most `maxChars` characters,
    // read without sending it a message: callable from any thread, also while
    // the window's own thread is busy or waiting.
    static std::string ReadStoredText(HWND window, int maxChars);
    bool SetText(const std::string& text) const { return SetWindowTextA(m_hwnd, text.c_str()) != FALSE; }

    bool Show(int command = SW_SHOW) const { return ShowWindow(m_hwnd, command) != FALSE; }
    bool IsVisible() const { return IsWindowVisible(m_hwnd) != FALSE; }
    bool Enable(bool enable = true) const { return EnableWindow(m_hwnd, enable) != FALSE; }
    bool IsEnabled() const { return IsWindowEnabled(m_hwnd) != FALSE; }
    HWND SetFocus() const { return ::SetFocus(m_hwnd); }
    bool Move(int x, int y, int width, int height, bool repaint = true) const {
        return MoveWindow(m_hwnd, x, y, width, height, repaint) != FALSE;
    }
    RECT GetClientRect() const;
    RECT GetWindowRect() const;
    bool Invalidate(bool erase = true) const { return InvalidateRect(m_hwnd, nullptr, erase) != FALSE; }
    void SetFont(HFONT font, bool redraw = true) const { Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw); }
    HFONT GetFont() const { return reinterpret_cast<HFONT>(Send(WM_GETFONT)); }
    bool Destroy() const { return DestroyWindow(m_hwnd) != FALSE; }
    UINT_PTR SetTimer(UINT_PTR id, UINT milliseconds) const { return ::SetTimer(m_hwnd, id, milliseconds, nullptr); }
    bool KillTimer(UINT_PTR id) const { return ::KillTimer(m_hwnd, id) != FALSE; }

    // Child controls by their dialog id. Under Wine each GetDlgItem asks the
    // server for the child list, so the window's own thread keeps the handles
    // it found, checked on each use.
    HWND GetItem(int id) const;
    std::string GetItemText(int id) const;
    bool SetItemText(int id, const std::string& text) const {
        return SendMessageA(GetItem(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())) != FALSE;
    }
    // For a control whose changes nothing listens to: a text it already shows is
    // not written again, which would cost a repaint.
    bool ShowItemText(int id, const std::string& text) const {
        return GetItemText(id) == text || SetItemText(id, text);
    }
    bool IsItemChecked(int id) const { return SendMessageA(GetItem(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    bool CheckItem(int id, bool checked) const {
        SendMessageA(GetItem(id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
        return true;  // as CheckDlgButton answers
    }
    // Answers whether the control was disabled before, as EnableWindow does; a
    // control already in the state asked for is left alone.
    bool EnableItem(int id, bool enable) const {
        HWND item = GetItem(id);
        if (item && (IsWindowEnabled(item) != FALSE) == enable) return !enable;
        return EnableWindow(item, enable) != FALSE;
    }
    bool ShowItem(int id, int command) const { return ShowWindow(GetItem(id), command) != FALSE; }

protected:
    HWND m_hwnd = nullptr;

private:
    mutable std::vector<std::pair<int, HWND>> m_items;
};

}  // namespace fw
