#pragma once
// What an operator would see wrong in a form's layout, read from the real
// windows: a control that sticks out of its area, two controls on top of
// each other, a text that does not fit its control. One line per problem.
#include <windows.h>

#include <string>
#include <vector>

namespace layout {

// The direct children of `form` that carry WS_VISIBLE, checked within
// `area` (the form's client coordinates; empty: its client area). Group
// boxes may hold other controls; etched rules must touch nothing.
std::vector<std::string> Problems(HWND form, RECT area = {});

// Entries of a combo box wider than its dropped list, or, for a drop-down
// list, than the field that shows the chosen entry.
std::vector<std::string> ListProblems(HWND combo);

}  // namespace layout
