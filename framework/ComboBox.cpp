/*
 * Reads item texts out of a combo box and uses them to widen its dropped list, never to narrow it.
 */
#include "framework/ComboBox.h"

#include "framework/TextWidth.h"

namespace fw {

std::string ComboBox::GetItemText(int index) const {
    LRESULT length = Send(CB_GETLBTEXTLEN, index);
    if (length == CB_ERR || length <= 0) return std::string();
    // CB_GETLBTEXTLEN leaves out the terminating null that CB_GETLBTEXT writes: a four-letter item
    // needs 5 bytes here and is cut back to 4 below.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    LRESULT copied = Send(CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(copied == CB_ERR ? 0 : static_cast<size_t>(copied));
    return text;
}

void ComboBox::FitDroppedWidthToItems() const {
    const int widest = WidestText(m_hwnd, GetCount(), [this](int i) { return GetItemText(i); });
    // Room for the item margins and a vertical scroll bar.
    const int needed = widest + 8 + GetSystemMetrics(SM_CXVSCROLL);
    if (needed > Send(CB_GETDROPPEDWIDTH)) Send(CB_SETDROPPEDWIDTH, needed);
}

}  // namespace fw
