/*
 * Reads window texts and finds child controls for the forms. GetItem remembers the handles it
 * finds in m_items, and the calls that take a control id go through it.
 */
#include "framework/Window.h"

namespace fw {

std::string Window::GetText() const {
    // Most texts fit a small buffer: one message instead of asking the length first.
    char shortText[256];
    const int read = GetWindowTextA(m_hwnd, shortText, sizeof shortText);
    // A read of 255 characters fills the buffer and may be cut, so 254 returns here while 255 goes
    // on to ask the length.
    if (read < static_cast<int>(sizeof shortText) - 1) return std::string(shortText, read > 0 ? read : 0);
    int length = GetWindowTextLengthA(m_hwnd);
    if (length <= 0) return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int copied = GetWindowTextA(m_hwnd, &text[0], length + 1);
    // The reported length may be larger than the real text, so the string is trimmed to what was
    // copied.
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

std::string Window::ReadStoredText(HWND window, int maxChars) {
    if (!window || maxChars <= 0) return std::string();
    std::wstring wide(static_cast<size_t>(maxChars) + 1, L'\0');
    int length = InternalGetWindowText(window, &wide[0], maxChars + 1);
    if (length <= 0) return std::string();
    // The first call only sizes the result: on a multi-byte code page the bytes can outnumber the
    // characters.
    int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0) WideCharToMultiByte(CP_ACP, 0, wide.data(), length, &text[0], bytes, nullptr, nullptr);
    return text;
}

HWND Window::GetItem(int id) const {
    // Only the window's own thread uses the kept handles; ids shared by
    // several children (-1) are looked up each time.
    if (!m_hwnd || id == -1 || id == 0xFFFF || GetWindowThreadProcessId(m_hwnd, nullptr) != GetCurrentThreadId())
        return GetDlgItem(m_hwnd, id);
    for (auto entry = m_items.begin(); entry != m_items.end(); ++entry) {
        if (entry->first != id) continue;
        const HWND item = entry->second;
        // A control may be gone, moved to another parent or renumbered, and Windows reuses
        // handles, so all three are checked.
        if (::IsWindow(item) && GetParent(item) == m_hwnd && GetDlgCtrlID(item) == id) return item;
        // Erasing invalidates the iterator, so the loop ends here and the lookup below stores a
        // fresh handle.
        m_items.erase(entry);
        break;
    }
    const HWND item = GetDlgItem(m_hwnd, id);
    // A miss is not kept, so a child created later is still found.
    if (item) m_items.emplace_back(id, item);
    return item;
}

std::string Window::GetItemText(int id) const {
    return Window(GetItem(id)).GetText();
}

RECT Window::GetClientRect() const {
    RECT rect = {};
    ::GetClientRect(m_hwnd, &rect);
    return rect;
}

RECT Window::GetWindowRect() const {
    RECT rect = {};
    ::GetWindowRect(m_hwnd, &rect);
    return rect;
}

}  // namespace fw
