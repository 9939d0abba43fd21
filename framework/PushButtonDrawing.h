#pragma once
// Draws an owner-drawn push button as the system draws a plain one: frame,
// centred text in the button's own font, greyed and embossed when disabled,
// the focus frame. Under Wine a disabled plain button draws its text in
// another, wider font and cuts it; this one keeps its whole text.
#include <windows.h>

namespace fw {

void DrawPushButton(const DRAWITEMSTRUCT& item);

}  // namespace fw
