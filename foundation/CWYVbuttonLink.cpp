/*
 * Draws three texts side by side on an owner-drawn button and treats the middle one as a link.
 * Creation stores the texts, makes the button, measures each part and fixes the text origin and
 * link rectangle. Drawing, clicks and the cursor all use those stored values, so fonts and
 * alignment belong before creation. The button's own messages come back reflected to WindowProc,
 * which posts a command to the parent when the link is clicked.
 */
#include "foundation/CWYVbuttonLink.h"

namespace {

// The font description is taken by value, so setting the underline leaves the caller's copy
// unchanged.
HFONT MakeFont(LOGFONTA font, bool underline) {
    font.lfUnderline = underline ? TRUE : FALSE;
    return CreateFontIndirectA(&font);
}

LOGFONTA DefaultLinkFont() {
    LOGFONTA font = {};
    // A negative height asks for the character height without internal leading, not the full cell
    // height.
    font.lfHeight = -11;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(font.lfFaceName, "Microsoft Sans Serif", LF_FACESIZE);
    return font;
}

SIZE TextSize(HDC dc, HFONT font, const std::string& text) {
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    // The earlier font goes back in, as a font still selected into a DC must not be deleted.
    SelectObject(dc, old);
    return size;
}

}  // namespace

CWYVbuttonLink::Layout CWYVbuttonLink::LayoutInRect(int alignment, SIZE area, SIZE prefix, SIZE link, SIZE suffix) {
    // Example: widths 30, 50 and 20 make 100. Centred in an area 200 by 20 with a link 12 high,
    // the origin is (50, 4) and the link covers x 80 to 130 and y 4 to 16. Texts wider than the
    // area start at a negative x when centred or right-aligned.
    int total = prefix.cx + link.cx + suffix.cx;
    Layout layout = {};
    layout.origin.x = alignment == AlignCenter ? (area.cx - total) / 2 : alignment == AlignRight ? area.cx - total : 0;
    layout.origin.y = (area.cy - link.cy) / 2;
    layout.link = {layout.origin.x + prefix.cx, layout.origin.y, layout.origin.x + prefix.cx + link.cx,
                   layout.origin.y + link.cy};
    return layout;
}

bool CWYVbuttonLink::IsInsideLink(const RECT& link, POINT point) {
    // For a link from x 80 to 130, 81 to 129 count as inside. The all-zero rectangle held before
    // creation contains no point.
    return link.left < point.x && point.x < link.right && link.top < point.y && point.y < link.bottom;
}

// The fonts exist from construction on, so creation can measure without a call to SetLinkFont. The
// system cursor is shared, so the destructor does not free it.
CWYVbuttonLink::CWYVbuttonLink() : m_hand(LoadCursor(nullptr, IDC_HAND)) {
    LOGFONTA font = DefaultLinkFont();
    ReplaceFonts(MakeFont(font, false), MakeFont(font, true));
}

CWYVbuttonLink::~CWYVbuttonLink() {
    if (IsWindow()) DestroyWindow(m_hwnd);
    ReplaceFonts(nullptr, nullptr);
}

// The object owns both fonts: the old pair is deleted before the new one is kept, and a pair of
// nulls just frees them.
void CWYVbuttonLink::ReplaceFonts(HFONT plain, HFONT link) {
    if (m_plainFont) DeleteObject(m_plainFont);
    if (m_linkFont) DeleteObject(m_linkFont);
    m_plainFont = plain;
    m_linkFont = link;
}

void CWYVbuttonLink::SetLinkFont(HFONT font) {
    LOGFONTA logFont = {};
    // A null handle, or one that GetObjectA cannot describe, leaves the current fonts in place.
    // The caller keeps ownership of the font, since only its description is used.
    if (!font || !GetObjectA(font, sizeof logFont, &logFont)) return;
    ReplaceFonts(MakeFont(logFont, false), MakeFont(logFont, true));
}

