#pragma once
// How wide texts draw in a control's own font, in pixels.
#include <windows.h>

#include <functional>
#include <string>

namespace fw {

// The widest of `count` texts, the i-th given by `text(i)`.
int WidestText(HWND control, int count, const std::function<std::string(int)>& text);

}  // namespace fw
