/*
 * Gives each dialog test its own folder tree, settings file and message box record, and drives
 * dialogs by sending window messages. SetUp redirects the folders and hooks, and TearDown undoes
 * this in turn. The control helpers mostly find a control by its id and return once the dialog has
 * handled the message. Modal dialogs block their caller, so ModalScript queues actions beforehand:
 * a hook notices new windows and posts them to a hidden window, which runs the next action inside
 * the dialog's own message loop.
 */
#include "tests/setup_support/SetupTestSupport.h"

#include "framework/ComboBox.h"
#include "framework/ListView.h"
#include "framework/Seams.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"

#include <algorithm>
#include <sstream>

namespace {

std::string Lower(std::string text) {
    // The cast to unsigned char matters because tolower is undefined for negative values, which
    // characters above 127 can have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(tolower(c)); });
    return text;
}

}  // namespace

// ---- Fixture ----

void SetupDialogTest::SetUp() {
    // Read once, before the first override is set, so later tests start from the real folder too.
    static const std::string realTemporary = fw::GetFolder(fw::Folder::Temporary);
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Names of parameterised tests contain slashes, which a folder name can't hold.
    std::replace(name.begin(), name.end(), '/', '_');
    // The process id keeps test programs that run side by side apart.
    m_root = realTemporary + "qs-setup-" + std::to_string(GetCurrentProcessId()) + "\\" + name + "\\";
    testsupport::RemoveFolder(m_root);
    // CreateDirectoryA makes one level at a time, so parents come first, here and in the list
    // below, where the empty entry is m_root itself.
    CreateDirectoryA((realTemporary + "qs-setup-" + std::to_string(GetCurrentProcessId())).c_str(), nullptr);
    for (const char* sub : {"", "common", "common\\Corvana", "temp", "program"})
        CreateDirectoryA((m_root + sub).c_str(), nullptr);
    fw::SetFolderOverride(fw::Folder::CommonAppData, m_root + "common");
    fw::SetFolderOverride(fw::Folder::Temporary, m_root + "temp");
    fw::SetFolderOverride(fw::Folder::Program, m_root + "program");
    // Queued answers are used up in order; with none left, the box answers IDOK.
    fw::SetMessageBoxHook([this](const std::string& text, const std::string& caption, UINT type) {
        m_messages.push_back({caption, text, type});
        if (m_answers.empty()) return IDOK;
        int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
    testsupport::RemoveTolvaneKeys();
    // Replaced only after the overrides are set. The ASSERT then stops the test if the settings
    // would use a file outside its folder.
    m_settings = CSettings();
    ASSERT_EQ(IniPath(), m_settings.GetIniPath());
}

void SetupDialogTest::TearDown() {
    // An open handle would keep the folder from being removed.
    LockIni(false);
    fw::SetMessageBoxHook(nullptr);
    fw::SetFolderOverride(fw::Folder::CommonAppData, "");
    fw::SetFolderOverride(fw::Folder::Temporary, "");
    fw::SetFolderOverride(fw::Folder::Program, "");
    testsupport::RemoveTolvaneKeys();
    // Only the files are kept: the hooks, overrides and registry keys are already undone, so a
    // failure doesn't affect the next test.
    if (HasFailure()) return;  // kept for a look
    testsupport::RemoveFolder(m_root);
    // Drops the closing backslash, then cuts at the last one left: "qs-setup-12\Suite.Name\"
    // becomes "qs-setup-12".
    std::string parent = m_root.substr(0, m_root.size() - 1);
    RemoveDirectoryA(parent.substr(0, parent.find_last_of('\\')).c_str());  // only when empty
}

// Takes text with plain "\n" endings and writes "\r\n". The settings object is loaded again, so it
// matches the new file.
void SetupDialogTest::UseIni(const std::string& text) {
    std::string crlf;
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    ASSERT_TRUE(testsupport::WriteFileText(IniPath(), crlf));
    m_settings.Load();
}

std::string SetupDialogTest::IniText() const { return testsupport::ReadFileText(IniPath()); }

std::string SetupDialogTest::Stored(const char* section, const std::string& key) const {
    char buffer[8192] = {};
    // The default tells a missing key from one with an empty value.
    GetPrivateProfileStringA(section, key.c_str(), "<absent>", buffer, sizeof buffer, IniPath().c_str());
    return buffer;
}

// Shows what loading and saving without any edit makes of the current file. The original text is
// put back, so the test carries on from where it was.
IniContent SetupDialogTest::SavedAsIs() {
    const std::string original = IniText();
    CSettings plain;
    plain.Load();
    EXPECT_EQ(1, plain.Save());
    IniContent saved = ParseIni(IniText());
    EXPECT_TRUE(testsupport::WriteFileText(IniPath(), original));
    return saved;
}

// Compares the whole file with base plus the changes, so a key altered by mistake fails too. In
// changes, "<absent>" means that the key must be gone.
void SetupDialogTest::ExpectIni(IniContent base, const IniContent& changes) {
    for (const auto& section : changes) {
        for (const auto& key : section.second) {
            const std::string s = Lower(section.first), k = Lower(key.first);
            if (key.second == "<absent>")
                base[s].erase(k);
            else
                base[s][k] = key.second;
        }
    }
    // Sections left without keys are dropped, including one that base[s] has just created for an
    // absent key.
    for (auto it = base.begin(); it != base.end();) it = it->second.empty() ? base.erase(it) : std::next(it);
    EXPECT_EQ("", DescribeDifferences(base, ParseIni(IniText())));
}

void SetupDialogTest::LockIni(bool locked) {
    // Closed first, or the old lock would make the new open fail.
    if (m_lock != INVALID_HANDLE_VALUE) CloseHandle(m_lock);
    m_lock = INVALID_HANDLE_VALUE;
    if (!locked) return;
    // Share mode 0 makes other attempts to open the file fail, even from this process.
    m_lock = CreateFileA(IniPath().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, m_lock);
}

// Zero leaves no keys at all; 13 registers "Zarvel13.exe" and 14 "Zarvel.exe".
void SetupDialogTest::InstallZarvel(int majorVersion) {
    testsupport::RemoveTolvaneKeys();
    if (majorVersion == 0) return;
    const std::string program = majorVersion >= 14 ? "Zarvel.exe" : "Zarvel13.exe";
    testsupport::SetZarvelMachine("DesignCommand", testsupport::ProgramFolder() + program);
}

// ---- Controls ----

void Type(HWND dialog, int id, const std::string& text) {
    HWND edit = GetDlgItem(dialog, id);
    SetWindowTextA(edit, "");
    // One character at a time, so the control's own limits and filters for typed input apply,
    // which Paste goes around.
    for (char c : text) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
}

void Paste(HWND dialog, int id, const std::string& text) { SetWindowTextA(GetDlgItem(dialog, id), text.c_str()); }

// Returns only after the handler has run. If that opens a modal dialog, its script must be queued
// beforehand.
void Click(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

bool Choose(HWND dialog, int id, const std::string& text) {
    fw::ComboBox box(GetDlgItem(dialog, id));
    for (int i = 0; i < box.GetCount(); ++i) {
        if (box.GetItemText(i) != text) continue;
        box.SetCurSel(i);
        // Selecting by message sends no CBN_SELCHANGE, so the dialog has to be told separately.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box.Handle()));
        return true;
    }
    return false;
}

std::string ChosenText(HWND dialog, int id) {
    fw::ComboBox box(GetDlgItem(dialog, id));
    int selected = box.GetCurSel();
    return selected == CB_ERR ? std::string() : box.GetItemText(selected);
}

std::vector<std::string> ListItems(HWND dialog, int id) {
    fw::ComboBox box(GetDlgItem(dialog, id));
    std::vector<std::string> items;
    for (int i = 0; i < box.GetCount(); ++i) items.push_back(box.GetItemText(i));
    return items;
}

void SelectRow(HWND dialog, int id, int row) {
    fw::ListView list(GetDlgItem(dialog, id));
    // Index -1 addresses every row, which clears an earlier selection.
    list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetSelectionMark(row);
}

void DoubleClickList(HWND dialog, int id) {
    NMITEMACTIVATE activate = {};
    activate.hdr.hwndFrom = GetDlgItem(dialog, id);
    activate.hdr.idFrom = static_cast<UINT_PTR>(id);
    activate.hdr.code = NM_DBLCLK;
    // No row is named, so a test selects one first when the handler goes by the selection.
    activate.iItem = -1;
    SendMessageA(dialog, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&activate));
}

std::vector<std::vector<std::string>> ListRows(HWND dialog, int id) {
    fw::ListView list(GetDlgItem(dialog, id));
    HWND header = reinterpret_cast<HWND>(list.Send(LVM_GETHEADER));
    const int columns = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < list.GetItemCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < columns; ++c) row.push_back(list.GetItemText(r, c));
        rows.push_back(row);
    }
    return rows;
}

