/*
 * Shows a bitmap resource on a subclassed static control. Create loads the bitmap, makes a window
 * of its size and copies the picture into an image list, masked by the corner colour unless the
 * picture is opaque. WindowProc then sends both painting and print requests to OnPaint, which
 * fills the background and draws from that list.
 */
#include "foundation/CWYVbitmap.h"

CWYVbitmap::~CWYVbitmap() {
    // The window goes first, because its painting uses the image list.
    if (IsWindow()) DestroyWindow(m_hwnd);
    if (m_images) ImageList_Destroy(m_images);
}

bool CWYVbitmap::CreateOpaque(const char* name, int x, int y, HWND parent) {
    // Must be set before Create, which reads it to choose the kind of image list. It stays set for
    // later calls of Create.
    m_transparent = 0;
    return Create(name, x, y, parent);
}

bool CWYVbitmap::Create(const char* name, int x, int y, HWND parent) {
    // Sizes of 0 without LR_DEFAULTSIZE load the bitmap at its own size, which then becomes the
    // window's size.
    auto bitmap = static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap) return false;
    BITMAP info = {};
    GetObjectA(bitmap, sizeof info, &info);
    m_width = info.bmWidth;
    m_height = info.bmHeight;
    HWND window = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, x, y, m_width, m_height, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId)),
                                  GetModuleHandleA(nullptr), nullptr);
    // From here on a failure must release both the window and the bitmap, as neither has another
    // owner yet.
    if (!window || !Subclass(window)) {
        if (window) DestroyWindow(window);
        DeleteObject(bitmap);
        return false;
    }
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    COLORREF corner = GetPixel(memory, 0, 0);
    // The bitmap must leave the memory DC before the DC is deleted and before the image list
    // functions use it.
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    if (m_images) ImageList_Destroy(m_images);
    if (m_transparent) {
        m_images = ImageList_Create(m_width, m_height, ILC_COLOR24 | ILC_MASK, 1, 0);
        // Pixels of the corner colour go into the mask and are not drawn, wherever they lie in the
        // picture.
        ImageList_AddMasked(m_images, bitmap, corner);
    } else {
        m_images = ImageList_Create(m_width, m_height, ILC_COLOR24, 1, 0);
        ImageList_Add(m_images, bitmap, nullptr);
    }
    // The image list holds its own copy of the picture, so the loaded bitmap is no longer needed.
    DeleteObject(bitmap);
    return true;
}

void CWYVbitmap::OnPaint(HDC dc) {
    // What the mask leaves out shows the background the parent gives statics.
    RECT area = GetClientRect();
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageA(GetParent(m_hwnd), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(m_hwnd)));
    FillRect(dc, &area, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
    IMAGELISTDRAWPARAMS params = {};
    params.cbSize = sizeof params;
    params.himl = m_images;
    params.i = 0;
    params.hdcDst = dc;
    params.x = m_origin.x;
    params.y = m_origin.y;
    params.cx = m_width;
    params.cy = m_height;
    params.rgbBk = CLR_DEFAULT;
    params.rgbFg = CLR_DEFAULT;
    params.fStyle = ILD_NORMAL;
    params.dwRop = SRCCOPY;
    ImageList_DrawIndirect(&params);
}

LRESULT CWYVbitmap::WindowProc(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(m_hwnd, &paint);
        OnPaint(dc);
        EndPaint(m_hwnd, &paint);
        handled = true;
        return 0;
    }
    // The caller supplies the DC in wParam, so BeginPaint and EndPaint have no place here.
    case WM_PRINTCLIENT:
        OnPaint(reinterpret_cast<HDC>(wParam));
        handled = true;
        return 0;
    // Reports the background as erased, since OnPaint fills the whole client area itself; a
    // separate erase would only add flicker.
    case WM_ERASEBKGND:
        handled = true;
        return 1;
    default:
        return 0;
    }
}
