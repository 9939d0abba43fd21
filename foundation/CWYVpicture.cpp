/*
 * Loads a picture through OLE from memory, from a file or from a buffer that starts with a name,
 * then measures and draws it. The constructors pass their bytes to Build, which keeps both the
 * IPicture and a copy of the raw bytes. A failed load leaves the object empty, so callers check
 * IsLoaded.
 */
#include "foundation/CWYVpicture.h"

#include "foundation/CWYVlib.h"

#include <cstring>

CWYVpicture::CWYVpicture(const void* bytes, size_t length) {
    Build(bytes, length);
}

CWYVpicture::CWYVpicture(const std::string& fileName) {
    std::string contents;
    if (!CWYVlib::ReadFileToString(fileName, contents)) return;
    Build(contents.data(), contents.size());
    if (!IsLoaded()) return;
    size_t slash = fileName.find_last_of("\\/");
    // Set after Build, because its Reset clears the name.
    m_name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

CWYVpicture::CWYVpicture(NamedBuffer buffer) {
    if (!buffer.data) return;
    size_t nameEnd = strnlen(buffer.data, buffer.length);
    if (nameEnd >= buffer.length) return;  // no terminating NUL inside the buffer
    // The picture starts behind the name's NUL: with "a.bmp" in a 106-byte buffer, nameEnd is 5
    // and 100 bytes remain from offset 6.
    Build(buffer.data + nameEnd + 1, buffer.length - nameEnd - 1);
    if (IsLoaded()) m_name.assign(buffer.data, nameEnd);
}

CWYVpicture::~CWYVpicture() {
    Reset();
}

void CWYVpicture::Reset() {
    if (m_picture) m_picture->Release();
    m_picture = nullptr;
    m_bytes.clear();
    m_width = m_height = 0;
    m_name.clear();
}

void CWYVpicture::Build(const void* bytes, size_t length) {
    Reset();
    if (!bytes || length == 0) return;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, length);
    if (!memory) return;
    void* target = GlobalLock(memory);
    if (!target) {
        GlobalFree(memory);
        return;
    }
    std::memcpy(target, bytes, length);
    GlobalUnlock(memory);

    IStream* stream = nullptr;
    // FALSE leaves the memory with this function, which frees it after the stream is released.
    if (SUCCEEDED(CreateStreamOnHGlobal(memory, FALSE, &stream)) && stream) {
        if (FAILED(OleLoadPicture(stream, static_cast<LONG>(length), FALSE, IID_IPicture,
                                  reinterpret_cast<void**>(&m_picture))))
            m_picture = nullptr;
        stream->Release();
    }
    GlobalFree(memory);
    if (!m_picture) {
        Reset();
        return;
    }
    const unsigned char* first = static_cast<const unsigned char*>(bytes);
    m_bytes.assign(first, first + length);

    OLE_HANDLE handle = 0;
    BITMAP bitmap = {};
    // The pixel size stays 0 when the handle is not a bitmap, as with an icon, though the picture
    // remains loaded.
    if (SUCCEEDED(m_picture->get_Handle(&handle)) &&
        GetObjectA(reinterpret_cast<HGDIOBJ>(static_cast<UINT_PTR>(handle)), sizeof bitmap, &bitmap)) {
        m_width = bitmap.bmWidth;
        m_height = bitmap.bmHeight;
    }
}

// HIMETRIC units are hundredths of a millimetre, so 2540 is one inch.
int CWYVpicture::GetHimetricWidth() const {
    OLE_XSIZE_HIMETRIC width = 0;
    if (!IsLoaded() || FAILED(m_picture->get_Width(&width))) return 0;
    return static_cast<int>(width);
}

int CWYVpicture::GetHimetricHeight() const {
    OLE_YSIZE_HIMETRIC height = 0;
    if (!IsLoaded() || FAILED(m_picture->get_Height(&height))) return 0;
    return static_cast<int>(height);
}

HRESULT CWYVpicture::Render(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                            int sourceHeight) const {
    if (!IsLoaded()) return E_FAIL;
    return m_picture->Render(dc, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, nullptr);
}
