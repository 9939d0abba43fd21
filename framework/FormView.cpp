/*
 * Places a dialog template as a scrolling child form where a placeholder control sits in another
 * window. CreateAt makes the form and measures the template; that full extent, set against the
 * client area, gives the range of both scroll bars. Scroll bar, wheel and focus events each work
 * out a new position and hand it to ScrollTo, which moves the controls and records it. OK and
 * Cancel go on to the parent window.
 */
#include "framework/FormView.h"

#include <algorithm>

namespace fw {
namespace {

// The size a dialog template declares, in dialog units.
SIZE TemplateSize(HINSTANCE instance, int templateId) {
    // Stays 0 by 0 when the template is not found or cannot be loaded.
    SIZE size = {};
    HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(templateId), MAKEINTRESOURCEA(5) /* RT_DIALOG */);
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    const auto* bytes = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    if (!bytes) return size;
    const auto* words = reinterpret_cast<const WORD*>(bytes);
    // The extended header opens with version 1 and signature 0xFFFF. The bytes before cx are
    // 2+2+4+4+4+2+2+2 = 22 there, and 4+4+2+2+2 = 14 in the plain header.
    const bool extended = words[0] == 1 && words[1] == 0xFFFF;
    // DLGTEMPLATEEX: version, signature, help id, extended style, style, count, x, y, cx, cy.
    // DLGTEMPLATE: style, extended style, count, x, y, cx, cy.
    const auto* cxcy = reinterpret_cast<const short*>(bytes + (extended ? 22 : 14));
    size.cx = cxcy[0];
    size.cy = cxcy[1];
    return size;
}

// The outer max matters when the content is smaller than the client area: last is then negative
// and the position becomes 0.
int Clamp(int position, int last) { return std::max(0, std::min(position, last)); }

// A control telling its parent that it took the focus.
bool IsFocusNotice(HWND control, int code) {
    // The class must be known first, because notification codes overlap: 3 is CBN_SETFOCUS from a
    // combo box but LBN_SELCANCEL from a list box.
    char name[16] = {};
    GetClassNameA(control, name, sizeof name);
    if (!lstrcmpiA(name, "Edit")) return code == EN_SETFOCUS;
    if (!lstrcmpiA(name, "ComboBox")) return code == CBN_SETFOCUS;
    if (!lstrcmpiA(name, "ListBox")) return code == LBN_SETFOCUS;
    if (!lstrcmpiA(name, "Button")) return code == BN_SETFOCUS;
    return false;
}

}  // namespace

// The instance is kept here as well, since the base's copy is private and TemplateSize must search
// the same module. The parent stays null until CreateAt supplies it.
FormView::FormView(int templateId, HINSTANCE instance)
    : Dialog(templateId, nullptr, instance), m_instance(instance ? instance : GetModuleHandleA(nullptr)) {}

FormView::~FormView() = default;

bool FormView::CreateAt(HWND placeholder) {
    HWND parent = GetParent(placeholder);
    if (!parent) return false;
    SetParentWindow(parent);
    if (!Create()) return false;

    RECT place = {};
    ::GetWindowRect(placeholder, &place);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    // The style changes made here show in the frame only after the SWP_FRAMECHANGED below.
    // WS_EX_CONTROLPARENT lets Tab move into the form's own controls.
    SetWindowLongA(m_hwnd, GWL_STYLE, GetWindowLongA(m_hwnd, GWL_STYLE) | WS_BORDER);
    SetWindowLongA(m_hwnd, GWL_EXSTYLE, GetWindowLongA(m_hwnd, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
    // Inserting the form right after the placeholder in the Z order also gives it that place in
    // the parent's tab order.
    SetWindowPos(m_hwnd, placeholder, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOACTIVATE | SWP_FRAMECHANGED);

    // Dialog units depend on the form's font, so the conversion to pixels needs the created
    // window. The extent must be set before UpdateBars uses it.
    const SIZE units = TemplateSize(m_instance, GetTemplateId());
    RECT extent = {0, 0, units.cx, units.cy};
    MapDialogRect(m_hwnd, &extent);
    m_extent = {extent.right, extent.bottom};
    UpdateBars();
    ShowWindow(m_hwnd, SW_SHOWNA);
    OnInitialUpdate();
    return true;
}

void FormView::UpdateBars() {
    // Showing one bar narrows the client area, which may call for the other.
    for (int pass = 0; pass < 2; ++pass) {
        const RECT client = GetClientRect();
        // A larger client area lowers the last valid position, so the old one is pulled back
        // before the bars are set.
        ScrollTo(Clamp(m_position.x, m_extent.cx - client.right), Clamp(m_position.y, m_extent.cy - client.bottom));
        SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS};
        // The range is inclusive. With an extent of 300 and a page of 100, nMax is 299 and the bar
        // stops at 299 - 100 + 1 = 200, the same last position Clamp gets. A page that covers the
        // whole range hides the bar.
        info.nMax = m_extent.cx - 1;
        info.nPage = static_cast<UINT>(std::max<LONG>(client.right, 0));
        info.nPos = m_position.x;
        SetScrollInfo(m_hwnd, SB_HORZ, &info, TRUE);
        info.nMax = m_extent.cy - 1;
        info.nPage = static_cast<UINT>(std::max<LONG>(client.bottom, 0));
        info.nPos = m_position.y;
        SetScrollInfo(m_hwnd, SB_VERT, &info, TRUE);
    }
}

// Does no clamping of its own; the callers here pass positions already in range. Going from 0 to
// 30 gives a shift of -30, so a control at 50 moves to 20.
void FormView::ScrollTo(int x, int y) {
    if (x == m_position.x && y == m_position.y) return;
    // The controls are moved one by one: scrolling the window's picture with
    // its children moves nothing while the form is hidden.
    const int dx = m_position.x - x, dy = m_position.y - y;
    int count = 0;
    for (HWND child = GetWindow(m_hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) ++count;
    HDWP moves = BeginDeferWindowPos(count);
    for (HWND child = GetWindow(m_hwnd, GW_CHILD); child && moves; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT rect = {};
        ::GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&rect), 2);
        // A null result means the batch has failed; the loop then stops and EndDeferWindowPos must
        // not be called.
        moves = DeferWindowPos(moves, child, nullptr, rect.left + dx, rect.top + dy, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (moves) EndDeferWindowPos(moves);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    m_position = {x, y};
    SetScrollPos(m_hwnd, SB_HORZ, x, TRUE);
    SetScrollPos(m_hwnd, SB_VERT, y, TRUE);
}

void FormView::ScrollIntoView(HWND control) {
    if (!control || !IsChild(m_hwnd, control)) return;
    while (GetParent(control) != m_hwnd) control = GetParent(control);  // the edit inside a combo box
    RECT rect = {};
    ::GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&rect), 2);
    const RECT client = GetClientRect();
    int x = m_position.x, y = m_position.y;
    // Client coordinates already include the current scroll, so the overshoot is simply added: a
    // bottom edge at 220 in a client height of 200 scrolls 20 further down.
    if (rect.right > client.right) x += rect.right - client.right;
    if (rect.left < 0) x += rect.left;
    if (rect.bottom > client.bottom) y += rect.bottom - client.bottom;
    if (rect.top < 0) y += rect.top;
    ScrollTo(Clamp(x, m_extent.cx - client.right), Clamp(y, m_extent.cy - client.bottom));
}

