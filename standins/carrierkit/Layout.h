#pragma once
// A stand-in's window tree as its layout file describes it. Lines, "|"
// between fields, "#" starts a comment; "\xNN" in a text stands for one byte:
//   window|<class>|<title>|<width>|<height>
//   control|<path>|<kind>|<id>|<field>|<text>[|<caption>]
//   popup|<name>|<title>
//   popup-control|<popup>|<path>|<kind>|<id>|<field>|<text>
// A path gives the control's 1-based position below its window ("1;2;3").
// Kinds: edit, static, button, check, combo, list, mask (a plain window that
// keeps its text), panel (a container). Field "-" names no field. A field's
// text is its first value ("1" ticks a check box, which shows the field's
// name, or the caption when the line has one); a button or a control
// without a field shows its text.
#include <string>
#include <vector>

namespace carrierkit {

struct ControlShape {
    std::vector<int> path;
    std::string kind;
    int id = 0;
    std::string field;
    std::string text;
    std::string caption;  // a check box's own text; "" shows the field's name
    bool placeholder = false;  // added only so that the positions hold
};

struct WindowShape {
    std::string name;  // "" for the main window
    std::string className;
    std::string title;
    int width = 640, height = 480;
    std::vector<ControlShape> controls;
};

struct Layout {
    WindowShape main;
    std::vector<WindowShape> popups;
    const WindowShape* Popup(const std::string& name) const;
};

// False with the reason in `error` when a line cannot be read.
bool ParseLayout(const std::string& text, Layout& layout, std::string& error);
bool LoadLayout(const std::string& path, Layout& layout, std::string& error);

// The controls of a window with placeholders added, sorted so that every
// parent comes before its children and siblings come in position order.
std::vector<ControlShape> CompleteTree(const std::vector<ControlShape>& controls);

std::string PathText(const std::vector<int>& path);

}  // namespace carrierkit
