/*
 * Measures live Win32 controls and returns one readable line for each layout fault it finds; an
 * empty vector means none was found. Problems first snapshots the form's visible direct children
 * into Control records, then checks each for bounds, overlap and clipped text. ListProblems works
 * separately on one combo box, comparing its entries with the list and field widths. Both measure
 * with the control's own font.
 */
#include "tests/dialog_layout_support/DialogLayout.h"

#include <cstdio>

namespace layout {
namespace {

struct Control {
    HWND window;
    RECT rect;
    std::string text, kind;
    LONG style;
};

std::string Name(const Control& control) {
    char text[160];
    // Cutting the text to 40 characters keeps long labels from swamping the message.
    std::snprintf(text, sizeof text, "%s %d \"%s\"", control.kind.c_str(), GetDlgCtrlID(control.window),
                  control.text.substr(0, 40).c_str());
    return text;
}

bool IsGroupBox(const Control& c) { return c.kind == "Button" && (c.style & BS_TYPEMASK) == BS_GROUPBOX; }
bool IsTextStatic(const Control& c) {
    // The type is a number in the low bits, not a set of flags, so it is masked and compared
    // whole. For example, BS_AUTOCHECKBOX (3) contains the bit of BS_DEFPUSHBUTTON (1).
    const LONG type = c.style & SS_TYPEMASK;
    return c.kind == "Static" && (type == SS_LEFT || type == SS_RIGHT || type == SS_CENTER);
}
bool IsCheckOrRadio(const Control& c) {
    const LONG type = c.style & BS_TYPEMASK;
    return c.kind == "Button" && (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
                                  type == BS_AUTORADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE);
}
bool IsPushButton(const Control& c) {
    const LONG type = c.style & BS_TYPEMASK;
    return c.kind == "Button" && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

bool Inside(const RECT& inner, const RECT& outer) {
    // Shared edges count as inside.
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The room the control's text needs, drawn in the control's own font.
SIZE TextNeeds(const Control& c, bool wrapAt) {
    HDC dc = GetDC(c.window);
    // A null font means the system font, which a fresh DC already has selected.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(c.window, WM_GETFONT, 0, 0)));
    // When wrapping, DT_CALCRECT keeps this width and grows the height, but widens the rectangle
    // if a single word is too long. On a single line it sets the right edge to the text's real
    // width.
    RECT room = {0, 0, wrapAt ? c.rect.right - c.rect.left : 10000, 0};
    DrawTextA(dc, c.text.c_str(), -1, &room, DT_CALCRECT | (wrapAt ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    ReleaseDC(c.window, dc);
    return {room.right - room.left, room.bottom - room.top};
}

}  // namespace

std::vector<std::string> Problems(HWND form, RECT area) {
    // An empty area stands for the form's whole client area; otherwise area must be in the form's
    // client coordinates.
    if (IsRectEmpty(&area)) GetClientRect(form, &area);
    std::vector<Control> controls;
    for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        Control c = {child, {}, {}, {}, GetWindowLongA(child, GWL_STYLE)};
        // Tests the control's own style bit, so a form that is itself hidden can still be checked.
        if (!(c.style & WS_VISIBLE)) continue;
        GetWindowRect(child, &c.rect);
        // Treats the RECT as two points, turning screen coordinates into the form's.
        MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&c.rect), 2);
        char text[512] = {}, kind[64] = {};
        GetWindowTextA(child, text, sizeof text);
        GetClassNameA(child, kind, sizeof kind);
        c.text = text;
        c.kind = kind;
        controls.push_back(c);
    }

    std::vector<std::string> problems;
    for (size_t i = 0; i < controls.size(); ++i) {
        const Control& c = controls[i];
        if (!Inside(c.rect, area)) problems.push_back(Name(c) + " sticks out of its form");
        // Starting after i reports each pair once.
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Control& d = controls[j];
            RECT common;
            // Rectangles that only touch do not intersect: one ending at x = 100 and another
            // starting there pass.
            if (!IntersectRect(&common, &c.rect, &d.rect)) continue;
            // A group box may overlap what it fully encloses; a control crossing its frame is
            // still reported.
            bool held = (IsGroupBox(c) && Inside(d.rect, c.rect)) || (IsGroupBox(d) && Inside(c.rect, d.rect));
            if (!held) problems.push_back(Name(c) + " overlaps " + Name(d));
        }
        if (c.text.empty()) continue;
        const int width = c.rect.right - c.rect.left, height = c.rect.bottom - c.rect.top;
        if (IsTextStatic(c)) {
            // Statics wrap their text: what does not fit is the lines below the control.
            SIZE needs = TextNeeds(c, true);
            if (needs.cy > height || needs.cx > width) problems.push_back(Name(c) + " is clipped");
        } else if (IsCheckOrRadio(c)) {
            SIZE needs = TextNeeds(c, false);
            // Leaves space for the check mark and a gap: with a 15-pixel mark, 80 pixels of text
            // need a width of 99.
            if (needs.cx + GetSystemMetrics(SM_CXMENUCHECK) + 4 > width || needs.cy > height)
                problems.push_back(Name(c) + " is clipped");
        } else if (IsPushButton(c)) {
            SIZE needs = TextNeeds(c, false);
            if (needs.cx + 8 > width || needs.cy + 4 > height) problems.push_back(Name(c) + " is clipped");
        }
    }
    return problems;
}

std::vector<std::string> ListProblems(HWND combo) {
    std::vector<std::string> problems;
    // GetComboBoxInfo requires the structure's size to be set beforehand.
    COMBOBOXINFO info = {sizeof info};
    GetComboBoxInfo(combo, &info);
    // The low two bits hold the combo's kind; only a drop-down list has its field checked.
    const bool listOnly = (GetWindowLongA(combo, GWL_STYLE) & 3) == CBS_DROPDOWNLIST;
    const int dropped = static_cast<int>(SendMessageA(combo, CB_GETDROPPEDWIDTH, 0, 0));
    // Scroll bar width is always deducted: 200 dropped with a 17-pixel bar leaves 179.
    const int listRoom = dropped - GetSystemMetrics(SM_CXVSCROLL) - 4;
    const int fieldRoom = info.rcItem.right - info.rcItem.left - 2;
    HDC dc = GetDC(combo);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(combo, WM_GETFONT, 0, 0)));
    const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        SIZE size = {};
        GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
        char line[400];
        if (size.cx > listRoom) {
            std::snprintf(line, sizeof line, "combo %d: \"%s\" is wider than its list", GetDlgCtrlID(combo), text);
            problems.push_back(line);
        }
        // Independent of the list check, so one entry can yield two messages.
        if (listOnly && size.cx > fieldRoom) {
            std::snprintf(line, sizeof line, "combo %d: \"%s\" is wider than its field", GetDlgCtrlID(combo), text);
            problems.push_back(line);
        }
    }
    SelectObject(dc, old);
    ReleaseDC(combo, dc);
    return problems;
}

}  // namespace layout
