#pragma once
// A picture from a bitmap resource on a static control. A transparent picture
// lets the parent's background show wherever the picture has the colour of
// its top-left pixel.
#include "framework/OwnControl.h"

#include <commctrl.h>

#include <string>

class CWYVbitmap : public fw::OwnControl {
public:
    enum { ControlId = 100 };

    CWYVbitmap() = default;
    ~CWYVbitmap() override;

    // `name` names the program's bitmap resource (MAKEINTRESOURCE for a number).
    bool Create(const char* name, int x, int y, HWND parent);
    bool CreateOpaque(const char* name, int x, int y, HWND parent);

    SIZE GetPictureSize() const { return {m_width, m_height}; }
    bool IsTransparent() const { return m_transparent != 0; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    void OnPaint(HDC dc);

private:
    HIMAGELIST m_images = nullptr;
    POINT m_origin = {0, 0};
    int m_width = 0;
    int m_height = 0;
    int m_transparent = 1;
};