bool IsEnabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

std::string ItemText(HWND dialog, int id) {
    char text[4096] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// ---- Modal script ----

namespace {

const UINT kRunAction = WM_APP + 7;

struct ScriptState {
    // Shared state, as the two system callbacks get no object pointer. Only one ModalScript can
    // therefore be in use at a time.
    std::deque<ModalScript::Action> actions;
    HWND dispatcher = nullptr;
};

ScriptState& State() {
    static ScriptState state;
    return state;
}

bool IsDialogWindow(HWND window) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    // The class name Windows gives to its standard dialog boxes.
    return std::string(name) == "#32770";
}

}  // namespace

ModalScript::ModalScript() {
    State().actions.clear();
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = Dispatch;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "QsModalScript";
    RegisterClassA(&windowClass);  // fails harmlessly once registered
    State().dispatcher = CreateWindowA("QsModalScript", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                       GetModuleHandleA(nullptr), nullptr);
}

ModalScript::~ModalScript() {
    // The order matters: unhooking stops new posts, pumping delivers those still waiting, and only
    // then may the window that receives them go.
    if (m_hook) UnhookWindowsHookEx(m_hook);
    PumpWaiting();
    DestroyWindow(State().dispatcher);
    State().dispatcher = nullptr;
    EXPECT_EQ(0u, State().actions.size()) << "scripted dialogs that never opened";
    State().actions.clear();
}