int FormView::NewPosition(int bar, int request, int position) const {
    // Eight dialog units are one character height down and two average character widths across, so
    // a line step follows the form's font.
    RECT line = {0, 0, 8, 8};
    MapDialogRect(m_hwnd, &line);
    const RECT client = GetClientRect();
    const int step = bar == SB_VERT ? line.bottom : line.right;
    const int page = bar == SB_VERT ? client.bottom : client.right;
    const int last = (bar == SB_VERT ? m_extent.cy : m_extent.cx) - page;
    // The SB_LINEUP group has the same values as SB_LINELEFT and its companions, so one switch
    // serves both bars.
    switch (request) {
    case SB_LINEUP: return Clamp(position - step, last);
    case SB_LINEDOWN: return Clamp(position + step, last);
    case SB_PAGEUP: return Clamp(position - page, last);
    case SB_PAGEDOWN: return Clamp(position + page, last);
    case SB_TOP: return 0;
    case SB_BOTTOM: return Clamp(last, last);
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The scroll message carries only 16 bits of the thumb position; nTrackPos gives all 32.
        SCROLLINFO info = {sizeof info, SIF_TRACKPOS};
        GetScrollInfo(m_hwnd, bar, &info);
        return Clamp(info.nTrackPos, last);
    }
    default: return position;
    }
}

bool FormView::OnCommand(int id, int notifyCode, HWND control) {
    if (control && IsFocusNotice(control, notifyCode)) ScrollIntoView(control);
    // False even after scrolling, so that Dialog::Route still passes IDOK and IDCANCEL to OnOK and
    // OnCancel.
    return false;
}

// Acts as a click on the parent's own OK button. The base handler would end this form alone and
// destroy its window.
void FormView::OnOK() {
    HWND parent = GetParent(m_hwnd);
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(parent, IDOK)));
}

void FormView::OnCancel() {
    HWND parent = GetParent(m_hwnd);
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(parent, IDCANCEL)));
}

LRESULT FormView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
    case WM_VSCROLL:
        ScrollTo(m_position.x, NewPosition(SB_VERT, LOWORD(wParam), m_position.y));
        handled = true;
        return 0;
    case WM_HSCROLL:
        ScrollTo(NewPosition(SB_HORZ, LOWORD(wParam), m_position.x), m_position.y);
        handled = true;
        return 0;
    case WM_MOUSEWHEEL: {
        // Three lines a notch, as the system's lists scroll.
        const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        // A delta of -240 is two notches, so six SB_LINEDOWN steps. They are added up first, each
        // one clamped, and the controls move once.
        int y = m_position.y;
        for (int i = 0; i < 3 * (notches < 0 ? -notches : notches); ++i)
            y = NewPosition(SB_VERT, notches < 0 ? SB_LINEDOWN : SB_LINEUP, y);
        ScrollTo(m_position.x, y);
        handled = true;
        return 0;
    }
    case WM_SIZE:
        // Creating and placing the form can send WM_SIZE before the extent is measured; a zero
        // extent skips those. The message is left unhandled, so default processing goes on.
        if (m_extent.cx > 0) UpdateBars();
        return 0;
    default:
        return 0;
    }
}

}  // namespace fw
