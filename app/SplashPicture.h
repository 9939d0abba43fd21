#pragma once
// The picture the splash and the About box show: the bitmap resource
// "JUX_SPLASH" of type "IMAGES" of the program.
#include "foundation/CWYVpicture.h"

#include <memory>

// Not loaded (IsLoaded false) when the resource is missing or unreadable.
std::unique_ptr<CWYVpicture> LoadSplashPicture();

// Draws the whole picture upright over `area`.
void DrawPicture(const CWYVpicture& picture, HDC dc, const RECT& area);
