/*
 * Drives the custom controls as real windows on one shared host form and checks what they paint,
 * which commands they send and which messages reach them. The host is made once for the suite and
 * its command list is emptied before each test that uses it. Painting is checked by having a
 * control print itself into a memory bitmap whose pixels are then read. Clicks are judged by the
 * real mouse cursor, so a test moves the cursor first, then sends the click, then lets waiting
 * messages run. The link's arithmetic is tested on its own, without a window.
 */
#include "foundation/CWYVbitmap.h"
#include "foundation/CWYVbuttonLink.h"
#include "foundation/CWYVdialogFont.h"
#include "foundation/CWYVtab.h"
#include "foundation/CWyvEditCtrl.h"
#include "framework/Dialog.h"

#include "tests/foundation_controls/CustomControlsTestIds.h"
#include "tests/support/Waiting.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A form that records commands and gives statics a known background.
class Host : public fw::Dialog {
public:
    // The same green is set as the text background in OnMessage and looked for in the transparent
    // bitmap test, so the three places must change together.
    Host() : Dialog(IDD_HOST), m_background(CreateSolidBrush(RGB(0, 200, 0))) {}
    ~Host() override { DeleteObject(m_background); }
    std::vector<std::pair<int, LPARAM>> commands;

protected:
    // The edit box sends notifications of its own, such as focus changes, which would spoil the
    // checks for an empty list or a single command. The control handle is kept with the id so that
    // a test can see whether the sender named itself.
    bool OnCommand(int id, int notifyCode, HWND control) override {
        if (id != IDC_EDIT) commands.push_back({id, reinterpret_cast<LPARAM>(control)});
        return true;
    }
    // A static asks its parent for colours with this message and paints its background with the
    // brush returned. The brush stays the host's property, which is why it is a member and not
    // made anew for each call.
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM, bool& handled) override {
        if (message != WM_CTLCOLORSTATIC) return 0;
        SetBkColor(reinterpret_cast<HDC>(wParam), RGB(0, 200, 0));
        handled = true;
        return reinterpret_cast<LRESULT>(m_background);
    }

private:
    HBRUSH m_background;
};

// The control's client area as it paints itself, in a bitmap of its size.
class Snapshot {
public:
    // The window must answer WM_PRINTCLIENT, since nothing is copied from the screen. The bitmap
    // is made compatible with the screen DC because a new memory DC holds a monochrome bitmap, and
    // one made to match that would lose the colours.
    explicit Snapshot(HWND window) {
        RECT area = {};
        GetClientRect(window, &area);
        HDC screen = GetDC(nullptr);
        m_dc = CreateCompatibleDC(screen);
        m_bitmap = CreateCompatibleBitmap(screen, area.right, area.bottom);
        ReleaseDC(nullptr, screen);
        m_old = SelectObject(m_dc, m_bitmap);
        RECT all = {0, 0, area.right, area.bottom};
        // Gives pixels the control leaves alone a known value. White counts neither as link blue
        // nor as dark, so an unpainted area cannot pass for text.
        FillRect(m_dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(m_dc), PRF_CLIENT);
    }
    ~Snapshot() {
        // A bitmap still selected into a DC cannot be deleted, so the old one goes back in first.
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    // Outside the bitmap GetPixel gives CLR_INVALID, which matches no colour asked for here and is
    // not dark either, so a search may run past the edge.
    COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }
    // Whether some pixel of that colour lies in columns [left, right).
    bool AnyInColumns(COLORREF colour, int left, int right, int height) const {
        for (int x = left; x < right; ++x)
            for (int y = 0; y < height; ++y)
                if (At(x, y) == colour) return true;
        return false;
    }
    // Whether some grey or black pixel (smoothed black text) lies there.
    bool AnyDarkInColumns(int left, int right, int height) const {
        for (int x = left; x < right; ++x)
            for (int y = 0; y < height; ++y) {
                COLORREF c = At(x, y);
                int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
                // Equal channels mean a neutral grey: (120, 120, 120) counts, while link blue (0,
                // 0, 255) and its paler smoothed edges do not. The limit of 200 leaves out white
                // and the faintest greys.
                if (r < 200 && r == g && g == b) return true;
            }
        return false;
    }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

// One shown host for all: a shown window takes a while to go away under Wine.
class CustomControls : public ::testing::Test {
protected:
    // Runs once, before the first fixture object is built. The form is shown without activation,
    // so it does not take the focus from the window in use.
    static void SetUpTestSuite() {
        s_host = new Host;
        s_host->Create();
        s_host->Show(SW_SHOWNOACTIVATE);
    }
    static void TearDownTestSuite() {
        delete s_host;
        s_host = nullptr;
    }
    void SetUp() override {
        // A failed assertion here keeps the test body from running against a form that was never
        // created.
        ASSERT_TRUE(s_host->IsWindow());
        // The host outlives each test, so commands recorded by an earlier one would otherwise
        // still be listed.
        s_host->commands.clear();
    }
    static Host* s_host;
    // Bound when the fixture object for a test is built, by which time SetUpTestSuite has set
    // s_host.
    Host& host = *s_host;
};
Host* CustomControls::s_host = nullptr;

// SetCursorPos wants screen coordinates, while the link reports its rectangle and text origin in
// its own client coordinates.
POINT ScreenPoint(HWND window, int x, int y) {
    POINT point = {x, y};
    ClientToScreen(window, &point);
    return point;
}

}  // namespace

