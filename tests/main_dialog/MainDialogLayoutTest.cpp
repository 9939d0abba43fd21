// The screen as it opens: controls, link labels, menu, tool bar, tool tips,
// fonts and pictures.
#include "tests/main_dialog_support/MainDialogFixture.h"

#include "app/AppGlobals.h"
#include "app/MainDialogToolTips.h"
#include "resources/MainDialogIds.h"
#include "tests/support/TextFit.h"

#include <commctrl.h>

#include <cstring>

namespace {

// One expected control. A null text skips the text check, and the two flags are compared
// separately, so a hidden control can still count as enabled, as the savings label does.
struct ControlRow {
    int id;
    const char* className;
    const char* text;  // as the screen shows it once open; null: not compared
    bool visible;
    bool enabled;
    LONG styleBits;  // style bits that must be set
};

// An empty mask makes the style comparison 0 == 0, so such a row says nothing about the control's
// style.
const LONG kNone = 0;

// After the reset of the opening: default weight 0 lb 8 oz, test mode on.
const ControlRow kControls[] = {
    {IDC_LOOKUP_LABEL, "Static", "Lookup:", true, true, kNone},
    {IDC_ORDER_NUMBER, "Edit", "", true, true, kNone},
    {IDC_LOOKUP, "Button", "Lookup", true, false, kNone},
    {IDC_SHIP_FROM, "ComboBox", "Use label layout address", true, true, CBS_DROPDOWNLIST},
    {IDC_SHIP_TO, "Edit", "", true, true, ES_MULTILINE | ES_READONLY},
    {IDC_ADDRESS_STATUS, "Static", "", false, true, kNone},
    {IDC_ADDRESS_MESSAGE, "Static", "", true, true, kNone},
    {IDC_RESIDENTIAL, "Static", "", true, true, kNone},
    {IDC_RURAL, "Static", "", true, true, kNone},
    {IDC_ZONE, "Static", "", true, true, kNone},
    {IDC_POUNDS, "Edit", "0", true, true, ES_NUMBER},
    {IDC_OUNCES, "Edit", "8", true, true, kNone},
    {IDC_PACKAGE_TYPE, "ComboBox", "", true, true, CBS_DROPDOWNLIST | CBS_SORT},
    {IDC_LENGTH, "Edit", "", true, true, kNone},
    {IDC_WIDTH, "Edit", "", true, true, kNone},
    {IDC_HEIGHT, "Edit", "", true, true, kNone},
    {IDC_LARGE_PACKAGE, "Button", "Large Package", true, true, BS_AUTOCHECKBOX},
    {IDC_LARGE_PACKAGE_HINT, "Static", nullptr, true, true, SS_ICON},
    {IDC_NON_RECTANGULAR, "Button", "Non-Rectangular", true, true, BS_AUTOCHECKBOX},
    {IDC_MAIL_CLASSES, "SysListView32", nullptr, true, true,
     LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS},
    {IDC_SERVICES, "SysListView32", nullptr, true, true, LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL},
    {IDC_INSURED_VALUE, "Edit", "0", true, true, kNone},
    {IDC_OPTIONS_TOTAL_LABEL, "Static", "Options total:", true, true, kNone},
    {IDC_OPTIONS_TOTAL, "Edit", "0.00", true, true, ES_READONLY},
    {IDC_POSTAGE_LABEL, "Static", "Postage:", true, true, kNone},
    {IDC_POSTAGE_TOTAL, "Static", "$0.00", true, true, kNone},
    {IDC_SAVINGS_LABEL, "Static", "Savings:", false, true, kNone},
    {IDC_SAVINGS, "Static", "", false, true, kNone},
    {IDC_PARCEL_MARK_PLACE, "Static", "Static", false, true, kNone},
    {IDC_PROCESS_SHIPMENT, "Button", "Process Shipment", true, false, BS_OWNERDRAW},
    {IDC_MODE_LINE, "Static", "Test Mode", true, true, kNone},
    {IDC_COMMAND_HANDOFF, "Button", "Cmd", false, true, kNone},
    {IDC_WEIGHT_HANDOFF, "Button", "Weight", false, true, kNone},
    {IDC_IDLE_GATE, "Static", "Clear", false, true, kNone},
};

// A label and the link button laid over it. In four of the rows both have the same id, so the test
// must look them up by window class as well as by id. The link's text is the label's without the
// colon.
struct LinkRow {
    int label;
    const char* labelText;
    int command;
    const char* text;
};

const LinkRow kLinks[] = {
    {IDC_MAIL_CLASS_LABEL, "Mail Class:", IDC_MAIL_CLASS_LINK, "Mail Class"},
    {IDC_SHIP_TO_LABEL, "Ship To:", IDC_SHIP_TO_LINK, "Ship To"},
    {IDC_SHIP_FROM_LABEL, "Ship From:", IDC_SHIP_FROM_LINK, "Ship From"},
    {IDC_SERVICES_LABEL, "Services:", IDC_SERVICES_LABEL, "Services"},
    {IDC_WEIGHT_LABEL, "Weight:", IDC_WEIGHT_LABEL, "Weight"},
    {IDC_DIMS_LABEL, "Dims:", IDC_DIMS_LABEL, "Dims"},
    {IDC_INSURANCE_LABEL, "Insurance:", IDC_INSURANCE_LABEL, "Insurance"},
};

// The popup is a zero-based position in the menu bar, from 0 for File to 4 for Help. The text is
// the raw menu string, with its & mnemonics and the tab before a shortcut; a doubled && shows as
// one ampersand.
struct MenuRow {
    int popup;
    int id;
    const char* text;
    bool grayed;
};

const MenuRow kMenu[] = {
    {0, ID_FILE_EXIT, "E&xit", false},
    {1, ID_TOOLS_CLEAR_ADDRESS, "C&lear Address\tCtrl+A", false},
    {1, ID_TOOLS_EDIT_ADDRESS, "&Edit Address", false},
    {1, ID_TOOLS_SET_DATE, "Set &Date\tCtrl+D", false},
    {1, ID_TOOLS_CUSTOMS, "&Customs Information", true},
    {1, ID_TOOLS_PRINT, "&Print\tCtrl+P", true},
    {1, ID_TOOLS_SCAN_FORM, "Create SCAN Form", false},
    {2, ID_POSTAGE_BUY, "&Buy Postage...", false},
    {2, ID_POSTAGE_REFUND, "&Request Refund...", false},
    {3, ID_SETUP_GENERAL, "&General", false},
    {3, ID_SETUP_WEIGHT, "&Weight", false},
    {3, ID_SETUP_RATING, "&Rating", false},
    {3, ID_SETUP_INTEGRATION, "&Integration", false},
    {3, ID_SETUP_DOMESTIC, "&Domestic", false},
    {3, ID_SETUP_INTERNATIONAL, "Internationa&l", false},
    {3, ID_SETUP_SHIP_FROM, "Ship &From", false},
    {4, ID_HELP_FEEDBACK, "Feedback && Suggestions", false},
    {4, ID_HELP_WEBSITE, "&Corvana Website", false},
    {4, ID_HELP_SUPPORT, "&Support", false},
    {4, ID_HELP_ABOUT, "&About", false},
};

// The flag decides whether item is a position (MF_BYPOSITION) or a command id (MF_BYCOMMAND). The
// buffer starts zeroed, so an item that does not exist gives an empty text.
std::string MenuText(HMENU menu, UINT item, UINT flag) {
    char text[128] = {};
    GetMenuStringA(menu, item, text, sizeof text, flag);
    return text;
}

// Lists the ids in menu order. A separator or nested popup also adds an entry, so comparing the
// whole list catches stray separators as well as missing or misplaced commands.
std::vector<int> PopupIds(HMENU popup) {
    std::vector<int> ids;
    for (int i = 0, n = GetMenuItemCount(popup); i < n; ++i) ids.push_back(static_cast<int>(GetMenuItemID(popup, i)));
    return ids;
}

// Searches direct children by class, since the tool bar's control id is not needed; the result is
// null when there is none.
HWND ToolBarOf(HWND dialog) { return FindWindowExA(dialog, nullptr, TOOLBARCLASSNAMEA, nullptr); }

// The tool-tip window that holds a tip for `control`.
HWND ToolTipFor(HWND dialog, HWND control) {
    // Tool-tip windows are top-level popups, not children of the dialog, so the search goes
    // through the windows of this thread. The struct carries the question in and the answer out
    // through the callback's single LPARAM.
    struct Search {
        HWND dialog, control, found;
        static BOOL CALLBACK Visit(HWND window, LPARAM p) {
            auto* s = reinterpret_cast<Search*>(p);
            if (ClassOf(window) != TOOLTIPS_CLASSA) return TRUE;
            TTTOOLINFOA tool = {};
            // The control checks this size, and a rejected one would look just like a missing tip.
            // The V2 size leaves out the last reserved member and is also accepted by common
            // controls before version 6.
            tool.cbSize = TTTOOLINFOA_V2_SIZE;
            // A tool is identified by its owner window and its id together; here the id is the
            // control's own handle. The message returns FALSE when this tip window has no such
            // tool, and the search goes on.
            tool.hwnd = s->dialog;
            tool.uId = reinterpret_cast<UINT_PTR>(s->control);
            if (!SendMessageA(window, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&tool))) return TRUE;
            s->found = window;
            return FALSE;
        }
    } search{dialog, control, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), Search::Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// What the screen answers when a tip is about to show, and where it put the text.
// As the tool-tip window `from` asks it (null: a tool bar's forwarded request).
std::string TipFor(HWND dialog, HWND from, UINT_PTR id, bool idIsWindow, bool* inOwnBuffer = nullptr) {
    // Builds the request by hand and sends it synchronously, so no tip has to appear and no mouse
    // has to move. lpszText starts null; if it is still null afterwards, nobody answered and the
    // result is empty.
    NMTTDISPINFOA info = {};
    info.hdr.hwndFrom = from;
    info.hdr.idFrom = id;
    info.hdr.code = TTN_NEEDTEXTA;
    // Tells the handler how to read idFrom: as a window handle, or as a plain command or control
    // id.
    info.uFlags = idIsWindow ? TTF_IDISHWND : 0;
    SendMessageA(dialog, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    // An answer can be copied into the notification's own szText or left in storage of the
    // dialog's that lpszText points to. This reports which of the two happened.
    if (inOwnBuffer) *inOwnBuffer = info.lpszText == info.szText;
    return info.lpszText ? info.lpszText : "";
}

// The font handle belongs to the window and is not deleted here. A window that uses the system
// font answers null; GetObject then fails and the result stays all zero.
LOGFONTA FontOf(HWND window) {
    LOGFONTA font = {};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

}  // namespace

TEST_F(OpenMainDialog, EveryControlOfTheTemplateOpensAsTheTableSays) {
    for (const ControlRow& row : kControls) {
        SCOPED_TRACE(row.id);
        HWND control = Item(row.id);
        // Ends the whole test at the first missing control, since the checks below would otherwise
        // work on a null handle.
        ASSERT_NE(nullptr, control);
        EXPECT_EQ(row.className, ClassOf(control));
        if (row.text) {
            EXPECT_EQ(row.text, Text(row.id));
        }
        // Tests the control's own WS_VISIBLE bit, not IsWindowVisible, which would also depend on
        // the dialog being shown.
        EXPECT_EQ(row.visible, (StyleOf(control) & WS_VISIBLE) != 0);
        EXPECT_EQ(row.enabled, IsWindowEnabled(control) != FALSE);
        // Only the listed bits have to be set; others may be present. ES_NUMBER on the pounds
        // field, for example, passes whatever else its style holds.
        EXPECT_EQ(row.styleBits, StyleOf(control) & row.styleBits);
    }
    // Compares just the 15 characters of the prefix, space included, because what follows is not
    // fixed.
    EXPECT_EQ(0, std::strncmp("Postmark date: ", Text(IDC_POSTMARK_DATE).c_str(), 15));
    EXPECT_EQ("Corvana Quenloft Shipper", m_dialog->GetText());
    EXPECT_EQ(m_dialog->Handle(), g_JuxWindow);
}

TEST_F(MainDialogTest, TitleComesFromTheCaptionText) {
    Open("Warehouse 7");
    EXPECT_EQ("Warehouse 7", m_dialog->GetText());
}

TEST_F(MainDialogTest, ModeLineAndLookupButtonFollowTheSettings) {
    Configure([](CSettings& s) {
        s.SetTestMode(0);
        s.SetDemoMode(1);
        s.SetLookupMode(1);
    });
    Open();
    EXPECT_EQ("Demo Mode", Text(IDC_MODE_LINE));
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_LOOKUP)));
    // The first screen is destroyed before the settings change, so that the second Open builds a
    // new one from them. Test mode is not set again: the empty mode line expected below relies on
    // the 0 given to it above.
    m_dialog.reset();
    Configure([](CSettings& s) {
        s.SetDemoMode(0);
        s.SetLookupMode(0);
    });
    Open();
    EXPECT_EQ("", Text(IDC_MODE_LINE));
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_LOOKUP)));
}

