/*
 * Loads the picture from the program's own resources and draws it stretched to a given rectangle.
 */
#include "app/SplashPicture.h"

#include "resources/SmallDialogIds.h"

std::unique_ptr<CWYVpicture> LoadSplashPicture() {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC resource = FindResourceA(module, IDR_SPLASH_NAME, IDR_SPLASH_TYPE);
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    // Callers get an object in either case and never a null pointer; DrawPicture then draws
    // nothing.
    if (!bytes) return std::unique_ptr<CWYVpicture>(new CWYVpicture);
    return std::unique_ptr<CWYVpicture>(new CWYVpicture(bytes, SizeofResource(module, resource)));
}

void DrawPicture(const CWYVpicture& picture, HDC dc, const RECT& area) {
    if (!picture.IsLoaded()) return;
    const int width = picture.GetHimetricWidth();
    // Himetric heights run upwards, so the source starts at the full height and spans minus that
    // height; a positive span would turn the picture upside down.
    const int height = picture.GetHimetricHeight();
    // The picture's origin is its bottom-left corner.
    picture.Render(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, 0, height, width, -height);
}
