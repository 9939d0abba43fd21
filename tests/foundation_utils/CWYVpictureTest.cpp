/*
 * Checks that a picture object decodes image bytes from memory, from a file and from a buffer that
 * carries its own name, and that it reports zero sizes and a failing render when nothing was
 * decoded. The images are built in memory by one helper, so their size and colours are known
 * exactly. Rendering is judged by reading single pixels back from an off-screen bitmap.
 */
#include "foundation/CWYVpicture.h"

#include "tests/support/TestFiles.h"
#include "tests/support/ComEnvironment.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <fstream>

namespace {

using testsupport::TempPath;

// GoogleTest takes ownership of the environment; the variable exists so that registration happens
// during static initialisation, before the tests run.
const auto* const g_com = ::testing::AddGlobalTestEnvironment(new testsupport::ComEnvironment);

// A 24-bit BMP of width x height: the top half red, the bottom half blue.
std::string MakeBitmap(int width, int height) {
    // BMP rows are padded to a multiple of four bytes: width 6 gives 18 + 3 = 21, masked down to
    // 20, and width 2 gives 9, masked down to 8.
    const int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;  // bottom-up
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    file.bfType = 0x4d42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + stride * height;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    for (int row = 0; row < height; ++row) {  // row 0 is the bottom
        std::string line(stride, '\0');
        // With height 4, rows 0 and 1 are blue and rows 2 and 3 red; an odd height gives the extra
        // row to red.
        const bool bottom = row < height / 2;
        for (int x = 0; x < width; ++x) {
            line[x * 3 + 0] = bottom ? '\xff' : 0;  // blue
            line[x * 3 + 2] = bottom ? 0 : '\xff';  // red
        }
        bytes += line;
    }
    return bytes;
}

}  // namespace

TEST(CWYVpicture, BitmapBytesGiveSizes) {
    std::string bmp = MakeBitmap(6, 4);
    CWYVpicture picture(bmp.data(), bmp.size());
    ASSERT_TRUE(picture.IsLoaded());
    EXPECT_EQ(6, picture.GetWidth());
    EXPECT_EQ(4, picture.GetHeight());
    EXPECT_GT(picture.GetHimetricWidth(), 0);
    EXPECT_GT(picture.GetHimetricHeight(), 0);
    EXPECT_EQ("", picture.GetName());
}

TEST(CWYVpicture, RendersUprightOverTheTarget) {
    std::string bmp = MakeBitmap(6, 4);
    CWYVpicture picture(bmp.data(), bmp.size());
    ASSERT_TRUE(picture.IsLoaded());

    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen, not from dc: a new memory context holds a monochrome bitmap, and one
    // compatible with it would lose the colours.
    HBITMAP target = CreateCompatibleBitmap(screen, 40, 40);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, target);
    // The source starts at the full height and runs with a negative height, because HIMETRIC y
    // grows upwards while the target's y grows downwards.
    EXPECT_TRUE(SUCCEEDED(picture.Render(dc, 0, 0, 40, 40, 0, picture.GetHimetricHeight(), picture.GetHimetricWidth(),
                                         -picture.GetHimetricHeight())));
    // The halves meet at y 20, so 5 and 35 lie far from the seam, where stretching could blend the
    // colours.
    EXPECT_EQ(RGB(255, 0, 0), GetPixel(dc, 20, 5));
    EXPECT_EQ(RGB(0, 0, 255), GetPixel(dc, 20, 35));
    // A bitmap cannot be deleted while it is selected into a context, so the old one goes back
    // first.
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
}

TEST(CWYVpicture, BytesThatAreNoPicture) {
    const char junk[] = "this is not an image at all, only text";
    CWYVpicture picture(junk, sizeof junk);
    EXPECT_FALSE(picture.IsLoaded());
    EXPECT_EQ(0, picture.GetWidth());
    EXPECT_EQ(0, picture.GetHeight());
    EXPECT_EQ(0, picture.GetHimetricWidth());
    EXPECT_TRUE(FAILED(picture.Render(nullptr, 0, 0, 1, 1, 0, 0, 1, 1)));
    CWYVpicture empty;
    EXPECT_FALSE(empty.IsLoaded());
    CWYVpicture none(nullptr, 0);
    EXPECT_FALSE(none.IsLoaded());
}

TEST(CWYVpicture, FromFileAndNamedBuffer) {
    std::string bmp = MakeBitmap(2, 2);
    std::string path = TempPath("cwyvpicture.bmp");
    {
        // The inner scope closes the stream, so the bytes are on disk before the picture opens the
        // file.
        std::ofstream out(path, std::ios::binary);
        out << bmp;
    }
    CWYVpicture fromFile(path);
    EXPECT_TRUE(fromFile.IsLoaded());
    EXPECT_EQ("cwyvpicture.bmp", fromFile.GetName());
    DeleteFileA(path.c_str());
    EXPECT_FALSE(CWYVpicture(path).IsLoaded());

    // Layout of a named buffer: the name, one NUL, then the image bytes. Without the NUL, as in
    // the last case here, nothing marks where the image begins.
    std::string named = std::string("splash.bmp") + '\0' + bmp;
    CWYVpicture fromBuffer(CWYVpicture::NamedBuffer{named.data(), named.size()});
    EXPECT_TRUE(fromBuffer.IsLoaded());
    EXPECT_EQ("splash.bmp", fromBuffer.GetName());
    EXPECT_EQ(2, fromBuffer.GetWidth());
    std::string unterminated = "name without end";
    EXPECT_FALSE(CWYVpicture(CWYVpicture::NamedBuffer{unterminated.data(), unterminated.size()}).IsLoaded());
}