bool CWYVbuttonLink::CreateButton(const std::string& link, DWORD style, const RECT& rect, HWND parent, int id) {
    HWND button = CreateWindowExA(0, "BUTTON", link.c_str(), style | WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rect.left,
                                  rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    if (!button) return false;
    if (!Subclass(button)) {
        DestroyWindow(button);
        return false;
    }
    return true;
}

// Needs the window for its DC, so it runs after CreateButton. Each part is measured in the font
// DrawItem uses for it, which keeps the link rectangle on the drawn text.
void CWYVbuttonLink::Measure() {
    HDC dc = GetDC(m_hwnd);
    m_prefixSize = TextSize(dc, m_plainFont, m_prefix);
    m_linkSize = TextSize(dc, m_linkFont, m_link);
    m_suffixSize = TextSize(dc, m_plainFont, m_suffix);
    ReleaseDC(m_hwnd, dc);
}

bool CWYVbuttonLink::CreateParts(const std::string& prefix, const std::string& link, const std::string& suffix,
                                 DWORD style, const RECT& rect, HWND parent, int id, int inRect) {
    m_inRect = inRect;
    m_id = id;
    m_prefix = prefix;
    m_link = link;
    m_suffix = suffix;
    if (!CreateButton(link, style, rect, parent, id)) return false;
    Measure();
    return true;
}

bool CWYVbuttonLink::CreateAutoSize(const std::string& prefix, const std::string& link, const std::string& suffix,
                                    DWORD style, const RECT& rect, HWND parent, int id) {
    if (!CreateParts(prefix, link, suffix, style, rect, parent, id, 0)) return false;
    m_origin = {0, 0};
    // The button is shrunk to the texts, so they start at its corner: a prefix 30 wide and a link
    // 50 wide put the link at x 30 to 80.
    m_linkRect = {m_prefixSize.cx, 0, m_prefixSize.cx + m_linkSize.cx, m_linkSize.cy};
    int width = m_prefixSize.cx + m_linkSize.cx + m_suffixSize.cx;
    int x = m_center ? (rect.right - width) / 2 : rect.left;
    Move(x, rect.top, width, m_linkSize.cy);
    return true;
}

bool CWYVbuttonLink::CreateInRect(const std::string& prefix, const std::string& link, const std::string& suffix,
                                  DWORD style, const RECT& rect, HWND parent, int id) {
    if (!CreateParts(prefix, link, suffix, style, rect, parent, id, 1)) return false;
    SIZE area = {rect.right - rect.left, rect.bottom - rect.top};
    // The alignment is read only here, so it must be chosen before this call.
    Layout layout = LayoutInRect(m_alignment, area, m_prefixSize, m_linkSize, m_suffixSize);
    m_origin = layout.origin;
    m_linkRect = layout.link;
    return true;
}

// Draws the same for each button state and advances by the measured widths. The DC belongs to the
// sender, so its font, colour and background mode are put back at the end.
void CWYVbuttonLink::DrawItem(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColour = GetTextColor(dc);
    HGDIOBJ oldFont = SelectObject(dc, m_plainFont);
    int x = m_origin.x;
    SetTextColor(dc, RGB(0, 0, 0));
    TextOutA(dc, x, m_origin.y, m_prefix.c_str(), static_cast<int>(m_prefix.size()));
    x += m_prefixSize.cx;
    SelectObject(dc, m_linkFont);
    SetTextColor(dc, RGB(0, 0, 255));
    TextOutA(dc, x, m_origin.y, m_link.c_str(), static_cast<int>(m_link.size()));
    x += m_linkSize.cx;
    SelectObject(dc, m_plainFont);
    SetTextColor(dc, RGB(0, 0, 0));
    TextOutA(dc, x, m_origin.y, m_suffix.c_str(), static_cast<int>(m_suffix.size()));
    SelectObject(dc, oldFont);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
}

// Gives the pointer's position at the time of the call, converted to the client coordinates that
// the link rectangle uses.
POINT CWYVbuttonLink::PointerInClient() const {
    POINT point = {};
    GetCursorPos(&point);
    ScreenToClient(m_hwnd, &point);
    return point;
}

// The button reports clicks anywhere on it, so those on the prefix or suffix are dropped here.
// Posting lets the current notification finish before the parent acts. The command carries 0 in
// lParam instead of the button's handle.
void CWYVbuttonLink::OnClicked() {
    if (IsInsideLink(m_linkRect, PointerInClient()))
        PostMessageA(GetParent(m_hwnd), WM_COMMAND, static_cast<WPARAM>(m_id), 0);
}

bool CWYVbuttonLink::OnSetCursor() {
    // Returning false leaves the message unhandled, so the hand appears over the link only.
    if (!IsInsideLink(m_linkRect, PointerInClient())) return false;
    SetCursor(m_hand);
    return true;
}

LRESULT CWYVbuttonLink::WindowProc(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
    case fw::kReflectBase + WM_COMMAND:
        // Every notification of the button is ours; the parent hears only the
        // command posted for a click on the link text.
        if (HIWORD(wParam) == BN_CLICKED) OnClicked();
        handled = true;
        return 1;
    case fw::kReflectBase + WM_DRAWITEM:
        // As with WM_DRAWITEM itself, lParam points to the drawing details, which are used only
        // during this call.
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        handled = true;
        return 1;
    case WM_SETCURSOR:
        handled = OnSetCursor();
        return TRUE;
    default:
        return 0;
    }
}
