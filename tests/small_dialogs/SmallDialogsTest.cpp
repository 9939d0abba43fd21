// The small dialogs created modeless from their real templates and driven
// with messages as the operator would.
#include "app/CAboutDlg.h"
#include "app/CAddPackageTypeDlg.h"
#include "app/CPasswordDlg.h"
#include "app/CSplash.h"
#include "app/CWyvDlgTermsAndConditionsWarning.h"
#include "foundation/CSettings.h"
#include "foundation/CWYVregistry.h"
#include "framework/Seams.h"
#include "resources/SmallDialogIds.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// One message box as the hook in SetUp receives it. The boxes are recorded instead of shown, since
// a real one would wait for an operator.
struct Box {
    std::string text, caption;
    UINT type;
};

using testsupport::PumpUntil;

// Presses a button the way Windows reports it, with the control's handle in lParam. The message is
// sent, not posted, so the dialog has handled it when this returns and callers can check the
// result on the next line.
void Command(const fw::Dialog& dialog, int id) {
    SendMessageA(dialog.Handle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(dialog.GetItem(id)));
}

// A control's rectangle in its dialog's client coordinates.
RECT ItemRect(const fw::Dialog& dialog, int id) {
    RECT rect;
    GetWindowRect(dialog.GetItem(id), &rect);
    // The null source window means screen coordinates. The count of 2 maps the rectangle as two
    // points, its top left and its bottom right corner.
    MapWindowPoints(nullptr, dialog.Handle(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A control that was never given a font answers WM_GETFONT with null. GetObject then fills in
// nothing and the result stays all zero, so the checks on face name and weight fail instead of
// reading garbage.
LOGFONTA FontOf(HWND window) {
    LOGFONTA font = {};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

// Cuts the dialogs off from the machine they run on: application data goes to a temporary folder,
// message boxes and opened links are recorded in members, and the registry keys are cleared. Tests
// read boxes and opened after driving a dialog.
class SmallDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps two test runs at the same time out of each other's
        // folder.
        root = testsupport::MakeTempFolder("qs small dialogs " + std::to_string(GetCurrentProcessId()));
        fw::SetFolderOverride(fw::Folder::CommonAppData, root);
        // Each box is answered with OK at once. The hook holds this, so TearDown has to take it
        // out before the fixture is destroyed.
        fw::SetMessageBoxHook([this](const std::string& text, const std::string& caption, UINT type) {
            boxes.push_back({text, caption, type});
            return IDOK;
        });
        fw::SetShellOpenHook([this](const std::string& target) {
            opened.push_back(target);
            return true;
        });
        // Cleared here as well as in TearDown, because a run that was broken off may have left its
        // keys behind.
        testsupport::RemoveTolvaneKeys();
    }
    void TearDown() override {
        testsupport::RemoveTolvaneKeys();
        fw::SetMessageBoxHook(nullptr);
        fw::SetShellOpenHook(nullptr);
        fw::SetFolderOverride(fw::Folder::CommonAppData, std::string());
        testsupport::RemoveFolder(root);
    }

    std::string root;
    std::vector<Box> boxes;
    // Targets handed to the shell, in the order they were opened. Nothing is really launched.
    std::vector<std::string> opened;
};

// ---- Splash ----

TEST_F(SmallDialogs, TheSplashShowsThePictureCentredAndClosesItselfAfterASecond) {
    CSplash splash;
    ASSERT_TRUE(splash.Create());
    const RECT window = splash.GetWindowRect();
    // The picture's 324 by 180 pixels plus the dialog frame on both sides. No caption height is
    // added, which fits the empty caption checked below.
    EXPECT_EQ(324 + 2 * GetSystemMetrics(SM_CXDLGFRAME), window.right - window.left);
    EXPECT_EQ(180 + 2 * GetSystemMetrics(SM_CYDLGFRAME), window.bottom - window.top);
    // Halving an odd width or screen size drops half a pixel, hence the tolerance of 1.
    EXPECT_NEAR(GetSystemMetrics(SM_CXSCREEN) / 2, (window.left + window.right) / 2, 1);
    EXPECT_NEAR(GetSystemMetrics(SM_CYSCREEN) / 2, (window.top + window.bottom) / 2, 1);
    EXPECT_EQ("", splash.GetText()) << "no caption";

    // Enter and Esc do nothing.
    Command(splash, IDOK);
    Command(splash, IDCANCEL);
    // Checked before any messages are pumped, so the two commands have been handled but the
    // closing timer cannot have run.
    EXPECT_TRUE(splash.IsWindow());
    EXPECT_TRUE(PumpUntil([&] { return !splash.IsWindow(); })) << "never closed by itself";
    // The result is IDOK although no button closed the window.
    EXPECT_EQ(IDOK, splash.GetResult());
}

TEST_F(SmallDialogs, TheSplashClosesAtOnceFromItsCloseBox) {
    CSplash splash;
    ASSERT_TRUE(splash.Create());
    SendMessageA(splash.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    // Gone with the messages already waiting: its own timer has not run.
    testsupport::PumpWaiting();
    EXPECT_FALSE(splash.IsWindow());
    EXPECT_EQ(IDOK, splash.GetResult());
}

// ---- About ----

TEST_F(SmallDialogs, TheAboutBoxWithoutTheLabelProgram) {
    // SetUp has just removed the registry keys, so the account, status date and label program
    // lines must show their fallback texts.
    CAboutDlg about;
    ASSERT_TRUE(about.Create());
    EXPECT_EQ("About", about.GetText());
    EXPECT_EQ("Not available", about.GetItemText(IDC_ABOUT_ACCOUNT));
    EXPECT_EQ("Not available", about.GetItemText(IDC_ABOUT_STATUS_DATE));
    EXPECT_EQ("Not installed", about.GetItemText(IDC_ABOUT_ZARVEL_TYPE));
    EXPECT_EQ("Not installed", about.GetItemText(IDC_ABOUT_ZARVEL_VERSION));
    // The program's own version from its version resource.
    EXPECT_EQ("Version 7.3", about.GetItemText(IDC_ABOUT_VERSION));
    EXPECT_EQ("42", about.GetItemText(IDC_ABOUT_BUILD));
    const LOGFONTA font = FontOf(about.GetItem(IDC_ABOUT_VERSION));
    EXPECT_STREQ("Microsoft Sans Serif", font.lfFaceName);
    EXPECT_EQ(FW_BOLD, font.lfWeight);
    // The graphic takes the picture's size, centred at the top.
    const RECT graphic = ItemRect(about, IDC_ABOUT_GRAPHIC);
    const RECT client = about.GetClientRect();
    EXPECT_EQ(324, graphic.right - graphic.left);
    EXPECT_EQ(180, graphic.bottom - graphic.top);
    EXPECT_EQ(0, graphic.top);
    EXPECT_NEAR(client.right / 2, (graphic.left + graphic.right) / 2, 1);

    Command(about, IDCANCEL);
    EXPECT_FALSE(about.IsWindow());
    // Leaving through Cancel still reports IDOK, and so does the close box in the next test.
    EXPECT_EQ(IDOK, about.GetResult());
}

TEST_F(SmallDialogs, TheAboutBoxShowsTheLabelProgramsFacts) {
    using namespace testsupport;
    CWYVregistry::WriteString(HKEY_LOCAL_MACHINE, kZarvelMachine, "DesignCommand", ProgramFolder() + "Zarvel.exe");
    CWYVregistry::WriteString(HKEY_CURRENT_USER, kZarvelUser, "Type", "12");
    CWYVregistry::WriteString(HKEY_CURRENT_USER, kQrb, "SerialNumber", "SAMPLE0001");
    // The first eight digits are year, month and day. The box shows them month first with slashes
    // and leaves the time out.
    CWYVregistry::WriteString(HKEY_CURRENT_USER, kQrb, "LastStatusTime", "20260315 10:00:00");
    CAboutDlg about;
    ASSERT_TRUE(about.Create());
    EXPECT_EQ("SAMPLE0001", about.GetItemText(IDC_ABOUT_ACCOUNT));
    EXPECT_EQ("03/15/2026", about.GetItemText(IDC_ABOUT_STATUS_DATE));
    EXPECT_EQ("12", about.GetItemText(IDC_ABOUT_ZARVEL_TYPE));
    EXPECT_EQ("14.2.0.5", about.GetItemText(IDC_ABOUT_ZARVEL_VERSION));
    SendMessageA(about.Handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(about.IsWindow());
    EXPECT_EQ(IDOK, about.GetResult());
}

// ---- Password ----

TEST_F(SmallDialogs, ThePasswordPromptHidesWhatIsTypedAndHandsItBack) {
    CPasswordDlg prompt;
    ASSERT_TRUE(prompt.Create());
    EXPECT_EQ("Enter passoword to proceed", prompt.GetText());
    HWND edit = prompt.GetItem(IDC_PASSWORD);
    // ES_PASSWORD is one bit of the style word, so it is masked out rather than compared.
    EXPECT_TRUE(GetWindowLongA(edit, GWL_STYLE) & ES_PASSWORD);
    EXPECT_NE(0, SendMessageA(edit, EM_GETPASSWORDCHAR, 0, 0));
    const LOGFONTA font = FontOf(edit);
    EXPECT_STREQ("Tahoma", font.lfFaceName);
    // A negative height is the character height without internal leading. 8 points at 96 dots per
    // inch are 8 * 96 / 72 = 10.67, rounded to 11.
    EXPECT_EQ(-11, font.lfHeight);
    EXPECT_EQ(FW_NORMAL, font.lfWeight);

    SetWindowTextA(edit, "s3cret pass");
    Command(prompt, IDOK);
    EXPECT_EQ(IDOK, prompt.GetResult());
    EXPECT_EQ("s3cret pass", prompt.GetPassword());

    // A second prompt, because the first has already ended with OK. Cancel must not hand back the
    // text that was typed.
    CPasswordDlg cancelled;
    ASSERT_TRUE(cancelled.Create());
    SetWindowTextA(cancelled.GetItem(IDC_PASSWORD), "typed");
    Command(cancelled, IDCANCEL);
    EXPECT_EQ(IDCANCEL, cancelled.GetResult());
    EXPECT_EQ("", cancelled.GetPassword());
}

// ---- Package type ----

TEST_F(SmallDialogs, ANewPackageTypeStartsEmptyInItsFixedLayout) {
    // No member is set before Create, which is what makes this an "Add" dialog. The next test
    // fills the members first and gets the "Edit" title.
    CAddPackageTypeDlg dialog;
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ("Add Package Type", dialog.GetText());
    EXPECT_EQ("Add Package Type", dialog.m_strTitle);
    for (int id : {IDC_PACKAGE_NAME, IDC_PACKAGE_LENGTH, IDC_PACKAGE_WIDTH, IDC_PACKAGE_HEIGHT})
        EXPECT_EQ("", dialog.GetItemText(id));
    // The name is left out here: the limit of six characters is checked for the three dimensions
    // only.
    for (int id : {IDC_PACKAGE_LENGTH, IDC_PACKAGE_WIDTH, IDC_PACKAGE_HEIGHT})
        EXPECT_EQ(6, SendMessageA(dialog.GetItem(id), EM_GETLIMITTEXT, 0, 0));
    const RECT name = ItemRect(dialog, IDC_PACKAGE_NAME);
    EXPECT_EQ(73, name.left);
    EXPECT_EQ(31, name.top);
    EXPECT_EQ(205, name.right - name.left);
    const RECT cancel = ItemRect(dialog, IDCANCEL);
    EXPECT_EQ(222, cancel.left);
    EXPECT_EQ(112, cancel.top);
    EXPECT_EQ(72, cancel.right - cancel.left);
    const RECT window = dialog.GetWindowRect();
    // The client area is 309 by 151 pixels. The frame counts on both sides, and the caption adds
    // to the height once.
    EXPECT_EQ(309 + 2 * GetSystemMetrics(SM_CXDLGFRAME), window.right - window.left);
    EXPECT_EQ(151 + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYDLGFRAME), window.bottom - window.top);
    // Every child has the dialog font.
    for (int id : {IDC_PACKAGE_FRAME, IDC_PACKAGE_NAME_LABEL, IDC_PACKAGE_NAME, IDC_PACKAGE_HEIGHT, IDOK})
        EXPECT_EQ(dialog.GetDialogFont(), reinterpret_cast<HFONT>(SendMessageA(dialog.GetItem(id), WM_GETFONT, 0, 0)));
    EXPECT_STREQ("Microsoft Sans Serif", FontOf(dialog.GetItem(IDC_PACKAGE_NAME)).lfFaceName);
    Command(dialog, IDCANCEL);
    EXPECT_EQ(IDCANCEL, dialog.GetResult());
}

TEST_F(SmallDialogs, AnExistingPackageTypeIsEditedAndReadBack) {
    CAddPackageTypeDlg dialog;
    // The members carry values both ways: set before Create they fill the controls, and after OK
    // they hold what the controls contained.
    dialog.m_strName = "Small Box";
    dialog.m_strLength = "12";
    dialog.m_strWidth = "8";
    dialog.m_strHeight = "4.5";
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ("Edit Package Type", dialog.GetText());
    EXPECT_EQ("Small Box", dialog.GetItemText(IDC_PACKAGE_NAME));
    EXPECT_EQ("4.5", dialog.GetItemText(IDC_PACKAGE_HEIGHT));
    // Blanks in front and a tab behind, both gone from the name read back below.
    dialog.SetItemText(IDC_PACKAGE_NAME, "  Flat Box\t");
    dialog.SetItemText(IDC_PACKAGE_WIDTH, "9");
    Command(dialog, IDOK);
    EXPECT_EQ(IDOK, dialog.GetResult());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ("Flat Box", dialog.m_strName);
    // The length and the height were not touched in the dialog and must come back exactly as they
    // went in.
    EXPECT_EQ("12", dialog.m_strLength);
    EXPECT_EQ("9", dialog.m_strWidth);
    EXPECT_EQ("4.5", dialog.m_strHeight);
}

TEST_F(SmallDialogs, APackageTypeNeedsANameAndNumericDimensions) {
    struct Entry {
        const char *name, *length, *width, *height;
        const char* refusal;  // null: accepted
        const char* caption;
        UINT type;
        int focused;
    };
    // The checks run in the order name, length, width, height and stop at the first refusal: with
    // width x and height -3 only the width is reported. A name of blanks counts as none, while a
    // dimension is not trimmed, so " 4" is refused. Empty dimensions are accepted, and 1.2.3
    // passes as well.
    const Entry entries[] = {
        {"   ", "1", "2", "3", "Please provide a name.", "Add Package Type", MB_OK | MB_ICONINFORMATION, IDC_PACKAGE_NAME},
        {"Box", "12a", "2", "3", "Length must be numeric.", "Invalid Dimension", MB_OK | MB_ICONWARNING,
         IDC_PACKAGE_LENGTH},
        {"Box", " 4", "2", "3", "Length must be numeric.", "Invalid Dimension", MB_OK | MB_ICONWARNING,
         IDC_PACKAGE_LENGTH},
        {"Box", "1", "x", "-3", "Width must be numeric.", "Invalid Dimension", MB_OK | MB_ICONWARNING,
         IDC_PACKAGE_WIDTH},
        {"Box", "1", "2", "-3", "Height must be numeric.", "Invalid Dimension", MB_OK | MB_ICONWARNING,
         IDC_PACKAGE_HEIGHT},
        {"Box", "1.2.3", "2", "", nullptr, nullptr, 0, 0},
        {"Box", "", "", "", nullptr, nullptr, 0, 0},
    };
    for (const Entry& entry : entries) {
        SCOPED_TRACE(std::string(entry.name) + "|" + entry.length + "|" + entry.width + "|" + entry.height);
        // The fixture lives through all rows, so a box from the row before would spoil the count
        // below.
        boxes.clear();
        // A new dialog for each row starts with an empty m_strName, which the last check of the
        // loop relies on.
        CAddPackageTypeDlg dialog;
        ASSERT_TRUE(dialog.Create());
        dialog.SetItemText(IDC_PACKAGE_NAME, entry.name);
        dialog.SetItemText(IDC_PACKAGE_LENGTH, entry.length);
        dialog.SetItemText(IDC_PACKAGE_WIDTH, entry.width);
        dialog.SetItemText(IDC_PACKAGE_HEIGHT, entry.height);
        Command(dialog, IDOK);
        if (!entry.refusal) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(IDOK, dialog.GetResult());
            continue;
        }
        // Has to be an ASSERT, since boxes[0] is read right after it.
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ(entry.refusal, boxes[0].text);
        EXPECT_EQ(entry.caption, boxes[0].caption);
        EXPECT_EQ(entry.type, boxes[0].type);
        EXPECT_TRUE(dialog.IsWindow()) << "stays open";
        // The cursor is put into the refused field, so the operator can correct it at once.
        EXPECT_EQ(dialog.GetItem(entry.focused), GetFocus());
        EXPECT_EQ("", dialog.m_strName) << "nothing is taken";
    }
}

// ---- Terms notice ----

TEST_F(SmallDialogs, TheTermsNoticeKeepsItselfHiddenOnlyWhenTicked) {
    // The blank in the serial number has to arrive as %20 in the log-in link expected below.
    CWYVregistry::WriteString(HKEY_CURRENT_USER, testsupport::kQrb, "SerialNumber", "SAMPLE 0001");
    struct Reply {
        int button;
        bool ticked;
        int result;
        int showNextTime;
        bool opensLogIn;
    };
    // Both buttons are tried with and without the tick. The tick alone decides showNextTime and
    // the button alone decides whether the log-in page opens, so even No with a tick stores 0.
    for (const Reply& reply : {Reply{IDC_TERMS_NO, false, IDCANCEL, 1, false},
                               Reply{IDC_TERMS_NO, true, IDCANCEL, 0, false}, Reply{IDOK, false, IDOK, 1, true},
                               Reply{IDOK, true, IDOK, 0, true}}) {
        SCOPED_TRACE(std::to_string(reply.button) + (reply.ticked ? " ticked" : " not ticked"));
        CSettings settings;
        // Without this the answer stored by the row before would still be in the settings file.
        DeleteFileA(settings.GetIniPath().c_str());
        opened.clear();
        CWyvDlgTermsAndConditionsWarning notice;
        ASSERT_TRUE(notice.Create());
        EXPECT_EQ("Action Required: Updated Terms and Conditions", notice.GetText());
        EXPECT_EQ(CWyvDlgTermsAndConditionsWarning::NoticeText("https://www.corvana.com/terms"),
                  notice.GetItemText(IDC_TERMS_TEXT));
        notice.CheckItem(IDC_TERMS_DONT_SHOW, reply.ticked);
        Command(notice, reply.button);
        EXPECT_FALSE(notice.IsWindow());
        EXPECT_EQ(reply.result, notice.GetResult());
        // Read through an object made before the notice was answered, so the getter has to see
        // what the notice stored in the meantime.
        EXPECT_EQ(reply.showNextTime, settings.GetShowTermsAndConditionsWarning());
        // The EXPECT macros are built to stand in an if and else without braces, so this else
        // belongs to the if above it.
        if (reply.opensLogIn)
            EXPECT_EQ(std::vector<std::string>{"https://www.corvana.com/Account/LogIn/?SerialNumber=SAMPLE%200001&Terms"},
                      opened);
        else
            EXPECT_TRUE(opened.empty());
    }
}

// A plain TEST, because NoticeText is static and needs no dialog, folder or hook. The page differs
// from the one in the test above, which shows that the text takes its argument.
TEST(TermsNotice, TextNamesTheTermsPage) {
    EXPECT_EQ("In order to continue, you must agree to our updated Terms and Conditions.\n\nTo read and accept the new "
              "terms, visit https://t.example/terms or click Yes below.\n\nWould you like to review the new terms now?",
              CWyvDlgTermsAndConditionsWarning::NoticeText("https://t.example/terms"));
}

}  // namespace