TEST_F(OpenMainDialog, LinkLabelsTakeThePlaceOfTheirLabels) {
    for (const LinkRow& row : kLinks) {
        SCOPED_TRACE(row.text);
        // Asks for the class too, because GetDlgItem would return just one of the two windows
        // where label and link share an id.
        HWND label = Child(row.label, "Static");
        ASSERT_NE(nullptr, label);
        EXPECT_EQ(row.labelText, fw::Window(label).GetText());
        EXPECT_EQ(0, StyleOf(label) & WS_VISIBLE);
        HWND link = Child(row.command, "Button");
        ASSERT_NE(nullptr, link);
        EXPECT_EQ(row.text, fw::Window(link).GetText());
        // The button type is a number in the low bits, not a set of flags, so it has to be masked
        // out before it is compared.
        EXPECT_EQ(BS_OWNERDRAW, StyleOf(link) & BS_TYPEMASK);
        EXPECT_NE(0, StyleOf(link) & WS_VISIBLE);
        // Both rectangles are in the dialog's coordinates; being equal means the link covers
        // exactly the area of the hidden label.
        RECT expected = RectInParent(label), actual = RectInParent(link);
        EXPECT_TRUE(EqualRect(&expected, &actual));
    }
}

TEST_F(OpenMainDialog, ALinkClickSendsItsCommandOnlyFromTheLinkText) {
    HWND link = Child(IDC_SHIP_TO_LINK, "Button");
    ASSERT_NE(nullptr, link);
    RECT area = {};
    GetWindowRect(link, &area);
    // The link text starts at the left edge; ":" follows it at the end of the text.
    SetCursorPos(area.left + 4, (area.top + area.bottom) / 2);
    // BM_CLICK carries no position, so the real cursor is placed on the text first and decides
    // whether the click counts.
    SendMessageA(link, BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(std::vector<RecordedCommand>({{IDC_SHIP_TO_LINK, 0, false}}), m_dialog->commands);
    m_dialog->commands.clear();
    // Two pixels inside the right edge is still within the button but past the link text, so the
    // click must send nothing. The list was cleared so that only this second click is judged.
    SetCursorPos(area.right - 2, (area.top + area.bottom) / 2);
    SendMessageA(link, BM_CLICK, 0, 0);
    Pump();
    EXPECT_TRUE(m_dialog->commands.empty());
}

TEST_F(OpenMainDialog, MenuHasTheTemplateItemsWithoutTheSavingsLog) {
    HMENU bar = GetMenu(m_dialog->Handle());
    ASSERT_EQ(5, GetMenuItemCount(bar));
    const char* popups[] = {"&File", "&Tools", "&Postage", "&Setup", "&Help"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(popups[i], MenuText(bar, i, MF_BYPOSITION));
    for (const MenuRow& row : kMenu) {
        SCOPED_TRACE(row.id);
        HMENU popup = GetSubMenu(bar, row.popup);
        EXPECT_EQ(row.text, MenuText(popup, row.id, MF_BYCOMMAND));
        // For a missing item GetMenuState returns -1, which has the greyed bit set as well, so
        // this check alone could pass for a greyed row; the text comparison before it is what
        // catches the absence.
        EXPECT_EQ(row.grayed, (GetMenuState(popup, row.id, MF_BYCOMMAND) & MF_GRAYED) != 0);
    }
    // By command id the search goes down from the bar into its popups, so one call covers the
    // whole menu; -1 means that the item is nowhere in it.
    EXPECT_EQ(static_cast<UINT>(-1), GetMenuState(bar, ID_TOOLS_SAVINGS_LOG, MF_BYCOMMAND));
    EXPECT_EQ(static_cast<UINT>(-1), GetMenuState(bar, ID_SETUP_CONSOLIDATOR, MF_BYCOMMAND));
    EXPECT_EQ(std::vector<int>({ID_TOOLS_CLEAR_ADDRESS, ID_TOOLS_EDIT_ADDRESS, ID_TOOLS_SET_DATE, ID_TOOLS_CUSTOMS,
                                ID_TOOLS_PRINT, ID_TOOLS_SCAN_FORM}),
              PopupIds(GetSubMenu(bar, 1)));
}

TEST_F(MainDialogTest, ConsolidatorLayoutsItemStandsBeforeShipFromWhenEnabled) {
    Configure([](CSettings& s) { s.SetConsolidatorEnabled(1); });
    Open();
    HMENU setup = GetSubMenu(GetMenu(m_dialog->Handle()), 3);
    EXPECT_EQ(std::vector<int>({ID_SETUP_GENERAL, ID_SETUP_WEIGHT, ID_SETUP_RATING, ID_SETUP_INTEGRATION,
                                ID_SETUP_DOMESTIC, ID_SETUP_INTERNATIONAL, ID_SETUP_CONSOLIDATOR, ID_SETUP_SHIP_FROM}),
              PopupIds(setup));
    // Position 6 is the seventh entry, matching the list above: after the six ordinary setup items
    // and before Ship From.
    EXPECT_EQ("Consolidator Label Layouts", MenuText(setup, 6, MF_BYPOSITION));
}

TEST_F(OpenMainDialog, ToolBarHasSixButtonsWithTheirImagesAndTexts) {
    HWND bar = ToolBarOf(m_dialog->Handle());
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(TBSTYLE_FLAT | TBSTYLE_LIST | TBSTYLE_TOOLTIPS,
              StyleOf(bar) & (TBSTYLE_FLAT | TBSTYLE_LIST | TBSTYLE_TOOLTIPS));
    // In the dialog's coordinates: the bar lies along the top edge, 39 pixels high and as wide as
    // the client area.
    RECT rect = RectInParent(bar);
    EXPECT_EQ(0, rect.top);
    EXPECT_EQ(39, rect.bottom - rect.top);
    EXPECT_EQ(m_dialog->GetClientRect().right, rect.right - rect.left);
    // Images are numbered by their place in the image list, not by button order: the first button,
    // Clear, uses image 4 and the second, Edit, image 0.
    struct Row {
        int id;
        int image;
        const char* text;
        bool enabled;
    } rows[] = {{ID_TOOLS_CLEAR_ADDRESS, 4, "Clear", true}, {ID_TOOLS_EDIT_ADDRESS, 0, "Edit", true},
                {ID_TOOLS_SET_DATE, 2, "Date", true},        {ID_POSTAGE_BUY, 1, "Buy", true},
                {ID_TOOLS_CUSTOMS, 3, "Intl", false},       {ID_TOOLS_PRINT, 5, "Print", false}};
    ASSERT_EQ(6, SendMessageA(bar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(rows[i].text);
        TBBUTTON button = {};
        // TB_GETBUTTON goes by position, which proves the order, while the text and enabled
        // queries below go by command id.
        ASSERT_TRUE(SendMessageA(bar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button)));
        EXPECT_EQ(rows[i].id, button.idCommand);
        EXPECT_EQ(rows[i].image, button.iBitmap);
        char text[32] = {};
        SendMessageA(bar, TB_GETBUTTONTEXTA, rows[i].id, reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(rows[i].text, text);
        EXPECT_EQ(rows[i].enabled, SendMessageA(bar, TB_ISBUTTONENABLED, rows[i].id, 0) != 0);
    }
    HWND tips = reinterpret_cast<HWND>(SendMessageA(bar, TB_GETTOOLTIPS, 0, 0));
    ASSERT_NE(nullptr, tips);
    EXPECT_EQ(32767, SendMessageA(tips, TTM_GETMAXTIPWIDTH, 0, 0));
}

TEST_F(OpenMainDialog, ToolBarClickSendsItsCommand) {
    HWND bar = ToolBarOf(m_dialog->Handle());
    // Sends what a tool bar sends its parent on a click, with the bar's handle in lParam; the
    // recorded command's last value is therefore true, unlike that of an accelerator.
    SendMessageA(m_dialog->Handle(), WM_COMMAND, MAKEWPARAM(ID_POSTAGE_BUY, BN_CLICKED), reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(std::vector<RecordedCommand>({{ID_POSTAGE_BUY, BN_CLICKED, true}}), m_dialog->commands);
}

TEST_F(OpenMainDialog, ToolTipsAreAnsweredByControlAndCommand) {
    HWND tips = ToolTipFor(m_dialog->Handle(), Item(IDC_LARGE_PACKAGE));
    ASSERT_NE(nullptr, tips);
    // A tip control breaks lines only when a maximum width is set. This tip contains a line break,
    // and the very large width keeps it from wrapping anywhere else.
    EXPECT_EQ(32767, SendMessageA(tips, TTM_GETMAXTIPWIDTH, 0, 0));
    // One tip window serves both the check box and its hint icon.
    EXPECT_EQ(tips, ToolTipFor(m_dialog->Handle(), Item(IDC_LARGE_PACKAGE_HINT)));
    HWND dialog = m_dialog->Handle();
    bool inOwnBuffer = true;
    std::string large = TipFor(dialog, tips, reinterpret_cast<UINT_PTR>(Item(IDC_LARGE_PACKAGE)), true, &inOwnBuffer);
    EXPECT_EQ(MainDialogToolTip(IDC_LARGE_PACKAGE, {}), large);
    // The notification's buffer takes 80 characters with the terminating zero, so a text of more
    // than 79 has to be answered through a pointer to other storage.
    EXPECT_GT(large.size(), 79u);
    EXPECT_FALSE(inOwnBuffer);  // too long for the notification's own 80 characters
    EXPECT_EQ(large, TipFor(dialog, tips, reinterpret_cast<UINT_PTR>(Item(IDC_LARGE_PACKAGE_HINT)), true));
    // A tool bar's request comes with a command id instead of a window handle, and this short text
    // fits into the notification's buffer.
    EXPECT_EQ("Clear address", TipFor(dialog, nullptr, ID_TOOLS_CLEAR_ADDRESS, false, &inOwnBuffer));
    EXPECT_TRUE(inOwnBuffer);
    EXPECT_EQ("", TipFor(dialog, tips, reinterpret_cast<UINT_PTR>(Item(IDC_POUNDS)), true));

    // Process Shipment explains itself only while large dimensions are missing.
    EXPECT_EQ("", TipFor(dialog, tips, IDC_PROCESS_SHIPMENT, false));
    // The answer is worked out anew at each request: checking the box brings the text up, and
    // filling in all three dimensions takes it away again.
    m_dialog->CheckItem(IDC_LARGE_PACKAGE, true);
    EXPECT_EQ("You must enter dimensions for large packages.", TipFor(dialog, tips, IDC_PROCESS_SHIPMENT, false));
    for (int id : {IDC_LENGTH, IDC_WIDTH, IDC_HEIGHT}) m_dialog->SetItemText(id, "10");
    EXPECT_EQ("", TipFor(dialog, tips, IDC_PROCESS_SHIPMENT, false));
    // With the width empty again the dimensions are missing once more, so the enabled button alone
    // must be what suppresses the text.
    m_dialog->SetItemText(IDC_WIDTH, "");
    m_dialog->EnableItem(IDC_PROCESS_SHIPMENT, true);
    EXPECT_EQ("", TipFor(dialog, tips, IDC_PROCESS_SHIPMENT, false));
}

TEST(MainDialogToolTips, TextsByIdAndState) {
    // The one combination that gives Process Shipment a text. Three rows below each flip one of
    // its values and expect none, which shows that all three conditions are needed.
    MainDialogTipState waiting{false, true, true};
    struct Case {
        int id;
        MainDialogTipState state;
        const char* expected;
    } cases[] = {
        {ID_TOOLS_CLEAR_ADDRESS, {}, "Clear address"},
        {ID_TOOLS_EDIT_ADDRESS, {}, "Edit address"},
        {ID_TOOLS_SET_DATE, {}, "Set date"},
        {ID_POSTAGE_BUY, {}, "Buy postage"},
        {ID_TOOLS_CUSTOMS, {}, "Customs information"},
        {ID_TOOLS_PRINT, waiting, ""},
        {IDC_PROCESS_SHIPMENT, waiting, "You must enter dimensions for large packages."},
        {IDC_PROCESS_SHIPMENT, {true, true, true}, ""},
        {IDC_PROCESS_SHIPMENT, {false, false, true}, ""},
        {IDC_PROCESS_SHIPMENT, {false, true, false}, ""},
        {IDC_POUNDS, waiting, ""},
    };
    // Adds the id to the message, as the loop gives no other hint of which row failed.
    for (const Case& c : cases) EXPECT_EQ(c.expected, MainDialogToolTip(c.id, c.state)) << c.id;
    EXPECT_EQ("If selected, dimensions will be required to accurately rate your label.\n"
              "You must select this option for packages that are larger than 1 cubic foot.",
              MainDialogToolTip(IDC_LARGE_PACKAGE_HINT, {}));
}

TEST_F(OpenMainDialog, FontsOfTheStatusAndTotals) {
    LOGFONTA status = FontOf(Item(IDC_ADDRESS_STATUS));
    EXPECT_STREQ("Tahoma", status.lfFaceName);
    // A positive lfHeight is the height of the character cell, a negative one that of the
    // characters alone, so the sign is part of what is checked.
    EXPECT_EQ(29, status.lfHeight);
    EXPECT_EQ(FW_BOLD, status.lfWeight);
    LOGFONTA dialogFont = FontOf(m_dialog->Handle());
    for (int id : {IDC_RESIDENTIAL, IDC_RURAL}) {
        LOGFONTA font = FontOf(Item(id));
        EXPECT_EQ(FW_BOLD, font.lfWeight) << id;
        EXPECT_EQ(dialogFont.lfHeight, font.lfHeight) << id;
    }
    for (int id : {IDC_POSTAGE_TOTAL, IDC_SAVINGS, IDC_POSTAGE_LABEL, IDC_SAVINGS_LABEL}) {
        LOGFONTA font = FontOf(Item(id));
        EXPECT_STREQ("Microsoft Sans Serif", font.lfFaceName) << id;
        EXPECT_EQ(FW_BOLD, font.lfWeight) << id;
        // Measured against the dialog's font, not as a fixed number. For a negative height,
        // subtracting 2 makes the letters larger: -11 would become -13.
        EXPECT_EQ(dialogFont.lfHeight - 2, font.lfHeight) << id;
    }
}

TEST_F(OpenMainDialog, PicturesStandAtTheirLabelsWithOnlyTheEmptyFrameShowing) {
    // Both placeholders are hidden, yet their positions still fix where the pictures belong.
    RECT mark = RectInParent(Item(IDC_PARCEL_MARK_PLACE));
    RECT status = RectInParent(Item(IDC_ADDRESS_STATUS));
    int atMark = 0, atStatus = 0, statusShown = 0;
    for (HWND child = GetWindow(m_dialog->Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // The pictures share the control id 100, so GetDlgItem could not tell them apart; the walk
        // visits each direct child and sorts them by their top left corner.
        if (GetDlgCtrlID(child) != 100) continue;
        RECT rect = RectInParent(child);
        if (rect.left == mark.left && rect.top == mark.top) {
            ++atMark;
            EXPECT_NE(0, StyleOf(child) & WS_VISIBLE);
        } else if (rect.left == status.left && rect.top == status.top) {
            ++atStatus;
            EXPECT_EQ(56, rect.right - rect.left);
            EXPECT_EQ(37, rect.bottom - rect.top);
            // Five pictures are stacked at the status label and exactly one of them may be
            // visible, so the count matters and not which one comes first in the walk.
            if (StyleOf(child) & WS_VISIBLE) ++statusShown;
        }
    }
    EXPECT_EQ(1, atMark);
    EXPECT_EQ(5, atStatus);
    EXPECT_EQ(1, statusShown);
}

TEST_F(OpenMainDialog, ClassListHasServiceAndRateColumnsFillingItsWidth) {
    fw::ListView list(Item(IDC_MAIL_CLASSES));
    EXPECT_NE(0u, list.GetExtendedStyle() & LVS_EX_FULLROWSELECT);
    char heading[32] = {};
    LVCOLUMNA column = {};
    // The mask names the members to fill in; for the text the control also needs the buffer and
    // its size. The same structure is used again for the second column, overwriting the first
    // heading.
    column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
    column.pszText = heading;
    column.cchTextMax = sizeof heading;
    ASSERT_TRUE(list.Send(LVM_GETCOLUMNA, 0, reinterpret_cast<LPARAM>(&column)));
    EXPECT_STREQ("Service", heading);
    EXPECT_EQ(180, column.cx);
    ASSERT_TRUE(list.Send(LVM_GETCOLUMNA, 1, reinterpret_cast<LPARAM>(&column)));
    EXPECT_STREQ("Rate", heading);
    // The format can hold image bits besides the alignment, so only the alignment part is
    // compared.
    EXPECT_EQ(LVCFMT_RIGHT, column.fmt & LVCFMT_JUSTIFYMASK);
    EXPECT_GE(column.cx, 71);
    // The rate column takes what the 180 pixels of the first leave over, at least 71: a client
    // width of 251 would give 180 + 71. The sum must match exactly, with no gap and nothing to
    // scroll sideways.
    EXPECT_EQ(list.GetClientRect().right, list.GetColumnWidth(0) + list.GetColumnWidth(1));
}

TEST_F(MainDialogTest, ShipFromListHoldsTheLayoutAddressThenEachId) {
    // Added in an order that is not alphabetical, so a sorted list would fail the checks below.
    // The layout address takes index 0, which puts the first id at index 1 and makes three entries
    // for two ids.
    Configure([](CSettings& s) {
        s.AddShipFromId("Warehouse");
        s.AddShipFromId("Store");
    });
    Open();
    fw::ComboBox shipFrom(Item(IDC_SHIP_FROM));
    ASSERT_EQ(3, shipFrom.GetCount());
    EXPECT_EQ("Use label layout address", shipFrom.GetItemText(0));
    EXPECT_EQ("Warehouse", shipFrom.GetItemText(1));
    EXPECT_EQ("Store", shipFrom.GetItemText(2));
    EXPECT_EQ(0, shipFrom.GetCurSel());
}

// A button's text shows whole, greyed or not (a greyed text is drawn one
// pixel further right): the operator reads what it would do.
TEST_F(OpenMainDialog, ButtonTextsShowWhole) {
    // Four pixels on each side for frame and focus, and one for the shift of a greyed text: 9 in
    // all. A text 80 pixels wide therefore needs a client width of at least 89.
    const int kFrameAndFocus = 2 * 4 + 1;
    // Both buttons are greyed when the screen opens, so the extra pixel for the shifted text
    // applies to each.
    for (int id : {IDC_PROCESS_SHIPMENT, IDC_LOOKUP}) {
        HWND button = Child(id, "Button");
        ASSERT_NE(nullptr, button);
        char text[64] = {};
        GetWindowTextA(button, text, sizeof text);
        RECT client = {};
        GetClientRect(button, &client);
        // A client rectangle starts at 0, so its right edge is the width.
        EXPECT_GE(client.right, testsupport::TextWidthIn(button, text) + kFrameAndFocus) << text;
    }
}
