// Link labels, fonts, pictures and text colours of the shipping screen.
#include "app/CJUXXVNDlg.h"
#include "framework/Seams.h"
#include "rating/CDomesticRate.h"
#include "resources/MainDialogIds.h"

#include <ctime>

namespace {

struct LinkLabel {
    int label;    // the template's label the link takes the place of
    int command;  // what a click on the link sends
    const char* text;
};

// The loop in CreateLinkLabels runs over m_links and indexes this table, so m_links must not hold
// more entries than the seven here. The first three links send a command id of their own; the last
// four send the id of the label they cover.
const LinkLabel kLinkLabels[7] = {
    {IDC_MAIL_CLASS_LABEL, IDC_MAIL_CLASS_LINK, "Mail Class"}, {IDC_SHIP_TO_LABEL, IDC_SHIP_TO_LINK, "Ship To"},
    {IDC_SHIP_FROM_LABEL, IDC_SHIP_FROM_LINK, "Ship From"},    {IDC_SERVICES_LABEL, IDC_SERVICES_LABEL, "Services"},
    {IDC_WEIGHT_LABEL, IDC_WEIGHT_LABEL, "Weight"},            {IDC_DIMS_LABEL, IDC_DIMS_LABEL, "Dims"},
    {IDC_INSURANCE_LABEL, IDC_INSURANCE_LABEL, "Insurance"},
};

// Resource ids of m_bitmaps, in order; the last five are the address status.
const int kBitmapIds[6] = {IDB_PARCEL_MARK,           IDB_STATUS_NONE,     IDB_STATUS_STREET,
                           IDB_STATUS_CITY_STATE_ZIP, IDB_STATUS_NO_MATCH, IDB_STATUS_MATCH};

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 128, 0);

// Null stands for the stock GUI font. A negative lfHeight is a character height, so subtracting
// makes the copy larger: -11 with a change of 2 becomes -13. The caller owns the returned font;
// the screen's destructor deletes those kept in members.
HFONT BoldCopy(HFONT font, int heightChange) {
    LOGFONTA logFont = {};
    GetObjectA(font ? font : GetStockObject(DEFAULT_GUI_FONT), sizeof logFont, &logFont);
    logFont.lfWeight = FW_BOLD;
    logFont.lfHeight -= heightChange;
    return CreateFontIndirectA(&logFont);
}

// Before 26 January 2020, local time.
bool BeforeNewRateDay(std::time_t now) {
    std::tm day = {};
    day.tm_year = 2020 - 1900;
    day.tm_mon = 0;
    day.tm_mday = 26;
    // Minus one lets mktime work out whether daylight saving applies on that day, so the limit is
    // local midnight.
    day.tm_isdst = -1;
    return now < std::mktime(&day);
}

}  // namespace

void CJUXXVNDlg::CreateLinkLabels() {
    for (size_t i = 0; i < m_links.size(); ++i) {
        HWND label = GetItem(kLinkLabels[i].label);
        if (!label) continue;
        RECT rect = fw::Window(label).GetWindowRect();
        // The rectangle is in screen coordinates, while a child window is placed in the dialog's
        // client coordinates. Its two corners are converted as two points.
        MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&rect), 2);
        m_links[i].SetLinkFont(fw::Window(label).GetFont());
        // The template's label is hidden only once its link exists, so a link that cannot be
        // created leaves the plain text showing.
        if (m_links[i].CreateInRect("", kLinkLabels[i].text, ":", 0, rect, m_hwnd, kLinkLabels[i].command))
            ShowWindow(label, SW_HIDE);
    }
}

