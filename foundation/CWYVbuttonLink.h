#pragma once
// A hyperlink-style label: prefix, link text and suffix drawn side by side on
// an owner-drawn button. Only a click on the link text sends the parent the
// control's command; the pointer turns into a hand over it.
#include "framework/OwnControl.h"

#include <string>

class CWYVbuttonLink : public fw::OwnControl {
public:
    enum Alignment { AlignLeft = 0, AlignCenter = 1, AlignRight = 2 };

    // Where the texts start and where the link text lies, in client coordinates.
    struct Layout {
        POINT origin;
        RECT link;
    };
    // Texts drawn in a rectangle of that size (the link centred vertically).
    static Layout LayoutInRect(int alignment, SIZE area, SIZE prefix, SIZE link, SIZE suffix);
    // Strictly inside: a point on the rectangle's edge is outside.
    static bool IsInsideLink(const RECT& link, POINT point);

    CWYVbuttonLink();
    ~CWYVbuttonLink() override;

    bool CreateInRect(const std::string& prefix, const std::string& link, const std::string& suffix, DWORD style,
                      const RECT& rect, HWND parent, int id);
    // Sized to the texts, at the rectangle's top; centred within its width
    // when the centre flag is set, else at its left edge.
    bool CreateAutoSize(const std::string& prefix, const std::string& link, const std::string& suffix, DWORD style,
                        const RECT& rect, HWND parent, int id);

    void SetCenter(int flag) { m_center = flag; }
    void SetAlignRight() { m_alignment = AlignRight; }
    void SetAlignCenter() { m_alignment = AlignCenter; }
    void SetAlignLeft() { m_alignment = AlignLeft; }
    // The plain font becomes a copy of `font`, the link font its underlined copy.
    void SetLinkFont(HFONT font);

    RECT GetLinkRect() const { return m_linkRect; }
    POINT GetTextOrigin() const { return m_origin; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    void DrawItem(const DRAWITEMSTRUCT& item);
    void OnClicked();
    bool OnSetCursor();

private:
    bool CreateButton(const std::string& link, DWORD style, const RECT& rect, HWND parent, int id);
    void Measure();
    // What both ways of creating share: the three parts kept, the button made, the parts measured.
    bool CreateParts(const std::string& prefix, const std::string& link, const std::string& suffix, DWORD style,
                     const RECT& rect, HWND parent, int id, int inRect);
    void ReplaceFonts(HFONT plain, HFONT link);
    POINT PointerInClient() const;

    HFONT m_linkFont = nullptr;
    HFONT m_plainFont = nullptr;
    SIZE m_prefixSize = {};
    SIZE m_linkSize = {};
    SIZE m_suffixSize = {};
    int m_id = 0;
    RECT m_linkRect = {};
    POINT m_origin = {};
    HCURSOR m_hand = nullptr;
    int m_center = 1;
    int m_alignment = AlignLeft;
    int m_inRect = 0;
    std::string m_link;
    std::string m_prefix;
    std::string m_suffix;
};
