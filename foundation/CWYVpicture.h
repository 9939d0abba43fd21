#pragma once
// An image held in memory (BMP, JPEG, GIF, ICO, WMF, EMF) as an OLE picture
// that can be drawn scaled into a window.
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <cstddef>
#include <string>
#include <vector>

class CWYVpicture {
public:
    CWYVpicture() = default;
    CWYVpicture(const void* bytes, size_t length);
    explicit CWYVpicture(const std::string& fileName);  // the name keeps no folder
    // A buffer that starts with a NUL-terminated name followed by the image.
    struct NamedBuffer {
        const char* data;
        size_t length;
    };
    explicit CWYVpicture(NamedBuffer buffer);
    CWYVpicture(const CWYVpicture&) = delete;
    CWYVpicture& operator=(const CWYVpicture&) = delete;
    virtual ~CWYVpicture();

    bool IsLoaded() const { return m_picture && !m_bytes.empty(); }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetHimetricWidth() const;
    int GetHimetricHeight() const;
    const std::string& GetName() const { return m_name; }

    // Source in HIMETRIC; the picture's origin is its bottom-left corner, so
    // an upright copy passes y = height and a negative source height.
    HRESULT Render(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                   int sourceHeight) const;

private:
    void Build(const void* bytes, size_t length);
    void Reset();

    IPicture* m_picture = nullptr;
    std::vector<unsigned char> m_bytes;
    int m_width = 0;
    int m_height = 0;
    std::string m_name;
};