void CJUXXVNDlg::CreateFonts() {
    // The controls keep using these fonts without owning them, so each must outlive the window.
    // The destructor destroys the window first for that reason.
    m_statusFont = CreateFontA(29, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Tahoma");
    fw::Window(GetItem(IDC_ADDRESS_STATUS)).SetFont(m_statusFont);
    m_boldLabelFont = BoldCopy(fw::Window(GetItem(IDC_RESIDENTIAL)).GetFont(), 0);
    for (int id : {IDC_RURAL, IDC_RESIDENTIAL}) fw::Window(GetItem(id)).SetFont(m_boldLabelFont);
    m_totalsFont = BoldCopy(GetFont(), 2);
    for (int id : {IDC_POSTAGE_TOTAL, IDC_SAVINGS, IDC_POSTAGE_LABEL, IDC_SAVINGS_LABEL})
        fw::Window(GetItem(id)).SetFont(m_totalsFont);
    ShowItem(IDC_SAVINGS_LABEL, SW_HIDE);
    ShowItem(IDC_SAVINGS, SW_HIDE);
}

void CJUXXVNDlg::ShowModeLine() {
    // Test mode is asked first and wins when both modes are on; with neither, the line is emptied.
    SetItemText(IDC_MODE_LINE, m_settings.IsTestMode() ? "Test Mode" : m_settings.IsDemoMode() ? "Demo Mode" : "");
}

void CJUXXVNDlg::LimitTexts() {
    // The limit counts characters and holds only for typing: text written by the program, as an
    // import does, is not cut by it.
    const std::pair<int, int> limits[] = {{IDC_POUNDS, 2}, {IDC_OUNCES, 6},        {IDC_LENGTH, 6},
                                          {IDC_WIDTH, 6},  {IDC_HEIGHT, 6},        {IDC_INSURED_VALUE, 7}};
    for (const auto& limit : limits) SendMessageA(GetItem(limit.first), EM_LIMITTEXT, limit.second, 0);
}

void CJUXXVNDlg::CreateBitmaps() {
    for (size_t i = 0; i < m_bitmaps.size(); ++i) {
        // Picture 0 has a place of its own. The others are stacked on the address status, so no
        // more than one of them may show at a time.
        RECT place = fw::Window(GetItem(i == 0 ? IDC_PARCEL_MARK_PLACE : IDC_ADDRESS_STATUS)).GetWindowRect();
        MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&place), 2);
        m_bitmaps[i].Create(MAKEINTRESOURCEA(kBitmapIds[i]), place.left, place.top, m_hwnd);
    }
    ShowStatusBitmap(IDB_STATUS_NONE);
}

void CJUXXVNDlg::ShowStatusBitmap(int bitmapId) {
    // Starts at 1 to leave the parcel mark alone. An id that is not in the table hides all the
    // status pictures.
    for (size_t i = 1; i < m_bitmaps.size(); ++i)
        if (m_bitmaps[i].IsWindow()) m_bitmaps[i].Show(kBitmapIds[i] == bitmapId ? SW_SHOW : SW_HIDE);
}

int CJUXXVNDlg::GetShownStatusBitmap() const {
    for (size_t i = 1; i < m_bitmaps.size(); ++i)
        if (m_bitmaps[i].IsWindow() && IsWindowVisible(m_bitmaps[i].Handle())) return kBitmapIds[i];
    return 0;
}

HBRUSH CJUXXVNDlg::OnCtlColor(HDC dc, HWND control) {
    COLORREF colour = 0;
    bool coloured = false;
    switch (GetDlgCtrlID(control)) {
    case IDC_RESIDENTIAL:
    case IDC_RURAL:
    case IDC_SAVINGS:
    case IDC_SAVINGS_LABEL:
        colour = kRed;
        coloured = true;
        break;
    case IDC_ADDRESS_STATUS:
        if (m_address.GetResultCode() == "X") {
            colour = kRed;
            coloured = true;
        }
        break;
    case IDC_POSTMARK_DATE:
        if (m_daysAdvance > 0) {
            colour = kRed;
            coloured = true;
        }
        // Tested after the red case, so green wins for an advanced date when both hold.
        if (CDomesticRate::NewRatesInEffect(m_daysAdvance) && BeforeNewRateDay(fw::CurrentTime())) {
            colour = kGreen;
            coloured = true;
        }
        break;
    default:
        break;
    }
    if (!coloured) return nullptr;
    SetTextColor(dc, colour);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    // A system colour brush belongs to Windows and must not be deleted. Its colour matches the
    // text background set above, so no box shows behind the letters.
    return GetSysColorBrush(COLOR_BTNFACE);
}