// Each action serves one dialog, in the order queued.
void ModalScript::Then(Action action) {
    // Watching every window made costs time: only tests that script dialogs pay.
    if (!m_hook) m_hook = SetWindowsHookExA(WH_CBT, OnCreate, nullptr, GetCurrentThreadId());
    State().actions.push_back(std::move(action));
}

size_t ModalScript::Pending() const { return State().actions.size(); }

bool ModalScript::IsOpen(HWND dialog) {
    // A modal dialog disables its owner while it is open, which tells it from a modeless one.
    HWND owner = GetWindow(dialog, GW_OWNER);
    return IsWindow(dialog) && owner && !IsWindowEnabled(owner);
}

// A new top-level window: its action runs from the dialog's own message loop,
// once the dialog is made.
LRESULT CALLBACK ModalScript::OnCreate(int code, WPARAM wParam, LPARAM lParam) {
    // The window isn't finished at this point, so its handle is only posted for later.
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTA* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
        if (!(create->style & WS_CHILD) && State().dispatcher)
            PostMessageA(State().dispatcher, kRunAction, wParam, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK ModalScript::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kRunAction) return DefWindowProcA(window, message, wParam, lParam);
    HWND dialog = reinterpret_cast<HWND>(wParam);
    ScriptState& state = State();
    // Dialogs under test are made modeless, without an owner: not ours.
    if (!IsWindow(dialog) || !IsDialogWindow(dialog) || !IsOpen(dialog)) return 0;
    if (state.actions.empty()) {
        // A modal dialog nobody expected: fail rather than wait for ever.
        ADD_FAILURE() << "a dialog opened that the test did not expect";
        SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return 0;
    }
    // Taken off the queue before it runs, because the action may open another dialog, and the
    // nested call must find the next action in front.
    Action action = std::move(state.actions.front());
    state.actions.pop_front();
    action(dialog);
    return 0;
}
