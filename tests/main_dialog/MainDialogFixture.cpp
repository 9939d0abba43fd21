/*
 * Runs the main dialog against folders, settings and message boxes that belong to the test. SetUp
 * redirects them, the test stores its settings and calls Open, then finds controls with Child and
 * lets messages run with Pump. TearDown destroys the dialog before it lifts the redirections.
 */
#include "tests/main_dialog/MainDialogFixture.h"

#include "app/AppGlobals.h"
#include "framework/Seams.h"
#include "tests/support/ComEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TolvaneKeys.h"

#include <algorithm>

// The program's process-wide values; start-up defines them in the program.
HWND g_JuxWindow = nullptr;
std::string g_InstallationFolder;

namespace {
// Registered during static initialisation, so it is in place before main runs the tests. The
// framework owns the object and deletes it.
const ::testing::Environment* const kCom = ::testing::AddGlobalTestEnvironment(new testsupport::ComEnvironment);
}

void PrintTo(const RecordedCommand& command, std::ostream* out) {
    *out << "{" << command.id << ", " << command.code << (command.fromControl ? ", control}" : "}");
}

// Edit and combo box notifications are left out of the record; a command without a control has an
// empty kind and is kept. Recording comes before the base call, so commands sent while one is
// handled appear after it.
bool RecordingDialog::OnCommand(int id, int notifyCode, HWND control) {
    const std::string kind = control ? ClassOf(control) : std::string();
    if (kind != "Edit" && kind != "ComboBox") commands.push_back({id, notifyCode, control != nullptr});
    return CJUXXVNDlg::OnCommand(id, notifyCode, control);
}

bool RecordingDialog::Received(int id) const {
    return std::any_of(commands.begin(), commands.end(), [id](const RecordedCommand& c) { return c.id == id; });
}

void MainDialogTest::SetUp() {
    // Read once, before the first override, so that the root is built on the real temporary
    // folder.
    static const std::string realTemporary = fw::GetFolder(fw::Folder::Temporary);
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_root = realTemporary + "qs-main-dialog-" + std::to_string(GetCurrentProcessId()) + "\\" + info->name() + "\\";
    testsupport::RemoveFolder(m_root);
    CreateDirectoryA((realTemporary + "qs-main-dialog-" + std::to_string(GetCurrentProcessId())).c_str(), nullptr);
    // CreateDirectoryA makes one level at a time, so parents come before children; the empty entry
    // makes the root itself.
    for (const char* sub : {"", "common", "common\\Corvana", "temp", "program"})
        CreateDirectoryA((m_root + sub).c_str(), nullptr);
    fw::SetFolderOverride(fw::Folder::CommonAppData, m_root + "common");
    fw::SetFolderOverride(fw::Folder::Temporary, m_root + "temp");
    fw::SetFolderOverride(fw::Folder::Program, m_root + "program");
    // Answering IDOK keeps a modal box from halting the run. The hook holds this fixture, so
    // TearDown must remove it.
    fw::SetMessageBoxHook([this](const std::string& text, const std::string& caption, UINT) {
        m_messages.push_back(caption + "|" + text);
        return IDOK;
    });
    testsupport::RemoveTolvaneKeys();
    g_JuxWindow = nullptr;
    // An origin ZIP keeps the first-run set-up command from being posted.
    SetKey("Setup", "OriginZip", "10001");
}

void MainDialogTest::TearDown() {
    // The dialog goes first, while the folders and the hook are still the test's own, and one
    // round of messages clears what it left in the queue.
    m_dialog.reset();
    Pump(0);
    fw::SetMessageBoxHook(nullptr);
    fw::SetFolderOverride(fw::Folder::CommonAppData, "");
    fw::SetFolderOverride(fw::Folder::Temporary, "");
    fw::SetFolderOverride(fw::Folder::Program, "");
    testsupport::RemoveTolvaneKeys();
    if (HasFailure()) return;  // kept for a look
    testsupport::RemoveFolder(m_root);
    // The root ends in a backslash; without it, cutting at the last one left gives the folder of
    // this process.
    std::string parent = m_root.substr(0, m_root.size() - 1);
    RemoveDirectoryA(parent.substr(0, parent.find_last_of('\\')).c_str());  // only when empty
}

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
    // The default tells a missing key from one stored empty.
    GetPrivateProfileStringA(section, key, "<absent>", buffer, sizeof buffer, IniPath().c_str());
    return buffer;
}

RecordingDialog& MainDialogTest::Open(const std::string& caption) {
    m_dialog.reset(new RecordingDialog);
    m_dialog->SetCaptionText(caption);
    EXPECT_TRUE(m_dialog->Create());
    return *m_dialog;
}

// Matches the class as well as the id, among direct children only.
HWND MainDialogTest::Child(int id, const char* className) const {
    for (HWND child = GetWindow(m_dialog->Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetDlgCtrlID(child) == id && ClassOf(child) == className) return child;
    return nullptr;
}

// Runs at least one round, even for 0 milliseconds. The unsigned difference stays right when the
// tick count wraps.
void MainDialogTest::Pump(DWORD milliseconds) const {
    DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (fw::Dialog::PreTranslate(msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(5);
    } while (GetTickCount() - start < milliseconds);
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

LONG StyleOf(HWND window) { return GetWindowLongA(window, GWL_STYLE); }

RECT RectInParent(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    // The two points are the corners of the rectangle, turned from screen to parent coordinates.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}