TEST(LinkLayout, TextsAlignInTheirRectangle) {
    // The three widths add up to 20 + 50 + 5 = 75. In an area of 200 the texts start at 0, 62 or
    // 125, and with a height of 13 in 30 they start at y = 8.
    const SIZE area = {200, 30}, prefix = {20, 13}, link = {50, 13}, suffix = {5, 13};
    struct Case {
        int alignment;
        LONG originX;
    } cases[] = {{CWYVbuttonLink::AlignLeft, 0},
                 {CWYVbuttonLink::AlignCenter, (200 - 75) / 2},
                 {CWYVbuttonLink::AlignRight, 200 - 75}};
    for (const Case& c : cases) {
        CWYVbuttonLink::Layout layout = CWYVbuttonLink::LayoutInRect(c.alignment, area, prefix, link, suffix);
        EXPECT_EQ(c.originX, layout.origin.x) << c.alignment;
        EXPECT_EQ((30 - 13) / 2, layout.origin.y);
        // The link follows the prefix of 20 and is 50 wide. Centred, it therefore runs from 62 +
        // 20 = 82 to 62 + 70 = 132.
        EXPECT_EQ(c.originX + 20, layout.link.left);
        EXPECT_EQ(c.originX + 70, layout.link.right);
        EXPECT_EQ(layout.origin.y + 13, layout.link.bottom);
    }
    // This is the rectangle of the left-aligned case above. All four edges count as outside,
    // unlike with PtInRect, which takes in the left and top ones: (21, 9) is a hit, but x = 20 or
    // y = 8 is not.
    RECT linkRect = {20, 8, 70, 21};
    EXPECT_TRUE(CWYVbuttonLink::IsInsideLink(linkRect, {21, 9}));
    for (POINT edge : {POINT{20, 10}, POINT{70, 10}, POINT{30, 8}, POINT{30, 21}, POINT{10, 10}})
        EXPECT_FALSE(CWYVbuttonLink::IsInsideLink(linkRect, edge)) << edge.x << "," << edge.y;
}

