/*
 * Turns layout text into a Layout and readies one window's controls for creation. LoadLayout reads
 * a whole file and passes its text to ParseLayout, which cuts each line at its bars and adds to
 * the main window, to the list of popups or to a popup already read. CompleteTree is a separate,
 * later step: it takes the controls of one window, fills the gaps their paths leave and puts them
 * in an order in which they can be created one after another.
 */
#include "standins/carrierkit/Layout.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace carrierkit {

namespace {

// The result has at least one field, even for an empty line, so ParseLayout may read f[0]
// unchecked. Empty fields are kept: "a||b" gives "a", "" and "b".
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    for (char c : line) {
        if (c == '|') {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    fields.push_back(field);
    return fields;
}

std::string Unescape(const std::string& text) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        // Both hex digits must be there, otherwise the backslash is taken literally. For "\x41" at
        // i = 0 the size is 4, so 3 < 4 holds, strtol reads "41" and adds 'A', and i moves to 3
        // before the loop steps past it. Split has run before this, so "\x7C" can put a bar into a
        // text.
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
            result += static_cast<char>(std::strtol(text.substr(i + 2, 2).c_str(), nullptr, 16));
            i += 3;
        } else {
            result += text[i];
        }
    }
    return result;
}

bool ParsePath(const std::string& text, std::vector<int>& path) {
    path.clear();
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ';')) {
        const int n = std::atoi(part.c_str());
        // Positions count from 1. atoi answers 0 for a part that is no number, so "1;x" is refused
        // just as "1;0" is.
        if (n < 1) return false;
        path.push_back(n);
    }
    return !path.empty();
}

bool ParseControl(const std::vector<std::string>& f, size_t first, ControlShape& control) {
    // `first` is the index of the path field: 1 on a control line, 2 on a popup-control line,
    // where the popup's name comes before it.
    if (f.size() < first + 5 || !ParsePath(f[first], control.path)) return false;
    control.kind = f[first + 1];
    control.id = std::atoi(f[first + 2].c_str());
    control.field = f[first + 3] == "-" ? std::string() : f[first + 3];
    control.text = Unescape(f[first + 4]);
    if (f.size() > first + 5) control.caption = Unescape(f[first + 5]);
    return true;
}

}  // namespace

const WindowShape* Layout::Popup(const std::string& name) const {
    for (const WindowShape& popup : popups)
        if (popup.name == name) return &popup;
    return nullptr;
}

std::string PathText(const std::vector<int>& path) {
    std::string text;
    for (size_t i = 0; i < path.size(); ++i) text += (i ? ";" : "") + std::to_string(path[i]);
    return text;
}

bool ParseLayout(const std::string& text, Layout& layout, std::string& error) {
    std::stringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // LoadLayout opens the file in binary mode, so a line ending in CR LF still carries its CR
        // here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = Split(line);
        bool ok = false;
        if (f[0] == "window" && f.size() >= 3) {
            layout.main.className = f[1];
            layout.main.title = Unescape(f[2]);
            if (f.size() >= 5) {
                layout.main.width = std::atoi(f[3].c_str());
                layout.main.height = std::atoi(f[4].c_str());
            }
            ok = true;
        } else if (f[0] == "control") {
            ControlShape control;
            ok = ParseControl(f, 1, control);
            if (ok) layout.main.controls.push_back(control);
        } else if (f[0] == "popup" && f.size() >= 3) {
            WindowShape popup;
            popup.name = f[1];
            popup.className = "KitPopup";
            popup.title = Unescape(f[2]);
            popup.width = 360;
            popup.height = 300;
            layout.popups.push_back(popup);
            ok = true;
        } else if (f[0] == "popup-control" && f.size() >= 2) {
            ControlShape control;
            WindowShape* popup = nullptr;
            // The popup line must stand above its controls, since only popups read so far are
            // searched.
            for (WindowShape& p : layout.popups)
                if (p.name == f[1]) popup = &p;
            ok = popup && ParseControl(f, 2, control);
            if (ok) popup->controls.push_back(control);
        }
        // Unknown line types and lines with too few fields end up here as well. The layout keeps
        // what the earlier lines put into it.
        if (!ok) {
            error = "line " + std::to_string(number) + ": " + line;
            return false;
        }
    }
    if (layout.main.className.empty()) {
        error = "no window line";
        return false;
    }
    return true;
}

bool LoadLayout(const std::string& path, Layout& layout, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseLayout(text.str(), layout, error);
}

std::vector<ControlShape> CompleteTree(const std::vector<ControlShape>& controls) {
    std::map<std::vector<int>, ControlShape> nodes;
    // The path is the key, so of two controls with the same path the later one stays.
    for (const ControlShape& control : controls) nodes[control.path] = control;
    // Every ancestor and every earlier sibling must exist for a path to hold.
    std::vector<std::vector<int>> needed;
    for (const auto& entry : nodes) {
        const std::vector<int>& path = entry.first;
        // For the path 2;3, depth 1 asks for 1 and 2, and depth 2 asks for 2;1, 2;2 and 2;3. The
        // list may repeat paths; the lookup below adds each missing one once.
        for (size_t depth = 1; depth <= path.size(); ++depth)
            for (int n = 1; n <= path[depth - 1]; ++n) {
                std::vector<int> p(path.begin(), path.begin() + static_cast<long>(depth));
                p.back() = n;
                needed.push_back(p);
            }
    }
    for (const auto& path : needed)
        if (!nodes.count(path)) {
            ControlShape placeholder;
            placeholder.path = path;
            placeholder.kind = "panel";
            placeholder.placeholder = true;
            nodes[path] = placeholder;
        }
    // Creation order: by depth, then by position, so a parent exists before its
    // children and each new child lands after its earlier siblings.
    std::vector<ControlShape> ordered;
    // The map hands out paths in lexicographic order, such as 1, 1;1, 2. The sort must be stable,
    // because it compares only the depth and relies on that order for siblings: the result is 1,
    // 2, 1;1.
    for (const auto& entry : nodes) ordered.push_back(entry.second);
    std::stable_sort(ordered.begin(), ordered.end(), [](const ControlShape& a, const ControlShape& b) {
        return a.path.size() < b.path.size();
    });
    return ordered;
}

}  // namespace carrierkit
