/*
 * Runs the shipping screen in a scratch world of folders, settings and registry keys, and clears
 * that world away afterwards. MainDialogTest makes a world for each test and the test opens its
 * own screen, whereas OpenMainDialog makes one world and one screen per suite and lends the screen
 * to each test in turn. The world has to exist before a screen is created and outlive it, because
 * folders, settings and message boxes are redirected through it. Edit Address dialogs are handled
 * on the same thread: a hook answers them while WithEditAddressAnswer runs, and a timer cancels
 * them at other times. Both work through globals, as neither callback is passed a context of its
 * own.
 */
#include "tests/main_dialog_support/MainDialogFixture.h"

#include "app/AppGlobals.h"
#include "framework/Seams.h"
#include "resources/MainDialogIds.h"
#include "tests/support/ComEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/Waiting.h"

#include <algorithm>

namespace {
// Registered during static initialisation, because Google Test wants its environments before the
// tests run; it also owns the object and deletes it. The pointer exists only to have an
// initialiser that makes the call.
const ::testing::Environment* const kCom = ::testing::AddGlobalTestEnvironment(new testsupport::ComEnvironment);

EditAddressAnswer g_editAddressAnswer;
std::vector<EditAddressVisit> g_editAddressVisits;
HHOOK g_editAddressHook = nullptr;

// #32770 is the class Windows gives every standard dialog box, message boxes included, so the
// title has to settle which one it is.
bool IsEditAddress(HWND window) {
    char title[64] = {};
    GetWindowTextA(window, title, sizeof title);
    return ClassOf(window) == "#32770" && std::string(title) == "Edit Address";
}

// Answers the dialog as soon as it has initialised, before its modal loop
// shows it: a shown dialog takes seconds to go away under Wine.
void VisitEditAddress(HWND dialog) {
    // The fields are read before anything is typed, so the visit records what the program offered
    // and not the test's own answer.
    EditAddressVisit visit;
    for (int id = 1000; id <= 1012; ++id) {
        char text[512] = {};
        GetDlgItemTextA(dialog, id, text, sizeof text);
        visit.shown[id] = text;
    }
    HWND countries = GetDlgItem(dialog, 1009);
    for (int i = 0, n = static_cast<int>(SendMessageA(countries, CB_GETCOUNT, 0, 0)); i < n; ++i) {
        char text[512] = {};
        SendMessageA(countries, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        visit.countries.push_back(text);
    }
    g_editAddressVisits.push_back(visit);
    // Typing comes before the button, since the button's command is sent and handled at once.
    for (const auto& field : g_editAddressAnswer.typed) SetDlgItemTextA(dialog, field.first, field.second.c_str());
    const int button = g_editAddressAnswer.save ? IDOK : IDCANCEL;
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

// WH_CALLWNDPROCRET reports a message after the window has handled it, so the dialog has already
// filled its fields when WM_INITDIALOG arrives here. Each call is passed on to the next hook,
// whatever the message.
LRESULT CALLBACK AfterWindowProc(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_INITDIALOG && IsEditAddress(call->hwnd)) VisitEditAddress(call->hwnd);
    return CallNextHookEx(g_editAddressHook, code, wParam, lParam);
}

BOOL CALLBACK FindEditAddress(HWND window, LPARAM found) {
    // Returning TRUE goes on to the next window. A disabled dialog is passed over, since it is
    // waiting for a box opened on top of it.
    if (!IsEditAddress(window) || !IsWindowEnabled(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// A dialog opened by a command the test did not mean to open it is
// cancelled from its modal loop, which dispatches this thread's timers.
void CALLBACK CancelStrayEditAddress(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindEditAddress, reinterpret_cast<LPARAM>(&dialog));
    // Posted, not sent, so the timer callback returns first and the dialog's own loop handles the
    // command.
    if (dialog) PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

void StartAnsweringEditAddress() {
    g_editAddressAnswer = EditAddressAnswer();
    g_editAddressVisits.clear();
    // Static, so one timer serves the whole run however many worlds are made. It has no window and
    // belongs to the thread that first gets here, which must be the one running the dialogs.
    static const UINT_PTR timer = SetTimer(nullptr, 0, 50, CancelStrayEditAddress);
    (void)timer;
}

}  // namespace

// Visits are added to those already recorded, not started afresh: the list is emptied only when a
// world is created, so tests sharing one screen also share the list.
void WithEditAddressAnswer(const EditAddressAnswer& answer, const std::function<void()>& action) {
    g_editAddressAnswer = answer;
    // Only while the action runs: a hook makes every message of the thread slow.
    g_editAddressHook = SetWindowsHookExA(WH_CALLWNDPROCRET, AfterWindowProc, nullptr, GetCurrentThreadId());
    action();
    UnhookWindowsHookEx(g_editAddressHook);
    g_editAddressHook = nullptr;
    g_editAddressAnswer = EditAddressAnswer();
}
// Refers to the live list, so a caller who needs the visits after the next world is created has to
// copy them.
const std::vector<EditAddressVisit>& EditAddressVisits() { return g_editAddressVisits; }

void PrintTo(const RecordedCommand& command, std::ostream* out) {
    *out << "{" << command.id << ", " << command.code << (command.fromControl ? ", control}" : "}");
}

// Menu and accelerator commands have no control and so pass the filter. Recording comes before
// handling, so a command raised by the handler is listed after the one that caused it.
bool RecordingDialog::OnCommand(int id, int notifyCode, HWND control) {
    const std::string kind = control ? ClassOf(control) : std::string();
    if (kind != "Edit" && kind != "ComboBox") commands.push_back({id, notifyCode, control != nullptr});
    return CJUXXVNDlg::OnCommand(id, notifyCode, control);
}

bool RecordingDialog::Received(int id) const {
    return std::any_of(commands.begin(), commands.end(), [id](const RecordedCommand& c) { return c.id == id; });
}

std::string MainDialogTest::CreateWorld(const std::string& name, std::vector<std::string>* messages) {
    // Read once, before the first override below points the temporary folder into a scratch world;
    // the other worlds are then built beside the first.
    static const std::string realTemporary = fw::GetFolder(fw::Folder::Temporary);
    std::string root = realTemporary + "qs-main-dialog-" + std::to_string(GetCurrentProcessId()) + "\\" + name + "\\";
    testsupport::RemoveFolder(root);
    CreateDirectoryA((realTemporary + "qs-main-dialog-" + std::to_string(GetCurrentProcessId())).c_str(), nullptr);
    // CreateDirectoryA makes one level at a time, so a parent has to come before its child. The
    // settings file written below needs its folder to be there already.
    for (const char* sub : {"", "common", "common\\Corvana", "temp", "program"})
        CreateDirectoryA((root + sub).c_str(), nullptr);
    fw::SetFolderOverride(fw::Folder::CommonAppData, root + "common");
    fw::SetFolderOverride(fw::Folder::Temporary, root + "temp");
    fw::SetFolderOverride(fw::Folder::Program, root + "program");
    RecordBoxes(messages);
    testsupport::RemoveTolvaneKeys();
    g_JuxWindow = nullptr;
    StartAnsweringEditAddress();
    // An origin ZIP keeps the first-run set-up command from being posted.
    const std::string settings = root + "common\\Corvana\\QuenloftShipper.ini";
    WritePrivateProfileStringA("Setup", "OriginZip", "10001", settings.c_str());
    // The terms notice answered before: the screen opens without it.
    WritePrivateProfileStringA("Setup", "ShowTermsAndConditionsWarning", "0", settings.c_str());
    return root;
}

void MainDialogTest::RecordBoxes(std::vector<std::string>* messages) {
    // The hook keeps a bare pointer, so the vector must live until RemoveWorld takes the hook
    // away.
    fw::SetMessageBoxHook([messages](const std::string& text, const std::string& caption, UINT) {
        messages->push_back(caption + "|" + text);
        return IDOK;
    });
}

void MainDialogTest::RemoveWorld(const std::string& root, bool keep) {
    fw::SetMessageBoxHook(nullptr);
    fw::SetFolderOverride(fw::Folder::CommonAppData, "");
    fw::SetFolderOverride(fw::Folder::Temporary, "");
    fw::SetFolderOverride(fw::Folder::Program, "");
    testsupport::RemoveTolvaneKeys();
    if (keep) return;  // kept for a look
    testsupport::RemoveFolder(root);
    std::string parent = root.substr(0, root.size() - 1);
    RemoveDirectoryA(parent.substr(0, parent.find_last_of('\\')).c_str());  // only when empty
}

void MainDialogTest::SetUp() {
    m_root = CreateWorld(::testing::UnitTest::GetInstance()->current_test_info()->name(), &m_messages);
}

// The order matters: the dialog goes first, then messages still waiting are run while the scratch
// folders and the box hook are in place, and only then the world is removed. A failed test keeps
// its folder.
void MainDialogTest::TearDown() {
    m_dialog.reset();
    Pump();
    RemoveWorld(m_root, HasFailure());
}

std::unique_ptr<RecordingDialog> OpenMainDialog::s_dialog;
std::string OpenMainDialog::s_root;
std::vector<std::string> OpenMainDialog::s_messages;

void OpenMainDialog::SetUpTestSuite() {
    s_root = CreateWorld("OpenMainDialog", &s_messages);
    s_dialog.reset(new RecordingDialog);
    s_dialog->Create();
    // Shown once: a shown window takes a while to go away under Wine.
    s_dialog->Show(SW_SHOWNOACTIVATE);
}

void OpenMainDialog::TearDownTestSuite() {
    s_dialog.reset();
    RemoveWorld(s_root, false);
}

// Does not call the base version, which would build a second world around the open screen. Boxes
// shown during these tests are collected in s_messages, not in m_messages.
void OpenMainDialog::SetUp() {
    m_root = s_root;
    ASSERT_TRUE(s_dialog && s_dialog->IsWindow());
    m_dialog = std::move(s_dialog);
    m_dialog->ResetShipment();
    m_dialog->CheckItem(IDC_LARGE_PACKAGE, false);
    // Runs commands the reset may have posted, so they are recorded now and dropped by the clear
    // below instead of turning up in the test.
    Pump();
    m_dialog->commands.clear();
}

// Hands the screen back for the next test; left in m_dialog it would be destroyed with this
// fixture object.
void OpenMainDialog::TearDown() { s_dialog = std::move(m_dialog); }

// Loads before changing, so the change is made on top of what the file already holds.
void MainDialogTest::Configure(const std::function<void(CSettings&)>& change) {
    CSettings settings;
    settings.Upgrade();
    settings.Load();
    change(settings);
    settings.Save();
}

void MainDialogTest::SetKey(const char* section, const char* key, const std::string& value) {
    WritePrivateProfileStringA(section, key, value.c_str(), IniPath().c_str());
}

std::string MainDialogTest::StoredKey(const char* section, const char* key) const {
    char buffer[1024] = {};
    // The default text tells a missing key from one stored with an empty value.
    GetPrivateProfileStringA(section, key, "<absent>", buffer, sizeof buffer, IniPath().c_str());
    return buffer;
}

RecordingDialog& MainDialogTest::Open(const std::string& caption) {
    // The new screen is constructed before the old one is destroyed, so a test that opens several
    // in a row resets m_dialog itself first.
    m_dialog.reset(new RecordingDialog);
    m_dialog->SetCaptionText(caption);
    // An ASSERT cannot be used here, as it returns without a value and this function returns a
    // reference.
    EXPECT_TRUE(m_dialog->Create());
    return *m_dialog;
}

HWND MainDialogTest::Child(int id, const char* className) const {
    for (HWND child = GetWindow(m_dialog->Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetDlgCtrlID(child) == id && ClassOf(child) == className) return child;
    return nullptr;
}

void MainDialogTest::Pump() const { testsupport::PumpWaiting(); }

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

LONG StyleOf(HWND window) { return GetWindowLongA(window, GWL_STYLE); }

RECT RectInParent(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    // Treats the rectangle as two points and converts both from screen coordinates to those of the
    // parent's client area.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}