TEST_F(CustomControls, RightAlignedLinkReactsOnlyOverItsText) {
    CWYVbuttonLink link;
    link.SetAlignRight();
    // The rectangle is 280 wide and 30 high, which gives the limits 280 and 30 in the checks
    // below.
    RECT rect = {10, 60, 290, 90};
    ASSERT_TRUE(link.CreateInRect("See ", "details", ":", 0, rect, host.Handle(), IDC_LINK));
    EXPECT_TRUE(fw::IsOwnWindow(link.Handle()));
    // Button types are numbers in the low bits, not single flags, so the style is masked and then
    // compared as a whole.
    EXPECT_EQ(BS_OWNERDRAW, GetWindowLongA(link.Handle(), GWL_STYLE) & BS_TYPEMASK);
    RECT linkRect = link.GetLinkRect();
    POINT origin = link.GetTextOrigin();
    EXPECT_GT(origin.x, 100);  // the texts end at the right edge
    EXPECT_GT(linkRect.left, origin.x);
    EXPECT_LT(linkRect.right, 280);
    const int middle = (linkRect.top + linkRect.bottom) / 2;

    // Link text blue, prefix and suffix black.
    Snapshot picture(link.Handle());
    EXPECT_TRUE(picture.AnyInColumns(RGB(0, 0, 255), linkRect.left, linkRect.right, 30));
    EXPECT_FALSE(picture.AnyInColumns(RGB(0, 0, 255), 0, linkRect.left, 30));
    EXPECT_TRUE(picture.AnyDarkInColumns(origin.x, linkRect.left, 30));
    EXPECT_TRUE(picture.AnyDarkInColumns(linkRect.right, 280, 30));
    EXPECT_FALSE(picture.AnyDarkInColumns(linkRect.left, linkRect.right, 30));

    // A click on the prefix, on the suffix and on the empty left part: nothing.
    for (LONG x : {origin.x + 2, linkRect.right + 2, 5L}) {
        POINT at = ScreenPoint(link.Handle(), x, middle);
        // BM_CLICK carries no position, so the cursor is what tells a click on the link from one
        // beside it. It has to be moved before the message is sent.
        SetCursorPos(at.x, at.y);
        link.Send(BM_CLICK);
        testsupport::PumpWaiting();
    }
    EXPECT_TRUE(host.commands.empty());
    POINT inside = ScreenPoint(link.Handle(), linkRect.left + 3, middle);
    SetCursorPos(inside.x, inside.y);
    link.Send(BM_CLICK);
    // A command of a click before would have come first.
    EXPECT_TRUE(testsupport::PumpUntil([&] { return !host.commands.empty(); }));
    // Exactly one: the button's ordinary click notification must not arrive as a second command
    // beside the link's own.
    ASSERT_EQ(1u, host.commands.size());
    EXPECT_EQ(IDC_LINK, host.commands[0].first);
    // An ordinary button passes its window handle along with the command. The link passes zero, so
    // a handler can tell it by its id alone.
    EXPECT_EQ(0, host.commands[0].second);

    // The hand over the link text only.
    EXPECT_TRUE(link.Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(link.Handle()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    // LoadCursor returns a shared handle for a system cursor, so comparing handles is enough.
    EXPECT_EQ(LoadCursor(nullptr, IDC_HAND), GetCursor());
    POINT outside = ScreenPoint(link.Handle(), 5, middle);
    SetCursorPos(outside.x, outside.y);
    // Removes the hand set by the check before. Otherwise it would still be there when the link
    // rightly leaves the cursor alone, and the last comparison would fail.
    SetCursor(nullptr);
    link.Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(link.Handle()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_NE(LoadCursor(nullptr, IDC_HAND), GetCursor());
}

TEST_F(CustomControls, AutoSizedLinkFitsItsTexts) {
    CWYVbuttonLink centred, left;
    RECT rect = {20, 100, 220, 140};
    ASSERT_TRUE(centred.CreateAutoSize("", "Weight", ":", 0, rect, host.Handle(), IDC_LINK));
    // Centring is on unless switched off, and this must be settled before the window is created
    // and placed.
    left.SetCenter(0);
    ASSERT_TRUE(left.CreateAutoSize("", "Weight", ":", 0, rect, host.Handle(), IDC_LINK + 1));
    RECT a = centred.GetWindowRect(), b = left.GetWindowRect();
    // Window rectangles come in screen coordinates. Mapping both corners into the host's client
    // area makes them comparable with `rect`.
    MapWindowPoints(nullptr, host.Handle(), reinterpret_cast<POINT*>(&a), 2);
    MapWindowPoints(nullptr, host.Handle(), reinterpret_cast<POINT*>(&b), 2);
    const int width = a.right - a.left;
    EXPECT_EQ(width, b.right - b.left);
    // The window ends where the text ends, with no margin below it.
    EXPECT_EQ(centred.GetLinkRect().bottom, a.bottom - a.top);
    // Centring is reckoned from the host's left edge up to rect.right: with a width of 60 the left
    // side is (220 - 60) / 2 = 80. rect.left plays no part in it.
    EXPECT_EQ((rect.right - width) / 2, a.left);
    EXPECT_EQ(rect.left, b.left);
    EXPECT_EQ(rect.top, a.top);
    // With an empty prefix the link text starts at the very left of the window.
    EXPECT_EQ(0, centred.GetTextOrigin().x);
    EXPECT_EQ(0, centred.GetLinkRect().left);
    EXPECT_LT(centred.GetLinkRect().right, width);  // the suffix follows
}

TEST_F(CustomControls, TransparentBitmapShowsTheParentBackgroundWhereItWasWhite) {
    CWYVbitmap transparent, opaque;
    ASSERT_TRUE(transparent.Create(MAKEINTRESOURCEA(IDB_CROSS), 10, 60, host.Handle()));
    ASSERT_TRUE(opaque.CreateOpaque(MAKEINTRESOURCEA(IDB_CROSS), 80, 60, host.Handle()));
    EXPECT_EQ(CWYVbitmap::ControlId, GetDlgCtrlID(transparent.Handle()));
    EXPECT_EQ(56, transparent.GetPictureSize().cx);
    EXPECT_EQ(37, transparent.GetPictureSize().cy);
    // The client area equals the picture's size, so pixel positions in the picture and in the
    // snapshot are the same.
    RECT size = transparent.GetClientRect();
    EXPECT_EQ(56, size.right);
    EXPECT_EQ(37, size.bottom);
    Snapshot seeThrough(transparent.Handle()), solid(opaque.Handle());
    // Snapshot fills its bitmap with white beforehand, so green here can only have been painted by
    // the control. The opaque copy is read at the same points to show that the picture is white
    // there.
    EXPECT_EQ(RGB(0, 200, 0), seeThrough.At(0, 0));
    EXPECT_EQ(RGB(0, 200, 0), seeThrough.At(10, 30));
    EXPECT_EQ(RGB(255, 255, 255), solid.At(0, 0));
    EXPECT_EQ(RGB(255, 255, 255), solid.At(10, 30));
    // The cross's centre keeps its red either way, and so does the frame.
    EXPECT_EQ(RGB(255, 0, 0), seeThrough.At(28, 18));
    EXPECT_EQ(RGB(255, 0, 0), solid.At(28, 18));
    EXPECT_EQ(RGB(128, 128, 128), seeThrough.At(1, 10));

    CWYVbitmap missing;
    // No bitmap has this number, and the failure is reported by the return value.
    EXPECT_FALSE(missing.Create(MAKEINTRESOURCEA(9999), 0, 0, host.Handle()));
}

namespace {

struct AddressEditor : CWyvEditCtrl::NotifyDialog {
    int edits = 0;
    void EditShipToAddress() override { ++edits; }
};

}  // namespace

TEST_F(CustomControls, DoubleClickInTheAddressBoxAsksTheDialogToEdit) {
    CWyvEditCtrl box;
    // The edit box comes from the host's template. From here on its messages pass through `box`.
    ASSERT_TRUE(box.SubclassDlgItem(IDC_EDIT, host.Handle()));
    box.Send(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));  // not set yet: nothing
    AddressEditor editor;
    box.SetNotifyDialog(&editor);
    box.Send(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    // A plain press and release must not count. The single edit expected below is the second
    // double-click alone.
    box.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    box.Send(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(1, editor.edits);
}

namespace {

// Records the messages a window of someone else's class receives.
LRESULT CALLBACK Spy(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR seen) {
    // The counter's address arrives as the reference data given to SetWindowSubclass. The message
    // is passed on in any case, so the window behaves as it did without the spy.
    if (message == CWYVdialogFont::FontAppliedMessage) ++*reinterpret_cast<int*>(seen);
    return DefSubclassProc(window, message, wParam, lParam);
}

// The counterpart to Spy: a control of our own kind, which should get the message. `handled` is
// left as it came, so counting does not claim the message.
class FontAware : public fw::OwnControl {
public:
    int applied = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM, LPARAM, bool& handled) override {
        if (message == CWYVdialogFont::FontAppliedMessage) ++applied;
        return 0;
    }
};

}  // namespace

TEST_F(CustomControls, DialogFontReachesEveryChildButItsMessageOnlyOurs) {
    HWND bar = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, WS_CHILD, 0, 0, 0, 0, host.Handle(), nullptr, nullptr,
                               nullptr);
    // A child of the edit box, hence a grandchild of the host. It shows that the font goes further
    // down than the direct children.
    HWND nested = CreateWindowExA(0, "STATIC", "inner", WS_CHILD, 0, 0, 10, 10, host.GetItem(IDC_EDIT), nullptr,
                                  nullptr, nullptr);
    int barSaw = 0;
    SetWindowSubclass(bar, Spy, 1, reinterpret_cast<DWORD_PTR>(&barSaw));
    FontAware own;
    // Must be attached before the font is applied, or there would be nobody to count the message.
    ASSERT_TRUE(own.SubclassDlgItem(IDC_LABEL, host.Handle()));

    CWYVdialogFont font;
    LOGFONTA logFont = {};
    GetObjectA(font.GetDialogFont(), sizeof logFont, &logFont);
    EXPECT_STREQ("Microsoft Sans Serif", logFont.lfFaceName);
    // A negative height is that of the characters without the leading. Eight points at 96 dots per
    // inch are 8 * 96 / 72 = 10.67, rounded to 11.
    EXPECT_EQ(-11, logFont.lfHeight);
    EXPECT_EQ(FW_NORMAL, logFont.lfWeight);

    font.ApplyToChildren(host.Handle());
    // Handles are compared, not font properties: the children share the one font that `font` hands
    // out.
    for (HWND child : {host.GetItem(IDC_EDIT), host.GetItem(IDC_LABEL), nested})
        EXPECT_EQ(font.GetDialogFont(), reinterpret_cast<HFONT>(SendMessageA(child, WM_GETFONT, 0, 0)));
    EXPECT_EQ(1, own.applied);
    EXPECT_EQ(0, barSaw);
    // Spy writes to a local variable of this test, so it is taken off while that variable still
    // exists.
    RemoveWindowSubclass(bar, Spy, 1);
    DestroyWindow(bar);
}

TEST_F(CustomControls, TabTextureAnswersTrue) { EXPECT_TRUE(CWYVtab::EnableTabTexture(host.Handle())); }
